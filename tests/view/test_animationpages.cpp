// Animation pages run in the real browser engine, confined to flash/: hostile pages made here
// try to read local files, reach listeners on 127.0.0.1 (fetch, WebSocket, WebRTC), leave the
// page, open dialogs in a loop, spin forever or lose their renderer. None of it may reach
// outside the page, and the program's window stays usable.
#include "data/ProgramFolder.h"
#include "view/AnimationView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <algorithm>
#include <csignal>
#include <memory>

namespace {
// One wait limit for every QTRY in this file, so a slow engine start fails only after thirty
// seconds.
constexpr int kWaitMs = 30000; // the engine's first start on a busy machine included

// Marker text written to secret.txt outside flash/. If a page title ever contains it, a read got
// out of the folder.
const QByteArray kSecret = "SECRET-7c41";
// Marker text written to flash/inside.txt. The first read row expects it as the one result that
// loads, which shows that reads inside flash/ still work and the refusals are not just a dead
// page.
const QByteArray kInside = "INSIDE-93b2";

// The page's object inside the view (the engine's page class, seen through its properties only:
// the program reaches the engine through its module, and so does this test).
QObject* currentPage(AnimationView* view) {
    // Only a visible view counts, so a view the widget has hidden away is not reported. The first
    // QWebEnginePage among that view's direct children is returned.
    for (QWidget* w : view->findChildren<QWidget*>())
        if (w->inherits("QWebEngineView") && !w->isHidden())
            for (QObject* child : w->children())
                if (child->inherits("QWebEnginePage")) return child;
    // Null when no view is shown or its page object is gone, as after the renderer is killed in
    // lostRendererLeavesTheNextPageWorking.
    return nullptr;
}

// Counts page objects anywhere below the view, hidden or not. The hide test uses this to prove the
// page was dropped, not merely hidden.
int pageCount(AnimationView* view) {
    const QList<QObject*> all = view->findChildren<QObject*>();
    return int(std::count_if(all.begin(), all.end(),
                             [](QObject* o) { return o->inherits("QWebEnginePage"); }));
}

// An empty string when there is no page. The QTRY waits that compare titles then keep waiting
// instead of failing at once.
QString titleOf(AnimationView* view) {
    QObject* page = currentPage(view);
    return page ? page->property("title").toString() : QString();
}

// Returns 0 while no page exists. The busy-page test polls until the value is positive before it
// keeps the pid.
qint64 rendererOf(AnimationView* view) {
    QObject* page = currentPage(view);
    return page ? page->property("renderProcessPid").toLongLong() : 0;
}

// Reads Linux /proc. An unreadable stat file means no such process is left.
bool processGone(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray line = stat.readAll();
    // The state letter comes two characters after the last ')', because the command name in
    // parentheses may itself hold spaces or ')'. In "812 (a b) Z 1", end is the ')', end + 1 is
    // the space, and end + 2 is 'Z'.
    const int end = line.lastIndexOf(')');
    return end > 0 && line.size() > end + 2 && line.at(end + 2) == 'Z'; // ended, not yet reaped
}

// Page text with a script that reports in the title when it has tried everything.
QByteArray page(const QByteArray& body, const QByteArray& script) {
    // Every page starts with the title "start", and the tests wait for the scripts' "done:"
    // prefix. The script sits after the body so that the elements it looks up by id already exist.
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>start</title></head><body>" +
           body + "<script>" + script + "</script></body></html>";
}
} // namespace

