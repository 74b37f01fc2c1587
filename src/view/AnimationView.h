// The area that shows a question's animation page (a local HTML file of flash/).
#pragma once

#include <QString>
#include <QWidget>

class AnimationPane;

// The browser engine lives in a module loaded when a page is first shown (or when the program
// warms it up after its first window has painted). The view remembers the last page it was
// told to show. A page runs only while the view is visible: hiding the view unloads it.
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
    // Where the module lies (default: beside the executable); tests point at the build folder.
    static void setModuleFolder(const QString& folder);
    // Loads the module and starts the engine once `window` has painted for the first time.
    static void warmUpAfterFirstPaint(QWidget* window);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void loadLastPage();
    void unloadPage();

    AnimationPane* pane_ = nullptr;
    QString lastPage_;
    QString loaded_; // the page the pane shows, "" when none
};

// Prepares the browser engine before the application object exists (sandbox as root).
void prepareAnimationEngine();
