// Answers recorded as the sheets give them: a multiple-choice answer still being made stays out
// of the mistakes book until it is settled, clearing every box takes the answer back, and a
// hand-in settles the paper's answers and puts the exam in the history.
#include "TestBank.h"

#include "data/Query.h"
#include "exam/Paper.h"
#include "exam/RecordedAnswer.h"
#include "record/LearnerRecord.h"

#include <QTest>

// Three checks share one key, "ABD": the settling rule alone, a run of record calls for one
// question, and a full fifty-question mock exam that is handed in.
class RecordedAnswerTest : public QObject {
    Q_OBJECT
  private slots:
    void settled_data();
    void settled();
    void clicksOfOneMultipleChoice_data();
    void clicksOfOneMultipleChoice();
    void handInSettlesThePaperAndRecordsTheExam();
};

// Only multiple choice (type 3) can stay unsettled. The rows expect that while every ticked letter
// is in the key and a key letter is still missing, so "AB" and "" wait. "C" (outside the key) and
// "ABCD" (beyond it) count as settled wrong answers, and types 1 and 2 settle on any answer.
void RecordedAnswerTest::settled_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("settled");
    QTest::newRow("single choice, wrong") << 2 << "C" << true;
    QTest::newRow("true/false") << 1 << "B" << true;
    QTest::newRow("part of the key") << 3 << "AB" << false;
    QTest::newRow("nothing ticked") << 3 << "" << false;
    QTest::newRow("the key") << 3 << "ABD" << true;
    QTest::newRow("a letter outside the key") << 3 << "C" << true;
    QTest::newRow("more than the key") << 3 << "ABCD" << true;
}

void RecordedAnswerTest::settled() {
    QFETCH(int, type);
    QFETCH(QString, given);
    QFETCH(bool, settled);
    QCOMPARE(Record::isSettled(type, given, QStringLiteral("ABD")), settled);
}

// Each row replays the boxes of one type-3 question with key "ABD". "A","AC" leaves isRight 0 and
// reaches the mistakes book because C settles it, while "A","AB" also leaves isRight 0 but stays
// out of the book.
void RecordedAnswerTest::clicksOfOneMultipleChoice_data() {
    QTest::addColumn<QStringList>("clicks"); // the ticked letters after each click
    QTest::addColumn<int>("recordedRight");  // -1: no record
    QTest::addColumn<bool>("inMistakes");
    QTest::newRow("ticked up to the key") << QStringList{"A", "AB", "ABD"} << 1 << false;
    QTest::newRow("left half made") << QStringList{"A", "AB"} << 0 << false;
    QTest::newRow("a wrong letter") << QStringList{"A", "AC"} << 0 << true;
    QTest::newRow("all boxes cleared again") << QStringList{"A", ""} << -1 << false;
}

void RecordedAnswerTest::clicksOfOneMultipleChoice() {
    QFETCH(QStringList, clicks);
    QFETCH(int, recordedRight);
    QFETCH(bool, inMistakes);
    TestBank bank;
    bank.addSort(1, QStringLiteral("分类"));
    TestQuestion q;
    q.type = 3;
    q.answer = QStringLiteral("ABD");
    bank.addQuestions(1, 1, q);
    Connection& c = bank.module().UniConn;
    // Every click records the whole current selection under session 5 for subid 1. The test
    // expects the last state to decide what is stored, down to no row at all once the boxes are
    // cleared.
    for (const QString& ticked : clicks) {
        RecordedAnswer::Given g{5, 1, 3, ticked, QStringLiteral("ABD"), Record::Place::Sequential};
        RecordedAnswer::record(c, g);
    }
    const QVariant right =
        bank.value(QStringLiteral("SELECT isRight AS v FROM learnAnswer WHERE session = 5"));
    // An invalid QVariant means no learnAnswer row, and it is mapped to -1, the data column's
    // value for that case.
    QCOMPARE(right.isValid() ? right.toInt() : -1, recordedRight);
    QCOMPARE(!Record::mistakes(c).isEmpty(), inMistakes);
}

