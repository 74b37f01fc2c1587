// Drawing the mock-exam paper, loading sets, the marker row, counting and marking a paper.
#include "ExamFixture.h"

#include "data/AppError.h"
#include "data/Query.h"
#include "exam/Paper.h"

#include <QSet>
#include <QTest>

// Exercises Paper's static functions directly against a TestBank, reading the notes table back to
// check what they wrote.
class PaperTest : public QObject {
    Q_OBJECT
private slots:
    void drawFollowsThePlanInThreePasses();
    void shortCategoriesAndLimitZeroMoveLaterQuestionsUp();
    void drawIsRandomWithinCategoryAndSkipsRareErrors();
    void startRefusesAShortPaperAndAnOverLongPlan();
    void startIsOneTransaction();
    void oldAnswersNeverSurviveANewPaper();
    void countsAndScore_data();
    void countsAndScore();
    void marksOnlyAnsweredWrongQuestions();
    void marksTheQuestionThePaperCameFrom_data();
    void marksTheQuestionThePaperCameFrom();
    void lengthAndThresholdByClassAndSubject_data();
    void lengthAndThresholdByClassAndSubject();
};

namespace {
// One notes row as read back: noteId is the paper position, da the stored answer.
struct Row {
    int noteId, subid, sortid, subtype;
    QString da;
};

// Returns every notes row, the marker row included, in noteId order.
QVector<Row> paper(TestBank& bank) {
    Query q(&bank.module().UniConn);
    q.setSql({QStringLiteral("SELECT noteId, subid, sortid, subtype, da FROM notes ORDER BY noteId")});
    q.Open();
    QVector<Row> rows;
    for (q.First(); !q.Eof(); q.Next())
        rows.push_back({q.integer("noteId"), q.integer("subid"), q.integer("sortid"), q.integer("subtype"), q.text("da")});
    return rows;
}

// Category `sort` gets `n` questions of `type` from id `first` on.
void addCategory(TestBank& bank, int first, int sort, int type, int n, int errorTimes = 6000) {
    TestQuestion t;
    t.sort = sort;
    t.type = type;
    t.errorTimes = errorTimes;
    bank.addQuestions(first, n, t);
}

// Three queries on the bank's one connection, passed to Paper as its ratio, subject and notes
// queries.
struct Queries {
    explicit Queries(TestBank& bank)
        : sort(&bank.module().UniConn), subject(&bank.module().UniConn), note(&bank.module().UniConn) {}
    Query sort, subject, note;
};
} // namespace

void PaperTest::drawFollowsThePlanInThreePasses() {
    TestBank bank;
    // the plan rows come in the order they were stored: categories 30, 10, 20
    bank.addPlan("C1", 1, 30, 2, 1, 0);
    bank.addPlan("C1", 1, 10, 1, 2, 1);
    bank.addPlan("C1", 1, 20, 0, 3, 2);
    bank.addPlan("A2", 1, 10, 9, 9, 9); // another class: never read
    for (int sort : {10, 20, 30})
        for (int type = 1; type <= 3; ++type) addCategory(bank, sort * 100 + type * 10, sort, type, 5);

    Queries q(bank);
    Paper::emptyPaper(q.note);
    // The draw takes every type-1 question across the plan rows in stored order, then every type
    // 2, then every type 3: 3 + 6 + 3 = 12.
    QCOMPARE(Paper::DrawPaper(q.sort, q.subject, "C1", 1), 12);
    // The marker row goes in after the 12 questions as noteId 13, with subid 5000 and an empty
    // answer.
    Paper::addMarkerAndReset(q.note);
    const QVector<Row> rows = paper(bank);
    QCOMPARE(rows.size(), 13);
    const QVector<QPair<int, int>> expected = {{30, 1}, {30, 1}, {10, 1}, {30, 2}, {10, 2}, {10, 2}, {20, 2},
                                               {20, 2}, {20, 2}, {10, 3}, {20, 3}, {20, 3}};
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(rows[i].noteId, i + 1);
        QCOMPARE(rows[i].sortid, expected[i].first);
        QCOMPARE(rows[i].subtype, expected[i].second);
        QCOMPARE(rows[i].da, QString(""));
    }
    QCOMPARE(rows.last().noteId, 13);
    QCOMPARE(rows.last().subid, 5000);
    QCOMPARE(rows.last().da, QString(""));
    QSet<int> distinct;
    for (const Row& r : rows) distinct.insert(r.subid);
    // 13 distinct subids, the marker included, so no question was drawn twice.
    QCOMPARE(distinct.size(), 13); // no question twice
}

