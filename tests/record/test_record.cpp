// The learner's record: tables made on the first write, answers counted once a session, the
// mistakes book and its retirement, accuracy per category, history, favourites and clearing.
#include "TestBank.h"

#include "data/Query.h"
#include "record/LearnerRecord.h"

#include <QTest>

namespace {
using Step = QPair<qint64, bool>; // (session, right)

// Counts how many of the four record tables exist in sqlite_master: 0 before any write, 4 after
// the first one.
int tableCount(TestBank& bank) {
    return bank.value(QStringLiteral("SELECT count(*) AS v FROM sqlite_master WHERE type = 'table' AND name IN"
                                     " ('learnExam', 'learnAnswer', 'mistakeBook', 'favourite')"))
        .toInt();
}
} // namespace

// The registration lets a list of (session, right) pairs serve as a QTest data column.
Q_DECLARE_METATYPE(QList<Step>)

class RecordTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tablesAreMadeOnTheFirstWrite();
    void oneSessionCountsItsLastAnswer();
    void aQuestionTheBankLostIsSkipped();
    void mistakesBook_data();
    void mistakesBook();
    void accuracyIsPerCategoryOverRecentAnswers();
    void historyNewestFirstAndClearKeepsFavourites();
    void planCellsFollowThePlan();

private:
    // The place defaults to MockExam; only oneSessionCountsItsLastAnswer passes another place.
    void answer(qint64 session, int subid, bool right, Record::Place place = Record::Place::MockExam);
    std::unique_ptr<TestBank> bank_;
};

// Every test gets a new bank. The tests use ids 1-10 in category 1, 101-110 in category 2, and
// 201-210 in category 11, which is given examType 2. Plan C1 has two rows for subject 1.
void RecordTest::init() {
    bank_ = std::make_unique<TestBank>();
    bank_->addSort(1, QStringLiteral("道路交通安全法律、法规和规章"));
    bank_->addSort(2, QStringLiteral("道路交通信号及其含义"));
    bank_->addSort(11, QStringLiteral("安全行车常识"));
    bank_->addPlan(QStringLiteral("C1"), 1, 1, 40, 30, 0);
    bank_->addPlan(QStringLiteral("C1"), 1, 2, 0, 30, 0);
    TestQuestion q;
    q.sort = 1;
    bank_->addQuestions(1, 10, q);
    q.sort = 2;
    bank_->addQuestions(101, 10, q);
    q.sort = 11;
    q.examType = 2;
    bank_->addQuestions(201, 10, q);
}

void RecordTest::cleanup() { bank_.reset(); }

void RecordTest::answer(qint64 session, int subid, bool right, Record::Place place) {
    Record::Answer a;
    a.session = session;
    a.subid = subid;
    a.right = right;
    a.place = place;
    Record::recordAnswer(bank_->module().UniConn, a);
}

// Before any write there are no tables; the first recordAnswer makes all four.
void RecordTest::tablesAreMadeOnTheFirstWrite() {
    QCOMPARE(tableCount(*bank_), 0);
    answer(1, 1, true);
    QCOMPARE(tableCount(*bank_), 4);
    // A second session for the same question adds a row, so the count becomes 2.
    answer(2, 1, true); // and a bank that has them keeps them
    QCOMPARE(bank_->value(QStringLiteral("SELECT count(*) AS v FROM learnAnswer")).toInt(), 2);
}

void RecordTest::oneSessionCountsItsLastAnswer() {
    // The same session and question twice leave one row, holding the later answer's right flag and
    // place. The sortid of 1 comes from the bank, since question 3 is in category 1.
    answer(7, 3, false);
    answer(7, 3, true, Record::Place::Sequential);
    QCOMPARE(bank_->value(QStringLiteral("SELECT count(*) AS v FROM learnAnswer")).toInt(), 1);
    QCOMPARE(bank_->value(QStringLiteral("SELECT isRight AS v FROM learnAnswer")).toInt(), 1);
    QCOMPARE(bank_->value(QStringLiteral("SELECT place AS v FROM learnAnswer")).toInt(), int(Record::Place::Sequential));
    QCOMPARE(bank_->value(QStringLiteral("SELECT sortid AS v FROM learnAnswer")).toInt(), 1);
    QVERIFY(Record::newSession() != Record::newSession());
}

void RecordTest::aQuestionTheBankLostIsSkipped() {
    // Id 999 is not in the bank, so nothing is written and the mistakes book stays empty.
    answer(1, 999, false);
    QCOMPARE(bank_->value(QStringLiteral("SELECT count(*) AS v FROM learnAnswer")).toInt(), 0);
    QVERIFY(Record::mistakes(bank_->module().UniConn).isEmpty());
}

void RecordTest::mistakesBook_data() {
    QTest::addColumn<QList<Step>>("steps");
    // The count is of right answers in later sessions since the last wrong one. In the last row
    // the right answer falls in session 2, which also had a wrong answer, so the count stays 0.
    QTest::addColumn<int>("rightInARow"); // -1: not in the book
    QTest::newRow("a wrong answer puts it in") << QList<Step>{{1, false}} << 0;
    QTest::newRow("a right answer alone does not") << QList<Step>{{1, true}} << -1;
    QTest::newRow("three right in a row take it out")
        << QList<Step>{{1, false}, {2, true}, {3, true}, {4, true}} << -1;
    QTest::newRow("two right in a row show the count") << QList<Step>{{1, false}, {2, true}, {3, true}} << 2;
    QTest::newRow("a wrong answer starts the count again")
        << QList<Step>{{1, false}, {2, true}, {3, true}, {4, false}, {5, true}} << 1;
    QTest::newRow("right twice in one session counts once")
        << QList<Step>{{1, false}, {2, true}, {2, true}, {3, true}} << 2;
    QTest::newRow("put right in the session it went wrong does not count")
        << QList<Step>{{1, false}, {2, false}, {2, true}} << 0;
}