// The bank gives a class D paper of 50: 40 default questions from subid 1 and 10 multiple choice
// with key "AB" from subid 101, matching the 40 and 10 in the plan.
void RecordedAnswerTest::handInSettlesThePaperAndRecordsTheExam() {
    TestBank bank;
    bank.addSort(1, QStringLiteral("分类"));
    bank.addPlan(QStringLiteral("D"), 1, 1, 0, 40, 10);
    TestQuestion single;
    bank.addQuestions(1, 40, single);
    TestQuestion multi;
    multi.type = 3;
    multi.answer = QStringLiteral("AB");
    bank.addQuestions(101, 10, multi);
    Connection& c = bank.module().UniConn;
    Query s(&c), t(&c), n(&c);
    QCOMPARE(Paper::startExamPaper(s, t, n, QStringLiteral("D"), 1, 50), 50);
    // every single choice right; the multiple choices: one right, one half made, the rest open
    Query rows(&c);
    // subid 5000 marks the extra row the paper holds after its last question, so that row is left
    // out here.
    rows.setSql({QStringLiteral(
        "SELECT noteId, subid, subtype, answer FROM notes WHERE subid <> 5000 ORDER BY noteId")});
    rows.Open();
    int multiples = 0, halfMade = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const int type = rows.integer(QStringLiteral("subtype"));
        QString da = rows.text(QStringLiteral("answer"));
        // The pre-increment runs only for type 3 because && short-circuits. The first multiple
        // choice keeps its key (right), the second gets "A", which is part of "AB" and so
        // unsettled, and every later one is skipped and stays unanswered.
        if (type == 3 && ++multiples > 1) {
            if (multiples > 2) continue;
            da = QStringLiteral("A");
            halfMade = rows.integer(QStringLiteral("subid"));
        }
        Query store(&c);
        RecordedAnswer::Given g{9,  rows.integer(QStringLiteral("subid")), type,
                                da, rows.text(QStringLiteral("answer")),   Record::Place::MockExam};
        QCOMPARE(RecordedAnswer::storeOnPaper(store, rows.integer(QStringLiteral("noteId")), g), 1);
    }
    QVERIFY(Record::mistakes(c).isEmpty()); // the half-made answer is not in yet

    Record::Exam exam;
    exam.licId = QStringLiteral("D");
    // Expected counts are 40 single plus 1 multiple right = 41, the half-made one wrong = 1, and
    // the 8 skipped ones unanswered. score(41, 50) must give 82, that is 41 of 50 scaled to 100.
    const Paper::Counts counts = Paper::count(s);
    exam.right = counts.right;
    exam.wrong = counts.wrong;
    exam.unanswered = counts.unanswered;
    exam.score = Paper::score(counts.right, 50);
    // After hand-in the half-made answer is settled, so it becomes the one entry of the mistakes
    // book.
    RecordedAnswer::handIn(c, exam, 9, Record::Place::MockExam);
    const QVector<Record::Mistake> book = Record::mistakes(c);
    QCOMPARE(book.size(), 1);
    QCOMPARE(book[0].subid, halfMade);
    const QVector<Record::Exam> history = Record::history(c);
    QCOMPARE(history.size(), 1);
    QCOMPARE(history[0].right, 41);
    QCOMPARE(history[0].wrong, 1);
    QCOMPARE(history[0].unanswered, 8);
    QCOMPARE(history[0].score, 82);
    // 42 rows for session 9 means the 41 right answers and the half-made one; the 8 open questions
    // leave no row.
    QCOMPARE(bank.value(QStringLiteral("SELECT count(*) AS v FROM learnAnswer WHERE session = 9"))
                 .toInt(),
             42);
}

QTEST_MAIN(RecordedAnswerTest)
#include "test_recordedanswer.moc"
