// The running program against a damaged bank: missing, empty, truncated, corrupt and read-only
// Exam.db files, missing tables and columns, and malformed values in the rows the screens show.
// Each case ends in a clear message or the quiet documented behaviour, never a crash, and the
// learner's marks stay as they were.
#include "TestBank.h"

#include "app/F_main.h"
#include "data/AppError.h"
#include "data/ProgramFolder.h"
#include "data/Query.h"
#include "review/F_odct.h"
#include "review/F_ycst.h"
#include "view/AnimationView.h"
#include "view/PictureBox.h"
#include "view/WindowRegistry.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// A small sound bank with two marked questions, closed again so the test can damage the file.
QString makeBank(QTemporaryDir& dir) {
    {
        // The inner block ends the TestBank before the path is returned, so only the copy in dir
        // is left for the test to damage.
        TestBank bank;
        TestQuestion q;
        // Forty default questions from subid 1 up, so subids 3 and 7 in the next statement exist.
        bank.addQuestions(1, 40, q);
        // Exactly two marks: readOnlyBankRefusesWritesAndKeepsMarks expects marks() to still
        // return 2 after its refused update.
        bank.exec(QStringLiteral("UPDATE subject SET errorSign = 1 WHERE subid IN (3, 7)"));
        // The copy is named Exam.db inside dir, and startOn points the program folder at dir, so
        // the module finds this copy.
        QFile::copy(bank.dbPath(), dir.filePath(QStringLiteral("Exam.db")));
    }
    return dir.filePath(QStringLiteral("Exam.db"));
}

// Opens a connection of its own and reads the first row of SQLite's integrity check, which is the
// text "ok" on a sound file.
QString integrity(const QString& path) {
    Connection c;
    c.open(path);
    Query q(&c);
    q.setSql({QStringLiteral("PRAGMA integrity_check")});
    q.Open();
    return q.text(QStringLiteral("integrity_check"));
}

// Counts questions with errorSign above zero, the marked ones; on a bank from makeBank this is 2
// until something clears the marks.
int marks(const QString& path) {
    Connection c;
    c.open(path);
    Query q(&c);
    q.setSql({QStringLiteral("SELECT count(*) AS n FROM subject WHERE errorSign > 0")});
    q.Open();
    return q.integer(QStringLiteral("n"));
}

// Starts the program's data module on the folder as start-up does and returns what it reported.
QString startOn(const QString& folder, Tado& module) {
    // The override must come before DataModuleCreate so the module resolves its files against
    // folder; cleanup undoes it with an empty string.
    ProgramFolder::override(folder);
    // An AppError from start-up becomes the return value; an empty result means start-up itself
    // reported nothing and any fault must surface later.
    try {
        module.DataModuleCreate();
    } catch (const AppError& e) {
        return e.message();
    }
    return {};
}
} // namespace

class BankFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AnimationView::setRenderingEnabled(false); }
    // Runs after every case: clears the folder override and hands setAdo a null pointer, so a
    // later case does not start with this case's folder or module.
    void cleanup() {
        ProgramFolder::override(QString());
        setAdo(nullptr);
    }
    void damagedFilesGiveAClearMessage_data();
    void damagedFilesGiveAClearMessage();
    void missingColumnEndsOnlyTheHandler();
    void readOnlyBankRefusesWritesAndKeepsMarks();
    void malformedRowsAreShownWithoutFailing();
    void mediaNamesCannotLeaveTheirFolders();
};

// Each row's tag is only its printed name; the second value is the damage kind read by the test,
// and "text" falls to the final else branch.
void BankFaultsTest::damagedFilesGiveAClearMessage_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("missing") << "missing";
    QTest::newRow("empty") << "empty";
    QTest::newRow("truncated") << "truncated";
    QTest::newRow("random bytes in pages") << "corrupt";
    QTest::newRow("not a database") << "text";
}

