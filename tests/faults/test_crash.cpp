// The program killed (SIGKILL) while answering and while marking a scored paper: after a
// restart the database is intact, every answer stored before the kill is there, and the marks
// of a paper are either all written or none.
#include "KillChild.h"
#include "TestBank.h"

#include "data/F_ado.h"
#include "data/Query.h"
#include "exam/Paper.h"

#include <QTest>

#include <unistd.h>

namespace {
// Matches the plan below, whose 40 and 60 add up to 100.
constexpr int kQuestions = 100;

// A bank with a full 100-question plan for class C1, subject one.
void fillBank(TestBank& bank) {
    bank.addSort(1, QStringLiteral("分类"));
    // Plan for class C1, subject one, sort 1 with the two counts 40 and 60.
    bank.addPlan(QStringLiteral("C1"), 1, 1, 40, 60, 0);
    TestQuestion judge;
    judge.type = 1;
    judge.answer = QStringLiteral("A");
    // Sixty judgement questions from subid 1 with key A, then ninety single-choice questions from
    // subid 101 with key B.
    bank.addQuestions(1, 60, judge);
    TestQuestion single;
    single.answer = QStringLiteral("B");
    bank.addQuestions(101, 90, single);
}

QString integrity(Connection& c) {
    Query q(&c);
    q.setSql({QStringLiteral("PRAGMA integrity_check")});
    q.Open();
    return q.text(QStringLiteral("integrity_check"));
}
} // namespace

class CrashTest : public QObject {
    Q_OBJECT
private slots:
    void answersStoredBeforeAKillSurvive();
    void marksOfAPaperAreAllOrNothing();
};

void CrashTest::answersStoredBeforeAKillSurvive() {
    TestBank bank;
    fillBank(bank);
    for (int round = 0; round < 6; ++round) {
        Query s(&bank.module().UniConn), t(&bank.module().UniConn), n(&bank.module().UniConn);
        // Clearing the paper before each draw keeps notes to this round's paper alone, which the
        // row count below relies on.
        Paper::emptyPaper(n); // as a new start window does
        QCOMPARE(Paper::startExamPaper(s, t, n, QStringLiteral("C1"), 1, kQuestions), kQuestions);
        // Six rounds with kill points after 5, 20, 35, 50, 65 and 80 stored answers.
        const int killAfter = 5 + round * 15;
        // The child writes one byte to fd after each stored answer, so the returned count is the
        // number of answers the child had finished storing.
        const int stored = runAndKill(bank.dbPath(), killAfter, 300, [](Connection& c, int fd) {
            Query q(&c);
            for (int i = 1; i <= kQuestions; ++i) {
                // Odd questions get A and even ones B.
                Paper::storeAnswer(q, i, i % 2 ? QStringLiteral("A") : QStringLiteral("B"));
                // A failed write to fd ends the child with exit code 1.
                if (write(fd, "x", 1) != 1) _exit(1);
            }
        });
        QVERIFY(stored >= killAfter);
        Connection after;
        after.open(bank.dbPath());
        QCOMPARE(integrity(after), QStringLiteral("ok"));
        Query q(&after);
        // Every answer acknowledged before the kill must be there and non-empty among the first
        // stored rows.
        q.setSql({QStringLiteral("SELECT count(*) AS n FROM notes WHERE noteId <= ? AND da <> ''")}, {stored});
        q.Open();
        QCOMPARE(q.integer(QStringLiteral("n")), stored);
        q.setSql({QStringLiteral("SELECT count(*) AS n FROM notes")});
        q.Open();
        QCOMPARE(q.integer(QStringLiteral("n")), kQuestions + 1); // the paper and its marker
    }
}

void CrashTest::marksOfAPaperAreAllOrNothing() {
    TestBank bank;
    fillBank(bank);
    Query s(&bank.module().UniConn), t(&bank.module().UniConn), n(&bank.module().UniConn);
    QCOMPARE(Paper::startExamPaper(s, t, n, QStringLiteral("C1"), 1, kQuestions), kQuestions);
    // C matches neither key A nor key B, so all 80 answered questions are wrong.
    bank.exec(QStringLiteral("UPDATE notes SET da = 'C' WHERE noteId <= 80")); // 80 wrong answers
    const int wrong = bank.value(QStringLiteral("SELECT count(DISTINCT subid) AS v FROM notes WHERE da <> '' AND da <> answer")).toInt();
    QCOMPARE(wrong, 80);
    for (int round = 0; round < 12; ++round) {
        // Each round kills after 1 to 4 completed clear-and-mark passes, going round in that
        // order.
        runAndKill(bank.dbPath(), 1 + round % 4, 20000, [](Connection& c, int fd) {
            Query list(&c), mark(&c);
            for (;;) {
                // Every pass first clears all marks and then marks the wrong questions again, so a
                // kill can fall inside either statement.
                mark.setSql({QStringLiteral("update subject set errorSign=0")});
                mark.ExecSQL();
                Paper::markWrongQuestions(list, mark);
                if (write(fd, "x", 1) != 1) _exit(1);
            }
        });
        Connection after;
        after.open(bank.dbPath());
        QCOMPARE(integrity(after), QStringLiteral("ok"));
        Query q(&after);
        q.setSql({QStringLiteral("SELECT count(*) AS n FROM subject WHERE errorSign > 0")});
        q.Open();
        const int marked = q.integer(QStringLiteral("n"));
        // Only no marks or all 80 are allowed; any count in between means part of a marking pass
        // was kept.
        QVERIFY2(marked == 0 || marked == wrong, qPrintable(QString::number(marked)));
    }
}

QTEST_GUILESS_MAIN(CrashTest)
#include "test_crash.moc"
