// Start-up guards: one running program per bank (a second start is refused, the lock of a killed
// program is taken over, a bank folder without room for a lock locks elsewhere) and a write
// beyond the file-size limit that ends in SQLite's error instead of killing the program.
#include "TestBank.h"

#include "app/BankGuard.h"
#include "data/AppError.h"
#include "data/BankLock.h"
#include "data/F_ado.h"
#include "data/Query.h"
#include "exam/Paper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
void touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("SQLite format 3");
}

// A second program in a child process: it takes the bank's lock, reports the result and then
// waits until it is killed (at the latest when the test ends).
class ChildProgram {
  public:
    explicit ChildProgram(const QString& dbPath) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            BankLock lock(dbPath);
            const char result = char(lock.lock());
            if (write(fds[1], &result, 1) != 1) _exit(1);
            for (;;)
                pause();
        }
        close(fds[1]);
        char result = -1;
        if (read(fds[0], &result, 1) == 1) result_ = result;
        close(fds[0]);
    }
    ~ChildProgram() { kill(); }
    pid_t pid() const { return pid_; }
    int result() const { return result_; }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

  private:
    pid_t pid_ = -1;
    int result_ = -1;
};

int result(BankLock::Result r) {
    return int(r);
}
} // namespace

class StartGuardTest : public QObject {
    Q_OBJECT
  private slots:
    void secondStartOnTheSameBankIsRefused_data();
    void secondStartOnTheSameBankIsRefused();
    void aKilledProgramDoesNotBlockTheNextStart();
    void folderWithoutRoomForALockLocksInTheRuntimeFolder_data();
    void folderWithoutRoomForALockLocksInTheRuntimeFolder();
    void writeBeyondTheFileSizeLimitEndsInSqlitesError();
};

void StartGuardTest::secondStartOnTheSameBankIsRefused_data() {
    QTest::addColumn<QString>("second"); // how the second start names the bank
    QTest::newRow("same path") << QStringLiteral("bank/Exam.db");
    QTest::newRow("path spelled differently") << QStringLiteral("bank/../bank/./Exam.db");
    QTest::newRow("through a link to the file") << QStringLiteral("linked/Exam.db");
    QTest::newRow("through a linked folder") << QStringLiteral("folderlink/Exam.db");
}

void StartGuardTest::secondStartOnTheSameBankIsRefused() {
    QFETCH(QString, second);
    QTemporaryDir dir;
    const QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("bank")) && root.mkpath(QStringLiteral("linked")) &&
            root.mkpath(QStringLiteral("other")));
    touch(root.filePath(QStringLiteral("bank/Exam.db")));
    touch(root.filePath(QStringLiteral("other/Exam.db")));
    QVERIFY(QFile::link(root.filePath(QStringLiteral("bank/Exam.db")),
                        root.filePath(QStringLiteral("linked/Exam.db"))));
    QVERIFY(QFile::link(root.filePath(QStringLiteral("bank")),
                        root.filePath(QStringLiteral("folderlink"))));

    MessageRecorder messages;
    BankLock first(root.filePath(QStringLiteral("bank/Exam.db")));
    QVERIFY(claimBank(first));
    QVERIFY(messages.texts.isEmpty());
    QCOMPARE(first.lockPath(), root.filePath(QStringLiteral("bank/Exam.db.lock")));

    BankLock again(root.filePath(second));
    QVERIFY(!claimBank(again));
    QCOMPARE(messages.kinds, QList<Dialogs::Kind>{Dialogs::Kind::Error});
    QVERIFY2(messages.last().startsWith(
                 QStringLiteral("题库正在被另一个已经打开的禾岚学途程序使用（进程号 %1）。")
                     .arg(QCoreApplication::applicationPid())),
             qPrintable(messages.last()));

    // another bank is another bank; once the first program ends, the bank is free again
    BankLock elsewhere(root.filePath(QStringLiteral("other/Exam.db")));
    QCOMPARE(result(elsewhere.lock()), result(BankLock::Result::Locked));
    first.unlock();
    QVERIFY(claimBank(again));
    QCOMPARE(messages.texts.size(), 1);
}