void PaperTest::shortCategoriesAndLimitZeroMoveLaterQuestionsUp() {
    TestBank bank;
    // Category 1 asks for 4 true/false questions but only 2 exist; category 2 asks for none, so
    // none of its 5 are drawn. That gives 2 + 3 = 5 in all, and the single-choice questions close
    // up to noteIds 3–5.
    bank.addPlan("D", 1, 1, 4, 0, 0); // only 2 true/false questions exist
    bank.addPlan("D", 1, 2, 0, 3, 0); // true/false count 0: "limit 0"
    addCategory(bank, 100, 1, 1, 2);
    addCategory(bank, 200, 2, 1, 5);
    addCategory(bank, 300, 2, 2, 5);
    Queries q(bank);
    Paper::emptyPaper(q.note);
    QCOMPARE(Paper::DrawPaper(q.sort, q.subject, "D", 1), 5);
    Paper::addMarkerAndReset(q.note);
    const QVector<Row> rows = paper(bank);
    QCOMPARE(rows.size(), 6);
    QCOMPARE(rows[0].sortid, 1);
    QCOMPARE(rows[1].sortid, 1);
    for (int i = 2; i < 5; ++i) {
        QCOMPARE(rows[i].noteId, i + 1);
        QCOMPARE(rows[i].sortid, 2);
        QCOMPARE(rows[i].subtype, 2); // category 2 gave no true/false question
    }
    QCOMPARE(rows[5].noteId, 6);
    QCOMPARE(rows[5].subid, 5000);

    // an empty plan gives a paper of just the marker
    Paper::emptyPaper(q.note);
    // A class with no plan rows draws nothing and returns 0.
    QCOMPARE(Paper::DrawPaper(q.sort, q.subject, "A1", 1), 0);
}

void PaperTest::drawIsRandomWithinCategoryAndSkipsRareErrors() {
    TestBank bank;
    // Five single-choice questions are drawn from category 11, where only ids 1–30 are drawable
    // and 101–130 carry errorTimes 5000.
    bank.addPlan("C1", 3, 11, 0, 5, 0);
    addCategory(bank, 1, 11, 2, 30);
    addCategory(bank, 101, 11, 2, 30, 5000); // exactly 5000: not drawable
    Queries q(bank);
    QSet<QString> papers;
    for (int draw = 0; draw < 8; ++draw) {
        Paper::emptyPaper(q.note);
        QCOMPARE(Paper::DrawPaper(q.sort, q.subject, "C1", 3), 5);
        QStringList ids;
        for (const Row& r : paper(bank)) {
            QVERIFY2(r.subid <= 30, "a question with errorTimes 5000 was drawn");
            ids << QString::number(r.subid);
        }
        papers.insert(ids.join(','));
    }
    // Eight draws of 5 from 30 must give at least two different papers.
    QVERIFY2(papers.size() > 1, "eight draws of 5 from 30 all gave the same paper");
}

// Fault: a plan adding up to more than the paper holds was cut to the paper's length, so the
// paper lost its make-up (all true/false, few single choice) without a word.
void PaperTest::startRefusesAShortPaperAndAnOverLongPlan() {
    TestBank bank;
    bank.addPlan("D", 1, 1, 30, 0, 0);
    bank.addPlan("D", 1, 2, 0, 20, 0); // 50 planned
    addCategory(bank, 1, 1, 1, 30);
    addCategory(bank, 101, 2, 2, 10); // 40 in all where 50 are needed
    Queries q(bank);
    Paper::emptyPaper(q.note);
    // A plan of 50 with only 40 questions available returns 40 and keeps no notes rows; a paper is
    // only kept when the result equals the wanted length.
    QCOMPARE(Paper::startExamPaper(q.sort, q.subject, q.note, "D", 1, 50), 40);
    QCOMPARE(paper(bank).size(), 0); // nothing kept, not even the marker

    addCategory(bank, 201, 2, 2, 30); // now the plan is met
    QCOMPARE(Paper::startExamPaper(q.sort, q.subject, q.note, "D", 1, 50), 50);
    QVector<Row> rows = paper(bank);
    QCOMPARE(rows.size(), 51);
    QCOMPARE(rows.last().noteId, 51);
    QCOMPARE(rows.last().subid, 5000);
    Query count(&bank.module().UniConn);
    // questionRows counts 50, so the marker is not among the rows it counts.
    QCOMPARE(Paper::questionRows(count, 50), 50);

    // 60 planned for a paper of 50: a bank error, no paper at all
    bank.exec("UPDATE ratio SET xzt=30 WHERE sortId=2");
    Paper::emptyPaper(q.note);
    QCOMPARE(Paper::startExamPaper(q.sort, q.subject, q.note, "D", 1, 50), 60);
    QCOMPARE(paper(bank).size(), 0);

    // a practice set longer than its paper is still cut to the paper's length
    QCOMPARE(ExamFixture::loadPaper(bank, 60, {}, 3), 60);
    Paper::emptyPaper(q.note);
    // A practice set returns its full length of 60 but keeps only 50 rows plus the marker; the
    // 50th row holds subid 2050.
    QCOMPARE(Paper::startSetPaper(q.subject, q.note, 3, 50), 60);
    rows = paper(bank);
    QCOMPARE(rows.size(), 51);
    QCOMPARE(rows.last().subid, 5000);
    QCOMPARE(rows[49].subid, 2050);
}

