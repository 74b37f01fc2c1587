// Start-up: a quiet standard error, Qt's own texts in Chinese, and captions exactly as the
// windows give them.
#include "TestBank.h"

#include "app/F_login.h"
#include "app/F_xccx.h"
#include "app/Startup.h"
#include "browse/F_lltk.h"
#include "practice/F_Lxzj.h"
#include "practice/F_SxlxCkct.h"
#include "practice/F_sxlx.h"
#include "review/F_odct.h"
#include "review/F_ycst.h"
#include "view/AnimationView.h"
#include "view/Dialogs.h"
#include "view/F_fdck.h"
#include "view/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Returns true as soon as one character lies in the CJK Unified Ideographs block U+4E00..U+9FFF.
// For example, "确定" gives true and "OK" gives false. An empty string gives false, and so does a
// text made only of full-width punctuation such as "【】", because that lies outside the range.
bool hasChinese(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
    return false;
}

// Either qt_zh_CN.qm or qtbase_zh_CN.qm in Qt's installed translations folder is enough. Without
// one of them the test that needs Chinese standard texts skips instead of failing.
bool translationPresent() {
    const QDir folder(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return folder.exists(QStringLiteral("qt_zh_CN.qm")) ||
           folder.exists(QStringLiteral("qtbase_zh_CN.qm"));
}

// Sets or unsets an environment variable for one test and puts it back afterwards.
class EnvironmentVariable {
  public:
    // The old state is read before any change. had_ keeps "set to an empty value" apart from "not
    // set", since qgetenv gives an empty array in both cases.
    explicit EnvironmentVariable(const char* name)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {}
    // A variable that existed, even with an empty value, gets its old value back. One that did not
    // exist is removed, so a test never leaves a new variable behind for later tests.
    ~EnvironmentVariable() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    void set(const QByteArray& value) { qputenv(name_, value); }
    void unset() { qunsetenv(name_); }

  private:
    // Only the pointer is kept, so the name must outlive this object. The tests pass string
    // literals.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// The fields stay false and 0 when lstat fails, for example on a missing path, so every check made
// on them fails.
struct FolderFacts {
    bool directory = false;
    bool link = false;
    bool ours = false;
    int mode = 0;
};
// lstat reports a symbolic link as a link, not as the folder it points to. The mode keeps only the
// permission, setuid, setgid and sticky bits, so a drwx------ folder gives 0700.
FolderFacts factsOf(const QString& path) {
    struct stat st {};
    FolderFacts f;
    if (lstat(QFile::encodeName(path).constData(), &st) != 0) return f;
    f.directory = S_ISDIR(st.st_mode);
    f.link = S_ISLNK(st.st_mode);
    f.ours = st.st_uid == geteuid();
    f.mode = int(st.st_mode & 07777);
    return f;
}
} // namespace

// QtTest calls cleanup after every test function and every data row, so each row starts with no
// windows left by the previous one.
class StartupTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanup() { closeAllWindows(); }
    void qtStandardTextsAreChinese();
    void messageBoxesCarryTheirOwnCaption_data();
    void messageBoxesCarryTheirOwnCaption();
    void windowCaptionsAreVerbatim_data();
    void windowCaptionsAreVerbatim();
    void runtimeFolderIsPrivate_data();
    void runtimeFolderIsPrivate();
    void chattyCategoriesAreQuietAndErrorsStillPrint_data();
    void chattyCategoriesAreQuietAndErrorsStillPrint();
};

// Runs once before all tests. Animation drawing is switched off, and the application-wide set-up
// is applied once for every test that follows.
void StartupTest::initTestCase() {
    AnimationView::setRenderingEnabled(false);
    Startup::setUpApplication(*qApp);
}

// Fault: every box showed "OK", "Yes", "No", also where its text says "按【确定】…".
void StartupTest::qtStandardTextsAreChinese() {
    if (!translationPresent())
        QSKIP("Qt's Chinese translation is not installed (Debian qt6-translations-l10n)");
    // Installing must report success before anything is checked. The box and the line edit are
    // built only after this call.
    QVERIFY(Startup::installQtTranslation(*qApp));
    QMessageBox box(QMessageBox::Question, QStringLiteral("提示"), QStringLiteral("题"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
    // Each of the four standard buttons must show at least one Chinese character. On failure the
    // actual button text is printed.
    for (const QMessageBox::StandardButton b :
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok})
        QVERIFY2(hasChinese(box.button(b)->text()), qPrintable(box.button(b)->text()));
    QLineEdit edit;
    edit.setText(QStringLiteral("禾岚学途"));
    // The caller owns the menu returned by createStandardContextMenu, so the unique_ptr deletes
    // it.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    // Separators have no text and are skipped. Counting the other items stops an empty menu from
    // passing without checking anything.
    int items = 0;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        ++items;
        QVERIFY2(hasChinese(a->text()), qPrintable(a->text()));
    }
    QVERIFY(items > 0);
}