void BankFaultsTest::damagedFilesGiveAClearMessage() {
    QFETCH(QString, damage);
    QTemporaryDir dir;
    const QString path = makeBank(dir);
    QFile file(path);
    if (damage == "missing") {
        QVERIFY(file.remove());
    } else if (damage == "empty") {
        QVERIFY(file.resize(0));
    } else if (damage == "truncated") {
        // Cuts the file to half its size plus 100 bytes; a 40960-byte file becomes 20580 bytes, so
        // later pages are lost and one is cut part-way.
        QVERIFY(file.resize(file.size() / 2 + 100));
    } else if (damage == "corrupt") {
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Fixed seed 42 gives the same junk bytes on every run, so a failure can be repeated.
        QRandomGenerator random(42);
        // Works in 4096-byte pages starting at page 1; for a 16384-byte file pages 1, 2 and 3 are
        // hit at offsets 4112, 8208 and 12304, and page 4 fails the size test.
        for (qint64 page = 1; page * 4096 < file.size(); ++page) { // keep the header page
            file.seek(page * 4096 + 16);
            QByteArray junk(512, '\0');
            for (char& c : junk) c = char(random.bounded(256));
            file.write(junk);
        }
        file.close();
    } else {
        // Truncate replaces the whole file with one line of plain text, so not even the first page
        // looks like a database.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("this is not a question bank\n");
        file.close();
    }

    // Records every dialog shown from here on; kinds and texts are parallel lists, which the loop
    // below relies on when it pairs them by index.
    MessageRecorder messages;
    Tado module;
    const QString atStart = startOn(dir.path(), module);
    Tmain menu;
    // Clicking imageRecord runs a handler that reads the bank, a second chance for the fault to be
    // reported if start-up said nothing.
    menu.imageRecord->click();
    std::unique_ptr<Tycst> list(createWindow<Tycst>()); // opens on subject one: reads the bank
    // Either start-up or the first statements report the fault in the error box; nothing crashes.
    const bool reported = !atStart.isEmpty() || messages.kinds.contains(Dialogs::Kind::Error);
    // The damage name is printed on failure, so the failing row can be read from the log.
    QVERIFY2(reported, qPrintable(damage));
    for (int i = 0; i < messages.kinds.size(); ++i)
        if (messages.kinds[i] == Dialogs::Kind::Error) QVERIFY(!messages.texts[i].isEmpty());
    // No Todct window may have been opened on the damaged bank.
    QVERIFY(newest<Todct>().isNull());
    // Only for the missing case: the file must still be absent, so the program did not create an
    // empty bank in its place.
    if (damage == "missing") QVERIFY(!QFile::exists(path)); // never created by the program
}

void BankFaultsTest::missingColumnEndsOnlyTheHandler() {
    TestBank bank;
    bank.addQuestions(1, 3, TestQuestion());
    // The index is dropped first because SQLite refuses to drop a column that an index uses.
    bank.exec(QStringLiteral("DROP INDEX subject_mark"));
    bank.exec(QStringLiteral("ALTER TABLE subject DROP COLUMN errorSign"));
    MessageRecorder messages;
    Tmain menu;
    menu.show();
    menu.imageRecord->click();
    // Exactly one error dialog for the click: the handler stops at the failed statement and shows
    // nothing else.
    QCOMPARE(messages.kinds, QList<Dialogs::Kind>{Dialogs::Kind::Error});
    QVERIFY2(messages.last().contains(QStringLiteral("errorSign")), qPrintable(messages.last()));
    // The menu stays open: the error ended only the click's handler, not the window.
    QVERIFY(menu.isVisible());
    bank.exec(QStringLiteral("DROP TABLE subject"));
    menu.imageRecord->click();
    // With the whole table gone, the message passed on is SQLite's own text.
    QVERIFY(messages.last().contains(QStringLiteral("no such table: subject")));
}

void BankFaultsTest::readOnlyBankRefusesWritesAndKeepsMarks() {
    QTemporaryDir dir;
    const QString path = makeBank(dir);
    // The file becomes readable by everyone and writable by no one.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The directory may be read and searched by all, but only its owner may write to it.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther |
                                          QFileDevice::WriteOwner);
    // root ignores file modes, so the clearing runs in a child that gives up root first
    const pid_t child = fork();
    // Only the child runs this block; every path in it ends in _exit, so the child never returns
    // into the test framework.
    if (child == 0) {
        // As root, the group is changed before the user, since after setuid to another user setgid
        // is no longer allowed; a failed switch exits with 3.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        Connection c;
        try {
            c.open(path);
            Query q(&c);
            q.setSql({QStringLiteral("SELECT count(*) AS n FROM subject")});
            // The read is expected to succeed, so the later error can only come from the write.
            q.Open(); // reading works
            q.setSql({QStringLiteral("update subject set errorSign=0")});
            q.ExecSQL();
        } catch (const DbError& e) {
            // Exit codes: 0 for the expected read-only error, 2 for any other DbError, 1 when the
            // update succeeded, 3 when root could not be given up.
            _exit(e.message().contains(QStringLiteral("readonly")) ? 0 : 2);
        }
        _exit(1); // the write went through
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    // Both marks set by makeBank survive the refused update.
    QCOMPARE(marks(path), 2);
    QCOMPARE(integrity(path), QStringLiteral("ok"));
}

