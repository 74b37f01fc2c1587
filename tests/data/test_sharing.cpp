// Two programs on one Exam.db: the second waits for the first one's write, or reports clearly.
#include "TestBank.h"

#include "data/AppError.h"
#include "data/Query.h"

#include <QTest>
#include <QThread>

#include <sqlite3.h>

namespace {
// A second program holding the write lock for `holdMs`, on its own connection.
class LockHolder : public QThread {
public:
    LockHolder(QString path, int holdMs) : path_(std::move(path)), holdMs_(holdMs) {}
    // Set to 1 once the exclusive transaction and its update are done, so the test writes only
    // while the lock is really held.
    QAtomicInt locked;

protected:
    void run() override {
        // A connection of its own, so its lock competes with the bank module's connection as a
        // second program would.
        Connection other;
        other.open(path_);
        // BEGIN EXCLUSIVE takes the write lock at once; it is held until COMMIT after holdMs.
        other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        other.exec(QStringLiteral("UPDATE notes SET da = 'B' WHERE noteId = 2"));
        locked = 1;
        msleep(holdMs_);
        other.exec(QStringLiteral("COMMIT"));
    }

private:
    QString path_;
    int holdMs_;
};
} // namespace

class SharingTest : public QObject {
    Q_OBJECT
private slots:
    void writeWaitsForTheOtherProgram();
    void lockHeldTooLongIsReportedAndNothingIsLost();
};

void SharingTest::writeWaitsForTheOtherProgram() {
    TestBank bank;
    bank.exec(QStringLiteral("INSERT INTO notes (noteId, da) VALUES (1, ''), (2, '')"));
    // The test's write can only succeed if the bank connection keeps waiting for longer than the
    // 400 ms hold.
    LockHolder holder(bank.dbPath(), 400);
    holder.start();
    QTRY_VERIFY(holder.locked == 1);
    bank.exec(QStringLiteral("update notes set da=? where noteid=?"), {QStringLiteral("A"), 1});
    holder.wait();
    // Both writes land: A from the test and B from the holder.
    QCOMPARE(bank.value(QStringLiteral("SELECT group_concat(da, ',') AS v FROM notes ORDER BY noteId")).toString(),
             QStringLiteral("A,B"));
}

void SharingTest::lockHeldTooLongIsReportedAndNothingIsLost() {
    TestBank bank;
    bank.exec(QStringLiteral("INSERT INTO notes (noteId, da) VALUES (1, 'C'), (2, '')"));
    // A 100 ms wait against a 1500 ms hold makes the write give up while the lock is held.
    sqlite3_busy_timeout(bank.module().UniConn.handle(), 100); // shorter wait for the test
    LockHolder holder(bank.dbPath(), 1500);
    holder.start();
    QTRY_VERIFY(holder.locked == 1);
    try {
        bank.exec(QStringLiteral("update notes set da=? where noteid=?"), {QStringLiteral("A"), 1});
        QFAIL("expected the write to be refused while the other program holds the lock");
    } catch (const DbError& e) {
        // The error names the lock, so the learner can tell it apart from other failures.
        QVERIFY2(e.message().contains(QStringLiteral("locked")), qPrintable(e.message()));
    }
    holder.wait();
    // Note 1 keeps its C, since the refused write changed nothing, and the holder's B is
    // committed.
    QCOMPARE(bank.value(QStringLiteral("SELECT group_concat(da, ',') AS v FROM notes ORDER BY noteId")).toString(),
             QStringLiteral("C,B"));
}

QTEST_GUILESS_MAIN(SharingTest)
#include "test_sharing.moc"