// One row per dialog kind: Ask must carry "提示" with Yes and No, Inform "提示" with Ok only, and
// Error "错误" with Ok only.
void StartupTest::messageBoxesCarryTheirOwnCaption_data() {
    QTest::addColumn<Dialogs::Kind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::newRow("question") << Dialogs::Kind::Ask << "提示"
                              << QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No);
    QTest::newRow("notice") << Dialogs::Kind::Inform << "提示"
                            << QMessageBox::StandardButtons(QMessageBox::Ok);
    QTest::newRow("error") << Dialogs::Kind::Error << "错误"
                           << QMessageBox::StandardButtons(QMessageBox::Ok);
}

// Fault: the program's name was appended to every caption ("提示 — 禾岚学途…") and the
// notices carried the program's name instead of a caption of their own.
void StartupTest::messageBoxesCarryTheirOwnCaption() {
    QFETCH(Dialogs::Kind, kind);
    QFETCH(QString, caption);
    QFETCH(QMessageBox::StandardButtons, buttons);
    // The box is built with no parent and a typical program message, so its caption can only come
    // from the kind.
    const std::unique_ptr<QMessageBox> box =
        Dialogs::makeBox(kind, nullptr, QStringLiteral("己经没有做错的试题，按【确定】返回主界面"));
    QCOMPARE(box->windowTitle(), caption);
    QCOMPARE(box->standardButtons(), buttons);
    // Only rows whose button set includes Ok check that button's label, which must be exactly
    // "确定".
    if (buttons & QMessageBox::Ok)
        QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    // the window system appends a display name, once one is set, to every caption it shows
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

// Each row names a window by its key in the factory map used by the test. The caption must match
// character for character, including the double hyphens.
void StartupTest::windowCaptionsAreVerbatim_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("usage instructions") << "Tlogin"
                                        << "禾岚学途三天包过使用说明";
    QTest::newRow("vehicle class chooser") << "Txccx"
                                           << "选择车型";
    QTest::newRow("enlarge window") << "Tfdck"
                                    << "试题图片或动画放大窗口";
    QTest::newRow("category chooser") << "Tsxlx"
                                      << "禾岚学途驾驶员理论模拟考试系统顺序练习";
    QTest::newRow("browser chooser") << "Tlltk"
                                     << "禾岚学途驾校理论考试系统--试题浏览";
    QTest::newRow("practice summary") << "TLxzj"
                                      << "顺禾岚学途驾驶员理论模拟考试系统序练习总结";
    QTest::newRow("practice review") << "TSxlxCkct"
                                     << "禾岚学途驾驶员理论模拟考试系统顺序练习--查看错题";
    QTest::newRow("error-prone list") << "Tycst"
                                      << "驾校理论考试系统--易错试题";
    QTest::newRow("wrong-question records") << "Todct"
                                            << "禾岚学途驾校理论考试系统--我的错题";
}