void PaperTest::startIsOneTransaction() {
    TestBank bank;
    bank.addPlan("D", 3, 1, 50, 0, 0);
    addCategory(bank, 1, 1, 1, 50);
    // the marker row fails: the questions drawn before it must not stay
    bank.exec("CREATE TRIGGER no_marker BEFORE INSERT ON notes WHEN NEW.subid=5000 BEGIN SELECT RAISE(ABORT, 'marker refused'); END");
    Queries q(bank);
    Paper::emptyPaper(q.note);
    QVERIFY_THROWS_EXCEPTION(DbError, Paper::startExamPaper(q.sort, q.subject, q.note, "D", 3, 50));
    QCOMPARE(paper(bank).size(), 0);
    bank.exec("DROP TRIGGER no_marker");
    // A clean start right after the failure shows that the failed start left no transaction open.
    QCOMPARE(Paper::startExamPaper(q.sort, q.subject, q.note, "D", 3, 50), 50); // no transaction left open
}

void PaperTest::oldAnswersNeverSurviveANewPaper() {
    TestBank bank;
    QCOMPARE(ExamFixture::loadPaper(bank, 50), 50);
    ExamFixture::setAnswers(bank, 1, 50, "A");
    Queries q(bank);
    Paper::emptyPaper(q.note);
    // Answers from the earlier paper are reset to empty text, never kept and never left NULL.
    QCOMPARE(Paper::startSetPaper(q.subject, q.note, 1, 50), 50);
    for (const Row& r : paper(bank)) QCOMPARE(r.da, QString(""));
    QCOMPARE(bank.value("SELECT count(*) AS v FROM notes WHERE da IS NULL").toInt(), 0);
}

// Score is right·100/questions, so 50-question papers double the count. A score of 90 passes,
// while 89 and 88 fail.
void PaperTest::countsAndScore_data() {
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("score");
    QTest::addColumn<bool>("passes");
    QTest::newRow("100: 92 right, 5 wrong, 3 open") << 100 << 92 << 5 << 92 << true;
    QTest::newRow("100: 89 right") << 100 << 89 << 11 << 89 << false;
    QTest::newRow("50: 45 right") << 50 << 45 << 2 << 90 << true;
    QTest::newRow("50: 44 right") << 50 << 44 << 6 << 88 << false;
    QTest::newRow("50: none answered") << 50 << 0 << 0 << 0 << false;
}

void PaperTest::countsAndScore() {
    QFETCH(int, questions);
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(int, score);
    QFETCH(bool, passes);
    TestBank bank;
    // A score of 0 from a paper with nothing answered still goes through the same comparison and
    // fails.
    ExamFixture::loadPaper(bank, questions); // every key is "A"
    ExamFixture::setAnswers(bank, 1, right, "A");
    ExamFixture::setAnswers(bank, right + 1, wrong, "B");
    Query q(&bank.module().UniConn);
    const Paper::Counts c = Paper::count(q);
    QCOMPARE(c.right, right);
    QCOMPARE(c.wrong, wrong);
    QCOMPARE(c.unanswered, questions - right - wrong);
    QCOMPARE(Paper::score(c.right, questions), score);
    QCOMPARE(Paper::score(c.right, questions) >= Paper::kPassMark, passes);
}

