// A page of flash/ that stays what it is: no navigation away, no new windows, no dialogs,
// no permissions; and the pane that shows one such page at a time.
#pragma once

#include "view/AnimationEngine.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>

class FlashSchemeHandler;
class QWebEngineView;

class ConfinedPage : public QWebEnginePage {
    Q_OBJECT
  public:
    ConfinedPage(QWebEngineProfile* profile, const QUrl& page, QObject* parent);

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override {
        return false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}

  private:
    QUrl page_;
};

// Shows one page at a time, each in a fresh page object. A page whose renderer stops answering
// is ended, and one whose renderer ends is removed, so that neither holds up the next page.
class PagePane : public AnimationPane {
    Q_OBJECT
  public:
    PagePane(QWebEngineProfile* profile, FlashSchemeHandler* handler, QWidget* parent);
    ~PagePane() override;

    void load(const QString& flashFolder, const QString& name) override;
    void unload() override;
    void stopLoading() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void checkResponsive();
    void endRenderer();

    QWebEngineProfile* profile_;
    FlashSchemeHandler* handler_;
    QPointer<QWebEngineView> view_;
    QPointer<ConfinedPage> page_;
    QTimer watchdog_;
    int unanswered_ = 0;     // watchdog ticks since the page last answered
    quint64 pageSerial_ = 0; // tells answers of an earlier page apart
};