void StartGuardTest::aKilledProgramDoesNotBlockTheNextStart() {
    QTemporaryDir dir;
    const QString bank = dir.filePath(QStringLiteral("Exam.db"));
    touch(bank);

    ChildProgram child(bank);
    QCOMPARE(child.result(), result(BankLock::Result::Locked));
    BankLock next(bank);
    QCOMPARE(result(next.lock()), result(BankLock::Result::HeldElsewhere));
    QCOMPARE(next.holderPid(), qint64(child.pid()));
    child.kill(); // SIGKILL: the lock file stays behind
    QVERIFY(QFile::exists(bank + QStringLiteral(".lock")));
    QCOMPARE(result(next.lock()), result(BankLock::Result::Locked));

    // and the other way round: a second program started while this one holds the bank
    ChildProgram late(bank);
    QCOMPARE(late.result(), result(BankLock::Result::HeldElsewhere));
}

void StartGuardTest::folderWithoutRoomForALockLocksInTheRuntimeFolder_data() {
    QTest::addColumn<QString>("bank"); // "" = a write-protected temporary folder
    QTest::newRow("write-protected folder") << QString();
    QTest::newRow("read-only file system")
        << QStringLiteral("/proc/theoryexam-no-such-folder/Exam.db");
}

void StartGuardTest::folderWithoutRoomForALockLocksInTheRuntimeFolder() {
    QFETCH(QString, bank);
    QTemporaryDir dir, runtime;
    if (bank.isEmpty()) {
        if (geteuid() == 0) QSKIP("root writes into write-protected folders");
        bank = dir.filePath(QStringLiteral("Exam.db"));
        touch(bank);
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    }
    BankLock first(bank, runtime.path());
    QCOMPARE(result(first.lock()), result(BankLock::Result::Locked));
    QVERIFY2(first.lockPath().startsWith(runtime.path() + QLatin1Char('/')),
             qPrintable(first.lockPath()));
    BankLock second(bank, runtime.path());
    QCOMPARE(result(second.lock()), result(BankLock::Result::HeldElsewhere));
    first.unlock();
    QCOMPARE(result(second.lock()), result(BankLock::Result::Locked));

    // nowhere to put a lock: the program starts as before, without a box
    MessageRecorder messages;
    BankLock nowhere(bank, QStringLiteral("/proc/theoryexam-no-such-folder"));
    QCOMPARE(result(nowhere.lock()), result(BankLock::Result::NoLockPlace));
    QVERIFY(claimBank(nowhere));
    QVERIFY(messages.texts.isEmpty());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A hand-in that marks the wrong answers under a file-size limit (ulimit -f) far below the bank:
// the program, guarded as at start-up, gets SQLite's error and nothing is marked.
void StartGuardTest::writeBeyondTheFileSizeLimitEndsInSqlitesError() {
    TestBank bank;
    TestQuestion q;
    q.set = 1;
    bank.addQuestions(1, 50, q);
    Query subject(&bank.module().UniConn), note(&bank.module().UniConn);
    QCOMPARE(Paper::startSetPaper(subject, note, 1, 50), 50);
    bank.exec(QStringLiteral("UPDATE notes SET da = 'C' WHERE noteId <= 20"));
    QVERIFY(QFileInfo(bank.dbPath()).size() > 4096);

    int fds[2];
    QCOMPARE(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        ignoreFileSizeSignal();
        const rlimit limit{512, 512};
        setrlimit(RLIMIT_FSIZE, &limit);
        QByteArray message = "no error";
        int code = 2;
        try {
            Connection c;
            c.open(bank.dbPath());
            Query list(&c), mark(&c);
            Paper::markWrongQuestions(list, mark);
        } catch (const DbError& e) {
            message = e.message().toUtf8();
            code = 0;
        }
        if (write(fds[1], message.constData(), size_t(message.size())) < 0) code = 3;
        _exit(code);
    }
    close(fds[1]);
    QByteArray message;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, n);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    QVERIFY2(WIFEXITED(status),
             WIFSIGNALED(status) ? qPrintable(QString("killed by signal %1").arg(WTERMSIG(status)))
                                 : "");
    QCOMPARE(WEXITSTATUS(status), 0);
    QVERIFY2(message == sqlite3_errstr(SQLITE_IOERR) || message == sqlite3_errstr(SQLITE_FULL),
             message.constData());
    QCOMPARE(
        bank.value(QStringLiteral("SELECT count(*) AS v FROM subject WHERE errorSign = 1")).toInt(),
        0);
    QCOMPARE(bank.value(QStringLiteral("SELECT integrity_check AS v FROM pragma_integrity_check"))
                 .toString(),
             QStringLiteral("ok"));
}

QTEST_GUILESS_MAIN(StartGuardTest)
#include "test_startguard.moc"