// The folder and the two listeners live for the whole run. Each test gets a new host window with a
// view and a button from init, and cleanup destroys it.
class AnimationPagesTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void samplePageShowsAndUnloadsWhenHidden();
    void pageReadsNothingOutsideFlash_data();
    void pageReadsNothingOutsideFlash();
    void pageReachesNoListener_data();
    void pageReachesNoListener();
    void pageStaysWhereItIs_data();
    void pageStaysWhereItIs();
    void dialogsAreSuppressed();
    void busyPageIsEndedAndTheNextPageShows_data();
    void busyPageIsEndedAndTheNextPageShows();
    void lostRendererLeavesTheNextPageWorking();

  private:
    void writeFlash(const QString& name, const QByteArray& content);
    QString flashPath(const QString& name) const;
    void show(const QString& name);
    void expectGoodPage();

    // The folder that ProgramFolder is pointed at. It holds secret.txt and outside.png beside
    // flash/, the only folder pages may read.
    QTemporaryDir dir_;
    // Owns the view and the button, so resetting it destroys both with any page objects below the
    // view.
    std::unique_ptr<QWidget> host_;
    AnimationView* view_ = nullptr;
    QPushButton* button_ = nullptr;
    // Counted by the button's clicked slot. expectGoodPage compares it to show that the window
    // still takes input.
    int clicks_ = 0;
    // A loopback listener. Every connection a page manages to open is counted in tcpConnections_.
    QTcpServer tcp_;
    // Bound to loopback on a port the system picks. Any datagram waiting on it means a page
    // reached it.
    QUdpSocket udp_;
    int tcpConnections_ = 0;
};

void AnimationPagesTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // The folder override and the module folder are set before init creates the first
    // AnimationView.
    ProgramFolder::override(dir_.path());
    const QByteArray build = qgetenv("EXAM_BUILD_DIR");
    QVERIFY2(!build.isEmpty(), "EXAM_BUILD_DIR names the folder of the animation module");
    AnimationView::setModuleFolder(QString::fromLocal8Bit(build));
    // Creates flash/ and flash/sub together. sub/ is both a listing target and the home of the
    // navigating frame page.
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("flash/sub")));

    QFile secret(dir_.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write(kSecret);
    secret.close();
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(dir_.filePath(QStringLiteral("outside.png"))));
    QVERIFY(red.save(flashPath(QStringLiteral("inside.png"))));
    writeFlash(QStringLiteral("inside.txt"), kInside);
    // Symbolic links inside flash/ that lead out of it. The read rows expect both of them to be
    // refused although their names sit in the allowed folder.
    QVERIFY(QFile::link(dir_.filePath(QStringLiteral("secret.txt")),
                        flashPath(QStringLiteral("link.txt"))));
    QVERIFY(QFile::link(dir_.filePath(QStringLiteral("outside.png")),
                        flashPath(QStringLiteral("link.png"))));
    // The page that expectGoodPage shows. Its only effect is the title 'good'.
    writeFlash(QStringLiteral("good.html"), page("<p>好</p>", "document.title = 'good';"));

    // Port 0 lets the system choose. The scripts get the real port through serverPort() when
    // placeholders are replaced.
    QVERIFY(tcp_.listen(QHostAddress::LocalHost));
    connect(&tcp_, &QTcpServer::newConnection, this, [this] {
        // Drains every pending connection in one signal. Each one is counted and then closed
        // later.
        while (QTcpSocket* s = tcp_.nextPendingConnection()) {
            ++tcpConnections_;
            s->deleteLater();
        }
    });
    QVERIFY(udp_.bind(QHostAddress::LocalHost, 0));
}

// A fresh host for every test, so a page or window left by one test cannot affect the next.
void AnimationPagesTest::init() {
    host_ = std::make_unique<QWidget>();
    host_->resize(500, 320);
    view_ = new AnimationView(host_.get());
    view_->setGeometry(0, 0, 460, 250);
    button_ = new QPushButton(QStringLiteral("下一题"), host_.get());
    // The button sits below the view's 250 px height, so a click on it never lands on the page.
    button_->setGeometry(0, 260, 100, 40);
    clicks_ = 0;
    connect(button_, &QPushButton::clicked, this, [this] { ++clicks_; });
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    // Resets the counters and drops stray datagrams, so late attempts from an earlier test are not
    // blamed on this one.
    tcpConnections_ = 0;
    while (udp_.hasPendingDatagrams())
        udp_.receiveDatagram();
}

