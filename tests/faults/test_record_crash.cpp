// The program killed (SIGKILL) between storing an answer and recording it in the learner's
// record, and at random points of a paper answered question by question: the answer on the
// paper and its record are both there or neither is.
#include "KillChild.h"
#include "TestBank.h"

#include "data/F_ado.h"
#include "data/Query.h"
#include "exam/Paper.h"
#include "exam/RecordedAnswer.h"
#include "record/LearnerRecord.h"

#include <QTest>

#include <unistd.h>

namespace {
constexpr int kQuestions = 100;
constexpr qint64 kSession = 77;

void fillBank(TestBank& bank) {
    bank.addSort(1, QStringLiteral("分类"));
    bank.addPlan(QStringLiteral("C1"), 1, 1, 40, 60, 0);
    TestQuestion judge;
    judge.type = 1;
    bank.addQuestions(1, 60, judge);
    TestQuestion single;
    single.answer = QStringLiteral("B");
    bank.addQuestions(101, 90, single);
}

void drawPaper(TestBank& bank) {
    Query s(&bank.module().UniConn), t(&bank.module().UniConn), n(&bank.module().UniConn);
    Paper::emptyPaper(n);
    QCOMPARE(Paper::startExamPaper(s, t, n, QStringLiteral("C1"), 1, kQuestions), kQuestions);
}

// Answers question `noteId` of the paper with "A" through the sheet's own path.
int answer(Connection& c, int noteId, const std::function<void()>& between = {}) {
    Query q(&c);
    q.setSql({QStringLiteral("SELECT subid, subtype, answer FROM notes WHERE noteId = ?")},
             {noteId});
    q.Open();
    RecordedAnswer::Given g;
    g.session = kSession;
    g.subid = q.integer(QStringLiteral("subid"));
    g.type = q.integer(QStringLiteral("subtype"));
    g.key = q.text(QStringLiteral("answer"));
    g.da = QStringLiteral("A");
    Query store(&c);
    return RecordedAnswer::storeOnPaper(store, noteId, g, between);
}

struct Found {
    int answered = 0;      // rows of the paper with an answer
    int recorded = 0;      // answers in the record
    int unmatched = 0;     // answered without a record or recorded without an answer
    int inMistakes = 0;    // questions in the mistakes book
    int wrongAnswered = 0; // wrong answers on the paper
};

Found inspect(const QString& dbPath) {
    Connection c;
    c.open(dbPath);
    Query q(&c);
    q.setSql({QStringLiteral("PRAGMA integrity_check")});
    q.Open();
    if (q.text(QStringLiteral("integrity_check")) != QLatin1String("ok"))
        return {-1, -1, -1, -1, -1};
    Record::ensureTables(c);
    auto count = [&](const char* sql) {
        q.setSql({QString::fromUtf8(sql)}, {kSession});
        q.Open();
        return q.integer(QStringLiteral("n"));
    };
    Found f;
    f.answered =
        count("SELECT count(*) AS n FROM notes WHERE da <> '' AND subid <> 5000 AND ? > 0");
    f.recorded = count("SELECT count(*) AS n FROM learnAnswer WHERE session = ?");
    f.unmatched = count("SELECT count(*) AS n FROM notes n LEFT JOIN learnAnswer a ON a.subid = "
                        "n.subid AND a.session = ?"
                        " WHERE n.subid <> 5000 AND ((n.da <> '') <> (a.id IS NOT NULL))");
    f.inMistakes = count("SELECT count(*) AS n FROM mistakeBook WHERE ? > 0");
    f.wrongAnswered =
        count("SELECT count(*) AS n FROM notes WHERE da <> '' AND da <> answer AND ? > 0");
    return f;
}
} // namespace

class RecordCrashTest : public QObject {
    Q_OBJECT
  private slots:
    void aKillBetweenAnswerAndRecordLeavesNeither();
    void answersAndRecordsMatchAfterAKill();
};

void RecordCrashTest::aKillBetweenAnswerAndRecordLeavesNeither() {
    TestBank bank;
    fillBank(bank);
    drawPaper(bank);
    // Three answers go through; the fourth is stored on the paper and the child is killed
    // before its record is written.
    const int steps = runAndKill(bank.dbPath(), 4, 0, [](Connection& c, int fd) {
        for (int i = 1; i <= 3; ++i) {
            answer(c, i);
            if (write(fd, "x", 1) != 1) _exit(1);
        }
        answer(c, 4, [fd] {
            if (write(fd, "x", 1) != 1) _exit(1);
            pause(); // killed here
        });
        _exit(2); // never reached
    });
    QCOMPARE(steps, 4);
    const Found f = inspect(bank.dbPath());
    QCOMPARE(f.answered, 3);
    QCOMPARE(f.recorded, 3);
    QCOMPARE(f.unmatched, 0);
    QCOMPARE(f.inMistakes, f.wrongAnswered); // the wrong ones among the three and no more
}

void RecordCrashTest::answersAndRecordsMatchAfterAKill() {
    TestBank bank;
    fillBank(bank);
    Record::ensureTables(bank.module().UniConn);
    for (int round = 0; round < 6; ++round) {
        drawPaper(bank);
        bank.exec(QStringLiteral("DELETE FROM mistakeBook"));
        const int killAfter = 5 + round * 15;
        const int stored = runAndKill(bank.dbPath(), killAfter, 300, [](Connection& c, int fd) {
            for (int i = 1; i <= kQuestions; ++i) {
                answer(c, i);
                if (write(fd, "x", 1) != 1) _exit(1);
            }
        });
        QVERIFY(stored >= killAfter);
        const Found f = inspect(bank.dbPath());
        QVERIFY2(f.answered >= stored, qPrintable(QString::number(f.answered)));
        QCOMPARE(f.unmatched, 0);
        QCOMPARE(f.recorded, f.answered);
        QCOMPARE(f.inMistakes, f.wrongAnswered);
        bank.exec(QStringLiteral("DELETE FROM learnAnswer"));
    }
}

QTEST_GUILESS_MAIN(RecordCrashTest)
#include "test_record_crash.moc"
