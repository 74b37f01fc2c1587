#include "view/web/ConfinedPage.h"

#include "view/web/FlashScheme.h"

#include <QResizeEvent>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <csignal>
#include <unistd.h>

namespace {
constexpr int kWatchdogTickMs = 1000;
// A renderer that has not answered for this many ticks is busy for good and is ended.
constexpr int kBusyTicks = 3;
} // namespace

ConfinedPage::ConfinedPage(QWebEngineProfile* profile, const QUrl& page, QObject* parent)
    : QWebEnginePage(profile, parent), page_(page) {
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::fullScreenRequested, this,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
}

bool ConfinedPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
    // The page itself (and moves within it); frames only from flash/ or empty.
    if (isMainFrame) return url.adjusted(QUrl::RemoveFragment) == page_;
    return FlashScheme::isFlashUrl(url) || url == QUrl(QStringLiteral("about:blank")) ||
           url == QUrl(QStringLiteral("about:srcdoc"));
}

PagePane::PagePane(QWebEngineProfile* profile, FlashSchemeHandler* handler, QWidget* parent)
    : AnimationPane(parent), profile_(profile), handler_(handler) {
    watchdog_.setInterval(kWatchdogTickMs);
    connect(&watchdog_, &QTimer::timeout, this, &PagePane::checkResponsive);
}

PagePane::~PagePane() {
    unload();
}

void PagePane::load(const QString& flashFolder, const QString& name) {
    unload();
    handler_->setFolder(flashFolder);
    const QUrl url = FlashScheme::urlOf(name);
    view_ = new QWebEngineView(this);
    page_ = new ConfinedPage(profile_, url, view_);
    view_->setPage(page_);
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    view_->setGeometry(rect());
    connect(page_, &QWebEnginePage::renderProcessTerminated, this, [this, page = page_.data()] {
        if (page == page_) unload();
    });
    page_->load(url);
    view_->show();
    unanswered_ = 0;
    watchdog_.start();
}

void PagePane::unload() {
    watchdog_.stop();
    ++pageSerial_;
    if (!view_) return;
    if (unanswered_ >= 2) endRenderer(); // a busy renderer would hold up the next page
    view_->hide();
    // the page goes with its view; later, since this may run inside one of the page's signals
    view_->deleteLater();
    view_ = nullptr;
    page_ = nullptr;
}

void PagePane::stopLoading() {
    if (page_) page_->triggerAction(QWebEnginePage::Stop);
}

void PagePane::resizeEvent(QResizeEvent* event) {
    AnimationPane::resizeEvent(event);
    if (view_) view_->setGeometry(rect());
}

void PagePane::checkResponsive() {
    if (!page_) return;
    if (++unanswered_ > kBusyTicks) {
        endRenderer();
        unload();
        return;
    }
    // the program's own script world: the page cannot see or answer in its place
    page_->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                         [pane = QPointer<PagePane>(this), serial = pageSerial_](const QVariant&) {
                             if (pane && pane->pageSerial_ == serial) pane->unanswered_ = 0;
                         });
}

void PagePane::endRenderer() {
    const qint64 pid = page_ ? page_->renderProcessPid() : 0;
    // never this process (a single-process engine runs its pages inside it)
    if (pid > 1 && pid != qint64(getpid())) ::kill(pid_t(pid), SIGKILL);
}
