#include "view/AnimationView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QResizeEvent>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <cstdio>
#include <unistd.h>

namespace {
bool g_rendering = true;

// Lets local pages load local files only.
class LocalOnly : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QString scheme = info.requestUrl().scheme();
        if (scheme != QLatin1String("file") && scheme != QLatin1String("data") &&
            scheme != QLatin1String("qrc"))
            info.block(true);
    }
};

QWebEngineProfile* localProfile() {
    static QWebEngineProfile* profile = [] {
        auto* p = new QWebEngineProfile(); // off the record: nothing written to disk
        p->setUrlRequestInterceptor(new LocalOnly(p));
        p->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        p->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
        return p;
    }();
    return profile;
}
} // namespace

AnimationView::AnimationView(QWidget* parent) : QWidget(parent) {}

void AnimationView::setRenderingEnabled(bool enabled) { g_rendering = enabled; }
bool AnimationView::renderingEnabled() { return g_rendering; }

void AnimationView::showPage(const QString& path) {
    lastPage_ = path;
    if (!g_rendering) return;
    if (!view_) {
        view_ = new QWebEngineView(this);
        view_->setPage(new QWebEnginePage(localProfile(), view_));
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        view_->setGeometry(rect());
        view_->show();
    }
    view_->setUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void AnimationView::stop() {
    if (view_) view_->stop();
}

void AnimationView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (view_) view_->setGeometry(rect());
}

void prepareAnimationEngine() {
    if (geteuid() == 0) {
        std::fputs("warning: running as root, so the animation browser runs without its sandbox\n",
                   stderr);
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.contains("--no-sandbox")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + " --no-sandbox");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