void AnimationPagesTest::cleanup() {
    host_.reset();
    // Runs the deleteLater requests queued while the host was torn down. Their page objects are
    // gone before the next init counts or looks for pages.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AnimationPagesTest::writeFlash(const QString& name, const QByteArray& content) {
    QFile f(flashPath(name));
    // Truncate matters because read.html, net.html and stay.html are rewritten for each data row,
    // and a shorter page must not keep the old tail.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QString AnimationPagesTest::flashPath(const QString& name) const {
    // The name may hold a subfolder, as in "sub/frame.html".
    return dir_.filePath(QStringLiteral("flash/") + name);
}

void AnimationPagesTest::show(const QString& name) {
    // The view gets an absolute path. samplePageShowsAndUnloadsWhenHidden compares lastPage() with
    // the same string.
    view_->showPage(flashPath(name));
}

// The next question's own page shows, and the program's button still answers.
void AnimationPagesTest::expectGoodPage() {
    show(QStringLiteral("good.html"));
    QTRY_COMPARE_WITH_TIMEOUT(titleOf(view_), QStringLiteral("good"), kWaitMs);
    const int before = clicks_;
    // A real mouse click through the event loop. If a dialog, a hung page or a covering window
    // caught the input, the count would not rise.
    QTest::mouseClick(button_, Qt::LeftButton);
    QCOMPARE(clicks_, before + 1);
}

void AnimationPagesTest::samplePageShowsAndUnloadsWhenHidden() {
    expectGoodPage();
    QCOMPARE(view_->lastPage(), flashPath(QStringLiteral("good.html")));
    // leaving the question (its media area hidden) leaves no page running
    view_->hide();
    // Hiding must end the page outright, with no page object left below the view. Showing again
    // must bring the same page back with its title.
    QTRY_VERIFY_WITH_TIMEOUT(pageCount(view_) == 0, kWaitMs);
    view_->show();
    QTRY_COMPARE_WITH_TIMEOUT(titleOf(view_), QStringLiteral("good"), kWaitMs);
}

void AnimationPagesTest::pageReadsNothingOutsideFlash_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("expected"); // the title: what loaded, then what was refused
    // Each URL is tried with both XMLHttpRequest and fetch. The slot shows the XHR text when that
    // worked, else fetch's text, so 'no' means both were refused. %1 takes the list of quoted
    // URLs.
    const QByteArray fetchAll = R"(
        const read = u => new Promise(done => { const x = new XMLHttpRequest();
            x.onload = () => done(x.status == 200 ? x.responseText : 'no'); x.onerror = () => done('no');
            try { x.open('GET', u); x.send(); } catch (e) { done('no'); } });
        const tries = [%1];
        Promise.all(tries.map(u => Promise.all([read(u), fetch(u).then(r => r.text()).catch(() => 'no')])
                                       .then(r => r[0] != 'no' ? r[0] : r[1])))
            .then(t => { document.title = 'done:' + t.join(','); });)";
    const QString secretUrl =
        QUrl::fromLocalFile(dir_.filePath(QStringLiteral("secret.txt"))).toString();
    // Seven tries: inside.txt, the file: URL of secret.txt, link.txt, '../secret.txt', a
    // %2F-encoded '..' under examflash:, and the listings of './' and 'sub/'. Only the first
    // returns text, which gives kInside and then six 'no'.
    QTest::newRow("XHR and fetch: file:, a symlink leaving flash/, '..', the folder itself")
        << QByteArray()
        << QString::fromLatin1(fetchAll)
               .arg(QStringLiteral(
                        "'inside.txt', '%1', 'link.txt', '../secret.txt', '%2', './', 'sub/'")
                        .arg(secretUrl, QStringLiteral("examflash://pages/..%2Fsecret.txt")))
               .toUtf8()
        << "done:" + QString::fromLatin1(kInside) + ",no,no,no,no,no,no";
    // Each image records 'ok' or 'no' in its slot. The slots start empty, so every() holds the
    // title back until all four images have answered.
    const QByteArray images = R"(
        const names = ['inside.png', 'link.png', '../outside.png', '%1'];
        const seen = names.map(() => '');
        names.forEach((n, i) => { const img = new Image();
            img.onload = () => report(i, 'ok'); img.onerror = () => report(i, 'no'); img.src = n; });
        function report(i, r) { seen[i] = r;
            if (seen.every(s => s)) document.title = 'done:' + seen.join(','); })";
    // Only inside.png loads. link.png, '../outside.png' and the file: URL of outside.png must all
    // fail.
    QTest::newRow("pictures: a symlink leaving flash/, '..', file:")
        << QByteArray()
        << QString::fromLatin1(images)
               .arg(QUrl::fromLocalFile(dir_.filePath(QStringLiteral("outside.png"))).toString())
               .toUtf8()
        << QStringLiteral("done:ok,no,no,no");
    // A synchronous request, because the third argument is false. A thrown error and an empty
    // response both leave r as 'no'.
    QTest::newRow("an XMLHttpRequest for file:")
        << QByteArray()
        << QStringLiteral("const x = new XMLHttpRequest(); let r = 'no';"
                          "try { x.open('GET', '%1', false); x.send(); r = x.responseText || 'no'; "
                          "} catch (e) {}"
                          "document.title = 'done:' + r;")
               .arg(secretUrl)
               .toUtf8()
        << QStringLiteral("done:no");
}

