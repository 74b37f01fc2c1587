/*
 * Shows local animation pages through a browser engine that is loaded from a plugin module when
 * first needed. engine() loads the module once per process. Each view creates its pane on its
 * first load and keeps the requested page in lastPage_ and the shown one in loaded_. Pages load
 * only while the view is visible and are unloaded when it hides. A module-wide switch turns all
 * rendering off.
 */
#include "view/AnimationView.h"

#include "data/ProgramFolder.h"
#include "view/AnimationEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPluginLoader>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {
// Shared by every view; when false, loadLastPage returns early and no engine is ever started.
bool g_rendering = true;
QString g_moduleFolder;

// The engine of the module, loaded once; null when the module cannot be loaded. The module lies
// beside the executable (a build) or in the program's library folder (an installation).
AnimationEngine* engine() {
    // The lambda runs only once; a failed load is kept as null too, so the search and its message
    // happen only on the first call.
    static AnimationEngine* loaded = [] {
        const QString bin = QCoreApplication::applicationDirPath();
        const QStringList folders =
            g_moduleFolder.isEmpty()
                ? QStringList{bin, QDir(bin).filePath(QStringLiteral(ANIMATION_MODULE_FROM_BINDIR))}
                : QStringList{g_moduleFolder};
        QString why;
        for (const QString& folder : folders) {
            const QString file = QDir(folder).filePath(QLatin1String(kAnimationModuleName));
            // A folder without the file is skipped and records no reason, so the "not found" text
            // appears only when no folder had the file.
            if (!QFileInfo::exists(file)) continue;
            QPluginLoader loader(file);
            if (auto* e = qobject_cast<AnimationEngine*>(loader.instance())) return e;
            why = loader.errorString();
        }
        std::fprintf(
            stderr, "animation pages are off: %s\n",
            qPrintable(why.isEmpty()
                           ? QStringLiteral("%1 not found").arg(QLatin1String(kAnimationModuleName))
                           : why));
        return static_cast<AnimationEngine*>(nullptr);
    }();
    return loaded;
}

// A page's name relative to flash/, or "" when the path lies elsewhere.
QString nameInFlash(const QString& path) {
    const QString flash = QDir::cleanPath(ProgramFolder::file(QStringLiteral("flash")));
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The added slash keeps a sibling folder from matching: with flash at /p/flash,
    // /p/flash/a/b.html gives "a/b.html" and /p/flash2/x.html gives "".
    if (!full.startsWith(flash + QLatin1Char('/'))) return {};
    return full.mid(flash.size() + 1);
}

// Starts the engine from the event loop after the watched window's first paint.
class WarmUpAfterPaint : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // The filter removes itself first, so only the first paint triggers the warm-up; the
            // zero-delay timer runs it after the paint has finished.
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] {
                if (AnimationEngine* e = engine()) e->warmUp();
            });
            deleteLater();
        }
        return false;
    }
};
} // namespace

AnimationView::AnimationView(QWidget* parent) : QWidget(parent) {}

void AnimationView::setRenderingEnabled(bool enabled) {
    g_rendering = enabled;
}
bool AnimationView::renderingEnabled() {
    return g_rendering;
}
void AnimationView::setModuleFolder(const QString& folder) {
    g_moduleFolder = folder;
}

void AnimationView::warmUpAfterFirstPaint(QWidget* window) {
    if (g_rendering && window) window->installEventFilter(new WarmUpAfterPaint(window));
}

void AnimationView::showPage(const QString& path) {
    lastPage_ = path;
    // Clearing loaded_ forces a reload even when the same path is asked for again.
    loaded_.clear();
    if (isVisible()) loadLastPage();
}

void AnimationView::stop() {
    if (pane_) pane_->stopLoading();
}

void AnimationView::loadLastPage() {
    if (!g_rendering || lastPage_.isEmpty() || loaded_ == lastPage_) return;
    const QString name = nameInFlash(lastPage_);
    // A path outside flash/ unloads the current page instead of showing anything.
    if (name.isEmpty()) {
        unloadPage();
        return;
    }
    if (!pane_) {
        AnimationEngine* e = engine();
        // Without an engine the view stays blank; loaded_ is unchanged, so the next show or
        // showPage tries again.
        if (!e) return;
        pane_ = e->createPane(this);
        pane_->setGeometry(rect());
        pane_->show();
    }
    pane_->load(ProgramFolder::file(QStringLiteral("flash")), name);
    loaded_ = lastPage_;
}

void AnimationView::unloadPage() {
    if (pane_) pane_->unload();
    loaded_.clear();
}

void AnimationView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (pane_) pane_->setGeometry(rect());
}

void AnimationView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    loadLastPage();
}

void AnimationView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    unloadPage();
}

void prepareAnimationEngine() {
    // Running as root, the browser sandbox cannot be used, so --no-sandbox is appended to the
    // Chromium flags unless they already contain it; like the attribute below, this must happen
    // before the application object is built.
    if (geteuid() == 0) {
        std::fputs("warning: running as root, so the animation browser runs without its sandbox\n",
                   stderr);
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.contains("--no-sandbox"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + " --no-sandbox");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
