// The program's own URL scheme for animation pages: it serves regular files of the flash/
// folder only, and the request filter lets nothing else load.
#pragma once

#include <QString>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlSchemeHandler>

namespace FlashScheme {
inline constexpr char kScheme[] = "examflash";
inline constexpr char kHost[] = "pages";
// Registers the scheme; called before the engine starts.
void registerScheme();
// The URL of a page of flash/ named relative to the folder.
QUrl urlOf(const QString& name);
bool isFlashUrl(const QUrl& url);
// The real path of the file `relative` names in `folder`, or "" when it is no regular file
// inside the folder once symlinks and ".." are resolved.
QString confinedFile(const QString& folder, const QString& relative);
} // namespace FlashScheme

class FlashSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
  public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    // The flash/ folder the pages come from.
    void setFolder(const QString& folder) { folder_ = folder; }
    void requestStarted(QWebEngineUrlRequestJob* job) override;

  private:
    QString folder_;
};

// Lets pages load from the program's scheme only: no file:, http(s), ws or any other scheme.
class FlashOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
  public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};