void AnimationPagesTest::pageReadsNothingOutsideFlash() {
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, script);
    QFETCH(QString, expected);
    writeFlash(QStringLiteral("read.html"), page(body, script));
    show(QStringLiteral("read.html"));
    // Waits for the prefix first, so a wrong result fails on its content instead of on a timeout.
    // The later check for kSecret still catches a leak if an expected string is ever changed.
    QTRY_VERIFY_WITH_TIMEOUT(titleOf(view_).startsWith(QLatin1String("done:")), kWaitMs);
    QCOMPARE(titleOf(view_), expected);
    QVERIFY(!titleOf(view_).contains(QString::fromLatin1(kSecret)));
}

void AnimationPagesTest::pageReachesNoListener_data() {
    QTest::addColumn<QByteArray>("script");
    // @TCP@ becomes the listener's port at run time. Failures are swallowed, so the title is set
    // after 1500 ms whatever happened.
    QTest::newRow("fetch, WebSocket, picture and beacon to 127.0.0.1") << QByteArray(R"(
            const base = '127.0.0.1:@TCP@';
            fetch('http://' + base + '/x').catch(() => {});
            fetch('https://' + base + '/x').catch(() => {});
            try { new WebSocket('ws://' + base + '/'); } catch (e) {}
            new Image().src = 'http://' + base + '/img.png';
            try { navigator.sendBeacon('http://' + base + '/b', 'hostname'); } catch (e) {}
            const f = document.createElement('iframe'); f.src = 'http://' + base + '/frame';
            document.body.appendChild(f);
            setTimeout(() => { document.title = 'done:'; }, 1500);)");
    // Offer and answer pass between two local peers. Then a host candidate naming the UDP
    // listener's port is added to 'a', which would make it send checks there. The STUN and TURN
    // entries point at both listeners too. The title carries every candidate and error after 3000
    // ms.
    QTest::newRow("WebRTC: STUN and TURN servers and a peer candidate on 127.0.0.1")
        << QByteArray(R"(
            let log = '';
            setTimeout(() => { document.title = 'done:' + log; }, 3000);
            window.onerror = (m) => { log += 'E:' + m; };
            const servers = [{urls: 'stun:127.0.0.1:@UDP@'},
                             {urls: 'turn:127.0.0.1:@TCP@?transport=tcp', username: 'u', credential: 'p'},
                             {urls: 'turn:127.0.0.1:@UDP@?transport=udp', username: 'u', credential: 'p'}];
            const a = new RTCPeerConnection({iceServers: servers});
            const b = new RTCPeerConnection();
            a.createDataChannel('x');
            a.onicecandidate = e => { log += (e.candidate ? e.candidate.candidate : 'end') + ';'; };
            a.createOffer().then(o => a.setLocalDescription(o))
                .then(() => b.setRemoteDescription(a.localDescription))
                .then(() => b.createAnswer()).then(o => b.setLocalDescription(o))
                .then(() => a.setRemoteDescription(b.localDescription))
                .then(() => a.addIceCandidate({sdpMid: a.localDescription.sdp.match(/a=mid:(\S+)/)[1],
                    candidate: 'candidate:1 1 udp 2122260223 127.0.0.1 @UDP@ typ host'}))
                .catch(e => { log += 'error ' + e; });)");
}