void RecordTest::mistakesBook() {
    QFETCH(QList<Step>, steps);
    QFETCH(int, rightInARow);
    for (const Step& s : steps) answer(s.first, 5, s.second);
    // Question 6 is answered wrong in session 100, after every step, so it must stay in the book
    // in every row.
    answer(100, 6, false); // another question stays in whatever happens to the first
    const QVector<Record::Mistake> book = Record::mistakes(bank_->module().UniConn);
    int found = -1;
    for (const Record::Mistake& m : book)
        if (m.subid == 5) found = m.rightInARow;
    QCOMPARE(found, rightInARow);
    QVERIFY(std::any_of(book.begin(), book.end(), [](const Record::Mistake& m) { return m.subid == 6; }));
}

void RecordTest::accuracyIsPerCategoryOverRecentAnswers() {
    // Category 1: 8 of 10 right; category 2: 3 of 10 right; 科目四 answers stay out of 科目一.
    for (int i = 0; i < 10; ++i) answer(1, 1 + i, i < 8);
    for (int i = 0; i < 10; ++i) answer(1, 101 + i, i < 3);
    for (int i = 0; i < 10; ++i) answer(1, 201 + i, false);
    const QVector<Record::Accuracy> all = Record::categoryAccuracy(bank_->module().UniConn, 1);
    QCOMPARE(all.size(), 2);
    // Entries are ordered by accuracy: 3 of 10 right comes before 8 of 10 right.
    QCOMPARE(all[0].sortId, 2); // weakest first
    QCOMPARE(all[0].name, QStringLiteral("道路交通信号及其含义"));
    QCOMPARE(all[0].right, 3);
    QCOMPARE(all[0].total, 10);
    QCOMPARE(all[1].right, 8);

    // Only the most recent answers count: category 1's last five answers in a new session, all wrong.
    for (int i = 0; i < 5; ++i) answer(2, 1 + i, false);
    // With a limit of 5, only the five newest answers count. All five are category 1's wrong
    // answers from session 2, so category 2 drops out.
    const QVector<Record::Accuracy> recent = Record::categoryAccuracy(bank_->module().UniConn, 1, 5);
    QCOMPARE(recent.size(), 1);
    QCOMPARE(recent[0].sortId, 1);
    QCOMPARE(recent[0].right, 0);
    QCOMPARE(recent[0].total, 5);
}

void RecordTest::historyNewestFirstAndClearKeepsFavourites() {
    Connection& c = bank_->module().UniConn;
    Record::Exam first;
    // The second exam is an hour after the first, so history lists 92 before 84, and a limit of 1
    // returns one exam.
    first.at = QDateTime::currentDateTime().addDays(-1);
    first.licId = QStringLiteral("C1");
    first.score = 84;
    Record::Exam second = first;
    second.at = first.at.addSecs(3600);
    second.score = 92;
    second.passed = true;
    second.subject = 2;
    second.setNo = 3;
    Record::recordExam(c, first);
    Record::recordExam(c, second);
    const QVector<Record::Exam> h = Record::history(c);
    QCOMPARE(h.size(), 2);
    QCOMPARE(h[0].score, 92);
    QVERIFY(h[0].passed && !h[0].mockExam() && h[0].subject == 2 && h[0].setNo == 3);
    QCOMPARE(h[1].score, 84);
    QCOMPARE(Record::history(c, 1).size(), 1);

    Record::setFavourite(c, 4, true);
    Record::setFavourite(c, 4, true); // starring twice keeps one star
    // Question 2 is starred and then unstarred, so only question 4 remains.
    Record::setFavourite(c, 2, true);
    Record::setFavourite(c, 2, false);
    QCOMPARE(Record::favourites(c), QVector<int>{4});
    // A wrong answer is recorded so the mistakes book has something for clear to remove.
    answer(1, 5, false);

    // Clearing empties history, the mistakes book and accuracy, while favourites survive.
    Record::clear(c);
    QVERIFY(Record::history(c).isEmpty());
    QVERIFY(Record::mistakes(c).isEmpty());
    QVERIFY(Record::categoryAccuracy(c, 1).isEmpty());
    QVERIFY(Record::isFavourite(c, 4));
}

void RecordTest::planCellsFollowThePlan() {
    // Two plan rows give three cells. The checks fix the first cell at sort 1, type 1, 40 and the
    // last at sort 2, type 2, 30.
    const QVector<PassEstimate::Cell> cells = Record::planCells(bank_->module().UniConn, QStringLiteral("C1"), 1);
    QCOMPARE(cells.size(), 3);
    QCOMPARE(cells[0].sortId, 1);
    QCOMPARE(cells[0].type, 1);
    QCOMPARE(cells[0].count, 40);
    QCOMPARE(cells[2].sortId, 2);
    QCOMPARE(cells[2].type, 2);
    QCOMPARE(cells[2].count, 30);
    // With no answers there is no estimate.
    QVERIFY(!Record::passChance(bank_->module().UniConn, QStringLiteral("C1"), 1).enoughData);
}

QTEST_MAIN(RecordTest)
#include "test_record.moc"
