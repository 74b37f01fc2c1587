// The area that shows a question's animation page (a local HTML file) in a browser engine.
#pragma once

#include <QString>
#include <QWidget>

class QWebEngineView;

// The browser engine is created only when a page is first shown. The view remembers the last
// page it was told to show. Local pages may not reach the network.
class AnimationView : public QWidget {
    Q_OBJECT
public:
    explicit AnimationView(QWidget* parent = nullptr);

    void showPage(const QString& path);
    void stop();
    QString lastPage() const { return lastPage_; }

    // Tests switch rendering off: pages are remembered but no engine is started.
    static void setRenderingEnabled(bool enabled);
    static bool renderingEnabled();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWebEngineView* view_ = nullptr;
    QString lastPage_;
};

// Prepares the browser engine before the application object exists (sandbox as root).
void prepareAnimationEngine();