void PaperTest::marksOnlyAnsweredWrongQuestions() {
    TestBank bank;
    ExamFixture::loadPaper(bank, 50);
    // With every key "A", only 3 and 17 are answered wrong; 20 is right and 21–50 are blank, so
    // markWrongQuestions flags 2 questions.
    ExamFixture::setAnswers(bank, 3, 1, "B");  // wrong
    ExamFixture::setAnswers(bank, 17, 1, "C"); // wrong
    ExamFixture::setAnswers(bank, 20, 1, "A"); // right; 21 … 50 unanswered
    Query a(&bank.module().UniConn), b(&bank.module().UniConn);
    QCOMPARE(Paper::markWrongQuestions(a, b), 2);
    Query marked(&bank.module().UniConn);
    marked.setSql({"SELECT subid FROM subject WHERE errorSign=1 ORDER BY subid"});
    marked.Open();
    QCOMPARE(marked.RecordCount(), 2);
    QCOMPARE(marked.integer("subid"), 3);
    marked.Next();
    QCOMPARE(marked.integer("subid"), 17);
}

// Banks made elsewhere keep subid as an ordinary column, which holds whatever was put there.
// A wrong answer marks the question its paper row came from, never a neighbour, and a paper
// row without a question marks nothing.
void PaperTest::marksTheQuestionThePaperCameFrom_data() {
    QTest::addColumn<QVariant>("subid");
    QTest::addColumn<int>("marked");
    QTest::newRow("fraction") << QVariant(3.5) << 1;
    QTest::newRow("beyond 32 bits") << QVariant(qlonglong(3000001001)) << 1;
    QTest::newRow("text") << QVariant(QStringLiteral("q7")) << 1;
    QTest::newRow("none") << QVariant() << 0;
}

void PaperTest::marksTheQuestionThePaperCameFrom() {
    QFETCH(QVariant, subid);
    QFETCH(int, marked);
    TestBank bank;
    // After this call subid stops being a rowid alias and holds whatever value is inserted,
    // whether fraction, large integer or text.
    bank.keepSubidApartFromRowid();
    // Neighbours 0, 3, 4 and 7 are values a converted subid could land on. Only the subject row
    // whose subid equals the paper row's subid exactly may be flagged.
    for (const int neighbour : {0, 3, 4, 7})
        bank.exec("INSERT INTO subject (subid, subtype, answer) VALUES (?, 2, 'A')", {neighbour});
    if (!subid.isNull()) bank.exec("INSERT INTO subject (subid, subtype, answer) VALUES (?, 2, 'A')", {subid});
    bank.exec("INSERT INTO notes (noteId, subid, subtype, answer, da) VALUES (1, ?, 2, 'A', 'B')", {subid});
    // The marker row has an empty answer, so it is never counted as wrong.
    bank.exec("INSERT INTO notes (noteId, subid, answer, da) VALUES (2, 5000, '1', '')");
    Query a(&bank.module().UniConn), b(&bank.module().UniConn);
    QCOMPARE(Paper::markWrongQuestions(a, b), marked);
    QCOMPARE(bank.value("SELECT count(*) AS v FROM subject WHERE errorSign=1").toInt(), marked);
    // In the "none" row the paper row has a null subid and no subject row matches it, so nothing
    // is flagged.
    if (marked) QCOMPARE(bank.value("SELECT errorSign AS v FROM subject WHERE subid=?", {subid}).toInt(), 1);
}

void PaperTest::lengthAndThresholdByClassAndSubject_data() {
    QTest::addColumn<bool>("subjectOne");
    QTest::addColumn<QString>("classCode");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("threshold");
    QTest::newRow("subject one C1") << true << "C1" << 100 << 11;
    QTest::newRow("subject one A1") << true << "A1" << 100 << 11;
    QTest::newRow("subject one D") << true << "D" << 50 << 6;
    // Subject one papers hold 100 questions, except class D at 50, and subject four papers hold
    // 50. The fail threshold is 11 for 100 questions and 6 for 50.
    QTest::newRow("subject four C1") << false << "C1" << 50 << 6;
}

void PaperTest::lengthAndThresholdByClassAndSubject() {
    QFETCH(bool, subjectOne);
    QFETCH(QString, classCode);
    QFETCH(int, length);
    QFETCH(int, threshold);
    QCOMPARE(Paper::questionCount(subjectOne, classCode), length);
    QCOMPARE(Paper::failThreshold(length), threshold);
}

QTEST_MAIN(PaperTest)
#include "test_paper.moc"