void StartupTest::windowCaptionsAreVerbatim() {
    QFETCH(QString, window);
    QFETCH(QString, caption);
    // A fresh bank per row gives windows that read the database something to open on. The recorder
    // answers any box a window raises while opening, so no modal loop can hold the test.
    TestBank bank;
    MessageRecorder quiet;
    // at() throws std::out_of_range for a key with no entry, so a mistyped row name stops the test
    // instead of calling nothing.
    const std::map<QString, std::function<QWidget*()>> make = {
        {"Tlogin", [] { return createWindow<Tlogin>(); }},
        {"Txccx", [] { return createWindow<Txccx>(); }},
        {"Tfdck", [] { return createWindow<Tfdck>(); }},
        {"Tsxlx", [] { return createWindow<Tsxlx>(); }},
        {"Tlltk", [] { return createWindow<Tlltk>(); }},
        {"TLxzj", [] { return createWindow<TLxzj>(); }},
        {"TSxlxCkct", [] { return createWindow<TSxlxCkct>(); }},
        {"Tycst", [] { return createWindow<Tycst>(); }},
        {"Todct", [] { return createWindow<Todct>(); }},
    };
    QWidget* w = make.at(window)();
    // Showing creates the native window; windowHandle() depends on that, so the second comparison
    // needs show() first.
    w->show();
    QCOMPARE(w->windowTitle(), caption);
    // This checks both the widget's own title and the title handed to the native window, which is
    // what the window system displays.
    QCOMPARE(w->windowHandle()->title(), caption);
    // An unchanged display name means the window system has nothing to append to the caption just
    // checked.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

void StartupTest::runtimeFolderIsPrivate_data() {
    // Three starting states at the usual name: nothing at all, a folder of ours with mode 0755,
    // and a symbolic link pointing into another temporary folder.
    QTest::addColumn<QString>("before"); // what the temporary folder holds at the usual name
    QTest::newRow("nothing there") << "nothing";
    QTest::newRow("our folder, too open") << "open folder";
    QTest::newRow("a link planted by someone") << "link";
}

// Fault: without XDG_RUNTIME_DIR Qt warned on standard error at every start.
void StartupTest::runtimeFolderIsPrivate() {
    QFETCH(QString, before);
    QTemporaryDir tmp, elsewhere;
    // TMPDIR points at a fresh folder so the search happens there, and XDG_RUNTIME_DIR is removed
    // so a folder has to be chosen. Both variables get their old state back when the test ends.
    EnvironmentVariable tmpdir("TMPDIR"), runtime("XDG_RUNTIME_DIR");
    tmpdir.set(QFile::encodeName(tmp.path()));
    runtime.unset();
    // The usual name is "runtime-theoryexam-" followed by the effective uid. For uid 1000 that
    // gives <tmp>/runtime-theoryexam-1000.
    const QString usual =
        tmp.filePath(QStringLiteral("runtime-theoryexam-") + QString::number(geteuid()));
    if (before == "open folder") {
        QVERIFY(QDir().mkdir(usual));
        // The folder exists and is ours but too open. The checks below require it to end up with
        // mode 0700.
        QVERIFY(chmod(QFile::encodeName(usual).constData(), 0755) == 0);
    } else if (before == "link") {
        QVERIFY(QFile::link(elsewhere.path(), usual));
    }

    Startup::prepareProcess();
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QVERIFY(!folder.isEmpty());
    const FolderFacts f = factsOf(folder);
    // Whatever stood there before, the result must be a real folder, not a link, owned by the
    // effective user, with mode exactly 0700 and lying inside the test's TMPDIR.
    QVERIFY(f.directory && !f.link && f.ours);
    QCOMPARE(f.mode, 0700);
    QVERIFY(folder.startsWith(tmp.path() + QLatin1Char('/')));
    // A planted link must not be followed, so any other path inside the folder is accepted. In the
    // two other cases the usual path itself must be used.
    if (before == "link")
        QVERIFY(folder != usual);
    else
        QCOMPARE(folder, usual);

    // a session that has its own runtime folder keeps it
    runtime.set(QFile::encodeName(elsewhere.path()));
    Startup::prepareProcess();
    // A runtime folder already set in the environment is kept as it is.
    QCOMPARE(qEnvironmentVariable("XDG_RUNTIME_DIR"), elsewhere.path());
}

// Only the web engine context's info and debug messages are expected to be off. Warnings and
// critical messages stay on in every category, including that one.
void StartupTest::chattyCategoriesAreQuietAndErrorsStillPrint_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QtMsgType>("type");
    QTest::addColumn<bool>("prints");
    QTest::newRow("engine start-up report") << "qt.webenginecontext" << QtInfoMsg << false;
    QTest::newRow("engine start-up details") << "qt.webenginecontext" << QtDebugMsg << false;
    QTest::newRow("program warning") << "default" << QtWarningMsg << true;
    QTest::newRow("program error") << "default" << QtCriticalMsg << true;
    QTest::newRow("Qt warning elsewhere") << "qt.qpa.xcb" << QtWarningMsg << true;
    QTest::newRow("engine warning") << "qt.webenginecontext" << QtWarningMsg << true;
    QTest::newRow("engine error") << "qt.webenginecontext" << QtCriticalMsg << true;
}

void StartupTest::chattyCategoriesAreQuietAndErrorsStillPrint() {
    QFETCH(QString, category);
    QFETCH(QtMsgType, type);
    QFETCH(bool, prints);
    EnvironmentVariable rules("QT_LOGGING_RULES");
    // QT_LOGGING_RULES is removed so that only the rules set by prepareProcess decide the result,
    // not whatever the surrounding environment holds.
    rules.unset();
    Startup::prepareProcess();
    // The name is kept in a local because QLoggingCategory keeps the pointer it is given. A new
    // category takes the filter rules in force when it is constructed.
    const QByteArray name = category.toLatin1();
    QLoggingCategory cat(name.constData());
    QCOMPARE(cat.isEnabled(type), prints);
}

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