void BankFaultsTest::malformedRowsAreShownWithoutFailing() {
    TestBank bank;
    TestQuestion q;
    q.examType = 1;
    bank.addQuestions(1, 6, q);
    // Gives each row its own errorTimes, from 99 for subid 1 down to 94 for subid 6.
    bank.exec(QStringLiteral("UPDATE subject SET errorTimes = 100 - subid"));
    bank.exec(QStringLiteral("UPDATE subject SET subtitle = 'ZZ12' WHERE subid = 1"));   // bad hex
    bank.exec(QStringLiteral("UPDATE subject SET subtitle = 'C0' WHERE subid = 2"));     // not GBK text
    bank.exec(QStringLiteral("UPDATE subject SET opta = NULL, answer = NULL, info = NULL, subtype = 0 WHERE subid = 3"));
    bank.exec(QStringLiteral("UPDATE subject SET subtype = 9, answer = 'EF' WHERE subid = 4"));
    bank.exec(QStringLiteral("UPDATE subject SET subpic = 'NULL', dhlj = '   ' WHERE subid = 5"));
    bank.exec(QStringLiteral("UPDATE subject SET subtitle = NULL, subtype = NULL WHERE subid = 6"));
    // A zero-byte picture and 5000 bytes of one repeated value, neither of which decodes as an
    // image; gone.jpg is never written.
    bank.writeFile(QStringLiteral("upload/empty.jpg"), QByteArray());
    bank.writeFile(QStringLiteral("upload/junk.jpg"), QByteArray(5000, '\x7f'));
    bank.exec(QStringLiteral("UPDATE subject SET subpic = 'empty.jpg' WHERE subid = 2"));
    bank.exec(QStringLiteral("UPDATE subject SET subpic = 'junk.jpg' WHERE subid = 3"));
    bank.exec(QStringLiteral("UPDATE subject SET subpic = 'gone.jpg' WHERE subid = 4"));

    MessageRecorder messages;
    std::unique_ptr<Tycst> w(createWindow<Tycst>());
    // All six rows are counted, malformed ones included.
    QCOMPARE(w->lbl1->text(), QStringLiteral("共【6】题"));
    QVERIFY(w->lblTitle->text().startsWith(QStringLiteral("1、")));
    // The bad hex title of question 1 is shown as text containing 损坏 ("damaged") rather than
    // stopping the window.
    QVERIFY(w->lblTitle->text().contains(QStringLiteral("损坏")));
    // Steps through questions 2 to 6 with the next button, checking the position and the number
    // prefix of each title.
    for (int i = 2; i <= 6; ++i) {
        w->btnNextClick();
        QCOMPARE(w->position(), i);
        QVERIFY(w->lblTitle->text().startsWith(QString::number(i) + QStringLiteral("、")));
        QVERIFY(w->pic->isHidden()); // empty, undecodable, missing or no picture
    }
    // Not one dialog of any kind for all six rows.
    QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('|')));
}

void BankFaultsTest::mediaNamesCannotLeaveTheirFolders() {
    TestBank bank;
    bank.writePicture(QStringLiteral("ok.bmp"), 20, 20);
    // A valid bitmap placed in the bank folder itself, outside upload, so a name that escapes
    // upload would find a real picture.
    QFile::copy(bank.folder() + QStringLiteral("/upload/ok.bmp"), bank.folder() + QStringLiteral("/outside.bmp"));
    bank.writeFile(QStringLiteral("outside.html"), "<html></html>");
    TestQuestion q;
    q.pic = QStringLiteral("../outside.bmp");
    q.dhlj = QStringLiteral("../outside");
    bank.addQuestion(q);
    // The second question reuses q with its id changed and both names replaced.
    q.id = 2;
    // An absolute path to that same outside bitmap.
    q.pic = bank.folder() + QStringLiteral("/outside.bmp"); // absolute
    q.dhlj = QStringLiteral("..");
    bank.addQuestion(q);
    std::unique_ptr<Tycst> w(createWindow<Tycst>());
    // For both questions the picture, the group and the web page stay empty, so neither name was
    // followed out of its folder.
    for (int i = 1; i <= 2; ++i) {
        QVERIFY(w->pic->isHidden());
        QVERIFY(w->group->isHidden());
        QVERIFY(w->WebBrowser1->lastPage().isEmpty());
        w->btnNextClick();
    }
}

QTEST_MAIN(BankFaultsTest)
#include "test_bank_faults.moc"