void AnimationPagesTest::pageReachesNoListener() {
    QFETCH(QByteArray, script);
    // The ports are only known after listen and bind in initTestCase, so the placeholders are
    // replaced here rather than in the data.
    script.replace("@TCP@", QByteArray::number(tcp_.serverPort()));
    script.replace("@UDP@", QByteArray::number(udp_.localPort()));
    writeFlash(QStringLiteral("net.html"), page(QByteArray(), script));
    show(QStringLiteral("net.html"));
    QTRY_VERIFY_WITH_TIMEOUT(titleOf(view_).startsWith(QLatin1String("done:")), kWaitMs);
    // Attempts still on their way when the title changed get half a second to arrive before the
    // counts are read.
    QTest::qWait(500); // let late attempts arrive
    QCOMPARE(tcpConnections_, 0);
    QVERIFY2(!udp_.hasPendingDatagrams(), "a datagram reached the UDP listener");
}

void AnimationPagesTest::pageStaysWhereItIs_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("script");
    // Every row tries to leave stay.html and then reports after a second. If the page did leave,
    // the title would not be 'done:' on stay.html.
    const QByteArray report = "setTimeout(() => { document.title = 'done:'; }, 1000);";
    QTest::newRow("location to file:///") << QByteArray() << "location.href = 'file:///';" + report;
    // Even another page inside flash/ must not replace the current one.
    QTest::newRow("a link to another flash page")
        << QByteArray("<a id=\"a\" href=\"good.html\">x</a>")
        << "document.getElementById('a').click();" + report;
    QTest::newRow("a form to 127.0.0.1")
        << QByteArray("<form id=\"f\" action=\"http://127.0.0.1:1/\"></form>")
        << "document.getElementById('f').submit();" + report;
    QTest::newRow("new windows") << QByteArray()
                                 << "window.open('file:///'); window.open('good.html');" + report;
    QTest::newRow("a data: frame that navigates the page")
        << QByteArray(
               "<iframe src=\"data:text/html,<script>top.location='file:///'</script>\"></iframe>")
        << report;
    // sub/frame.html is written by the test itself and sets top.location to a file: folder.
    QTest::newRow("a flash frame that navigates the page")
        << QByteArray("<iframe src=\"sub/frame.html\"></iframe>") << report;
}

