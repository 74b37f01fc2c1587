// The animation module: starts the browser engine confined to the program's pages and hands
// out page panes. Loaded by AnimationView on first use.
#include "view/AnimationEngine.h"
#include "view/web/ConfinedPage.h"
#include "view/web/FlashScheme.h"

#include <QLoggingCategory>
#include <QObject>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

// Engine switches. WebRTC may send nothing outside a proxy, and the proxy is a dead end: a
// closed loopback port, loopback addresses included (Chromium bypasses proxies for them
// unless told not to). Other requests never get that far: the request filter blocks them.
// No background network of Chromium's own. Only fatal messages of Chromium on stderr (its GPU
// and start-up chatter under a virtual display is no error of the program's).
void addEngineSwitches() {
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const char* flag :
         {"--force-webrtc-ip-handling-policy=disable_non_proxied_udp",
          "--webrtc-ip-handling-policy=disable_non_proxied_udp",
          "--proxy-server=socks5://127.0.0.1:1", "--proxy-bypass-list=<-loopback>",
          "--disable-background-networking", "--log-level=3"})
        if (!flags.contains(QByteArray(flag).split('=').first())) flags += QByteArray(" ") + flag;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}

// Keeps the engine's start-up report (an information message) off stderr; its warnings stay.
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;
void quietEngineReport(QLoggingCategory* category) {
    if (g_previousFilter) g_previousFilter(category);
    if (qstrncmp(category->categoryName(), "qt.webengine", 12) == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}

class Engine : public QObject, public AnimationEngine {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID AnimationEngine_iid)
    Q_INTERFACES(AnimationEngine)
  public:
    void warmUp() override {
        start();
        if (warm_) return;
        // a first page, asking the scheme for nothing, starts the engine's processes; it stays
        // hidden with its empty error page
        const QUrl nothing = FlashScheme::urlOf(QString());
        warm_ = new ConfinedPage(profile_, nothing, this);
        warm_->load(nothing);
    }

    AnimationPane* createPane(QWidget* parent) override {
        start();
        return new PagePane(profile_, handler_, parent);
    }

  private:
    void start() {
        if (profile_) return;
        addEngineSwitches();
        g_previousFilter = QLoggingCategory::installFilter(quietEngineReport);
        FlashScheme::registerScheme();
        profile_ = new QWebEngineProfile(); // off the record: nothing is written to disk
        profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        handler_ = new FlashSchemeHandler(profile_);
        profile_->installUrlSchemeHandler(FlashScheme::kScheme, handler_);
        profile_->setUrlRequestInterceptor(new FlashOnlyInterceptor(profile_));
        QWebEngineSettings* s = profile_->settings();
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
        s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
        s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
        s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
        s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
        s->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
        s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
        s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
        s->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    }

    QWebEngineProfile* profile_ = nullptr;
    FlashSchemeHandler* handler_ = nullptr;
    QWebEnginePage* warm_ = nullptr;
};

} // namespace

#include "AnimationModule.moc"