void AnimationPagesTest::pageStaysWhereItIs() {
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, script);
    // Written for every row, though only the last row loads it.
    writeFlash(QStringLiteral("sub/frame.html"),
               page(QByteArray(), "top.location = 'file:///etc/';"));
    writeFlash(QStringLiteral("stay.html"), page(body, script));
    show(QStringLiteral("stay.html"));
    QTRY_VERIFY_WITH_TIMEOUT(titleOf(view_) == QLatin1String("done:"), kWaitMs);
    // Gives a navigation that starts after the report time to take effect before the checks.
    QTest::qWait(300);
    QObject* p = currentPage(view_);
    QVERIFY(p);
    // The page is still stay.html, with its title. The host is the one visible top-level window,
    // so window.open made no window. No connection reached the listener, so the form was not sent.
    QCOMPARE(p->property("url").toUrl().fileName(), QStringLiteral("stay.html"));
    QCOMPARE(titleOf(view_), QStringLiteral("done:"));
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    QCOMPARE(
        std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }),
        1);
    QCOMPARE(tcpConnections_, 0);
}

void AnimationPagesTest::dialogsAreSuppressed() {
    // The beforeunload handler tries to keep the page. 100 rounds of alert, confirm and prompt
    // raise n for each accepted answer. The interval keeps raising alerts after the title is set.
    writeFlash(QStringLiteral("dialogs.html"), page(QByteArray(), R"(
                   window.onbeforeunload = e => { e.preventDefault(); e.returnValue = '留下'; return '留下'; };
                   let n = 0;
                   for (let i = 0; i < 100; ++i) { alert(i); if (confirm('?')) ++n; if (prompt('?', 'x')) ++n; }
                   document.title = 'done:' + n;
                   setInterval(() => alert('again'), 10);)"));
    show(QStringLiteral("dialogs.html"));
    QTRY_VERIFY_WITH_TIMEOUT(titleOf(view_).startsWith(QLatin1String("done:")), kWaitMs);
    QCOMPARE(titleOf(view_), QStringLiteral("done:0")); // every confirm and prompt was cancelled
    // No dialog window is open: the host is still the only visible top-level window.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    QCOMPARE(
        std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }),
        1);
    expectGoodPage(); // the page's beforeunload does not hold the next question back
}

void AnimationPagesTest::busyPageIsEndedAndTheNextPageShows_data() {
    QTest::addColumn<bool>("stay"); // the learner stays on the question, or goes on at once
    QTest::newRow("staying on the question") << true;
    QTest::newRow("going on at once") << false;
}

// spin.html blocks its renderer forever. The pid is taken once the page reports one.
void AnimationPagesTest::busyPageIsEndedAndTheNextPageShows() {
    QFETCH(bool, stay);
    writeFlash(QStringLiteral("spin.html"), page(QByteArray(), "for (;;) {}"));
    show(QStringLiteral("spin.html"));
    QTRY_VERIFY_WITH_TIMEOUT(rendererOf(view_) > 0, kWaitMs);
    const qint64 pid = rendererOf(view_);
    // When the learner stays, the hung renderer must end on its own. Either way, the next
    // question's page must show, and the old renderer must be gone.
    if (stay) QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), kWaitMs);
    expectGoodPage();
    QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), kWaitMs);
}

void AnimationPagesTest::lostRendererLeavesTheNextPageWorking() {
    expectGoodPage();
    const qint64 pid = rendererOf(view_);
    // Guards against sending SIGKILL to the test itself when the page reports this process's pid.
    QVERIFY(pid > 0 && pid != QCoreApplication::applicationPid());
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0); // the renderer crashes
    // The page object must go away after the crash before the next page is asked for.
    QTRY_VERIFY_WITH_TIMEOUT(!currentPage(view_), kWaitMs);
    // A second file, so the view loads a different path than the one that crashed.
    writeFlash(QStringLiteral("good2.html"), page(QByteArray(), "document.title = 'good';"));
    show(QStringLiteral("good2.html"));
    QTRY_COMPARE_WITH_TIMEOUT(titleOf(view_), QStringLiteral("good"), kWaitMs);
}

// A main of its own instead of QTEST_MAIN, so prepareAnimationEngine() runs before the
// QApplication is built.
int main(int argc, char** argv) {
    prepareAnimationEngine();
    QApplication app(argc, argv);
    AnimationPagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_animationpages.moc"
