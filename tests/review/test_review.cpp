// The error-prone list and the mock-exam wrong-question records.
#include "TestBank.h"

#include "app/F_main.h"
#include "review/F_odct.h"
#include "review/F_ycst.h"
#include "view/AnimationView.h"
#include "view/WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {
// Title labels read "N、text", and section() with start 1 and the default end keeps everything
// after the first 、, so "1、题目11" gives "题目11" and the position number drops out of the comparison.
QString decodedTitleOf(const QLabel* title) { return title->text().section(QStringLiteral("、"), 1); }

// Questions of subject one (ids 1…n1) and subject four (ids 10001…), error counts descending by id.
void fillSubjects(TestBank& bank, int n1, int n4) {
    // Subject one gets examType 1 in category 1 from id 1, and subject four gets examType 2 in
    // category 11 from id 10001, so the two id ranges never meet for any n1 below 10001.
    TestQuestion one;
    one.examType = 1;
    one.sort = 1;
    bank.addQuestions(1, n1, one);
    TestQuestion four;
    four.examType = 2;
    four.sort = 11;
    bank.addQuestions(10001, n4, four);
    // Lower ids get higher counts: id 1 gets 99999, id 5 gets 99995 and id 10001 gets 89999. A
    // list ranked by errorTimes descending therefore comes out in id order, and the expected
    // titles can be written from the ids.
    bank.exec(QStringLiteral("UPDATE subject SET errorTimes = 100000 - subid"));
}
} // namespace

// Each test builds its own bank, fills it and creates the window. The global Km1ErrorCount and
// Km3ErrorCount are set before each Todct is created.
class ReviewTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test, so no window in these tests renders animations.
    void initTestCase() { AnimationView::setRenderingEnabled(false); }
    void errorProneListIsCappedAt500();
    void errorProneListRanksByErrorTimesAndKeepsZeroes();
    void switchingSubjectRestartsAtTheFirstQuestion();
    void gotoRejectsEmptyAndOutOfRangeNumbers_data();
    void gotoRejectsEmptyAndOutOfRangeNumbers();
    void recordsEnableTheSubjectsThatHaveMarks_data();
    void recordsEnableTheSubjectsThatHaveMarks();
    void recordsListEachMarkedQuestionOnce();
    void clearingAsksAndRemovesEveryMark();
    void emptyListsSaySo();
};

// With 1200 subject-one questions the list stops at 500. Going to 500 is accepted and disables
// next and end. Going to 501 is refused with a message, and the shown position stays at 500.
void ReviewTest::errorProneListIsCappedAt500() {
    TestBank bank;
    fillSubjects(bank, 1200, 3);
    MessageRecorder messages;
    std::unique_ptr<Tycst> w(createWindow<Tycst>());
    QVERIFY(w->rdbKm1->isChecked());
    QCOMPARE(w->lbl1->text(), QStringLiteral("共【500】题"));
    QCOMPARE(w->lbl2->text(), QStringLiteral("第【1】题"));
    w->Edit2->setText(QStringLiteral("500"));
    w->btnGotoClick();
    QCOMPARE(w->lbl2->text(), QStringLiteral("第【500】题"));
    QVERIFY(messages.texts.isEmpty());
    QVERIFY(!w->btnNext->isEnabled() && !w->btnEnd->isEnabled());
    w->Edit2->setText(QStringLiteral("501"));
    w->btnGotoClick();
    QCOMPARE(messages.last(), QStringLiteral("超出范围！"));
    QCOMPARE(w->lbl2->text(), QStringLiteral("第【500】题"));
}

// Ids 1-10 drop to zero, so id 11 now has the highest count (99989) and opens the list. The ten
// zero-count questions are still listed, at the end, making 80 in all.
void ReviewTest::errorProneListRanksByErrorTimesAndKeepsZeroes() {
    TestBank bank;
    fillSubjects(bank, 80, 0);
    bank.exec(QStringLiteral("UPDATE subject SET errorTimes = 0 WHERE subid <= 10"));
    std::unique_ptr<Tycst> w(createWindow<Tycst>());
    QCOMPARE(w->lbl1->text(), QStringLiteral("共【80】题"));
    QCOMPARE(w->lblTitle->text(), QStringLiteral("1、题目11")); // highest error count first
    w->btnEndClick();
    QCOMPARE(w->q_subject.integer(QStringLiteral("errorTimes")), 0);
    QVERIFY(w->lblTitle->text().startsWith(QStringLiteral("80、")));
}

// The test moves to position 3 and then switches subject. The new list starts again at its first
// question, with first and prior disabled. Switching back also starts at question 1.
void ReviewTest::switchingSubjectRestartsAtTheFirstQuestion() {
    TestBank bank;
    fillSubjects(bank, 5, 4);
    std::unique_ptr<Tycst> w(createWindow<Tycst>());
    w->btnNextClick();
    w->btnNextClick();
    QCOMPARE(w->lbl2->text(), QStringLiteral("第【3】题"));
    w->rdbKm3->setChecked(true);
    QCOMPARE(w->lbl1->text(), QStringLiteral("共【4】题"));
    QCOMPARE(w->lbl2->text(), QStringLiteral("第【1】题"));
    QCOMPARE(decodedTitleOf(w->lblTitle), QStringLiteral("题目10001"));
    QVERIFY(!w->btnFirst->isEnabled() && !w->btnPrior->isEnabled() && w->btnNext->isEnabled());
    w->rdbKm1->setChecked(true);
    QCOMPARE(decodedTitleOf(w->lblTitle), QStringLiteral("题目1"));
}

// "-1" gets the not-a-number message rather than the range one. The 20-digit number is too big for
// an int, but it is still reported as out of range rather than as not a number.
void ReviewTest::gotoRejectsEmptyAndOutOfRangeNumbers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << QStringLiteral("请先输入要跳转的题号！");
    QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("超出范围！");
    QTest::newRow("above count") << QStringLiteral("6") << QStringLiteral("超出范围！");
    QTest::newRow("overflows int") << QStringLiteral("99999999999999999999") << QStringLiteral("超出范围！");
    QTest::newRow("not a number") << QStringLiteral("-1") << QStringLiteral("只能输入数字");
}

// Next moves the window to position 2 before the bad input. Every rejected input must leave it
// there.
void ReviewTest::gotoRejectsEmptyAndOutOfRangeNumbers() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TestBank bank;
    fillSubjects(bank, 5, 0);
    MessageRecorder messages;
    std::unique_ptr<Tycst> w(createWindow<Tycst>());
    w->btnNextClick();
    w->Edit2->setText(typed);
    w->btnGotoClick();
    QCOMPARE(messages.last(), message);
    QCOMPARE(w->position(), 2);
}

// Each radio button is enabled only when its global count is above zero. When the subject-one
// count is zero, subject four is chosen. The last row shows this holds even when subject four is
// disabled too.
void ReviewTest::recordsEnableTheSubjectsThatHaveMarks_data() {
    QTest::addColumn<int>("km1");
    QTest::addColumn<int>("km3");
    QTest::addColumn<bool>("firstEnabled");
    QTest::addColumn<bool>("fourEnabled");
    QTest::addColumn<bool>("fourChosen");
    QTest::newRow("both") << 2 << 1 << true << true << false;
    QTest::newRow("subject four only") << 0 << 1 << false << true << true;
    QTest::newRow("neither type counted") << 0 << 0 << false << false << true;
}

// Marks sit on ids 1 and 2 of subject one and on 10003 of subject four. The chosen subject's list
// therefore shows 2 or 1 questions, starting at 题目1 or 题目10003.
void ReviewTest::recordsEnableTheSubjectsThatHaveMarks() {
    QFETCH(int, km1);
    QFETCH(int, km3);
    QFETCH(bool, firstEnabled);
    QFETCH(bool, fourEnabled);
    QFETCH(bool, fourChosen);
    TestBank bank;
    fillSubjects(bank, 3, 3);
    bank.exec(QStringLiteral("UPDATE subject SET errorSign = 1 WHERE subid IN (1, 2, 10003)"));
    Km1ErrorCount = km1;
    Km3ErrorCount = km3;
    std::unique_ptr<Todct> w(createWindow<Todct>());
    QCOMPARE(w->rdbKm1->isEnabled(), firstEnabled);
    QCOMPARE(w->rdbKm3->isEnabled(), fourEnabled);
    QCOMPARE(w->rdbKm3->isChecked(), fourChosen);
    QCOMPARE(w->lbl1->text(), fourChosen ? QStringLiteral("共【1】题") : QStringLiteral("共【2】题"));
    QCOMPARE(decodedTitleOf(w->lblTitle), fourChosen ? QStringLiteral("题目10003") : QStringLiteral("题目1"));
}

// Setting errorSign again on id 2 changes nothing, so the list still holds two questions, 2 and 4,
// in id order.
void ReviewTest::recordsListEachMarkedQuestionOnce() {
    TestBank bank;
    fillSubjects(bank, 4, 0);
    bank.exec(QStringLiteral("UPDATE subject SET errorSign = 1 WHERE subid IN (2, 4)"));
    bank.exec(QStringLiteral("UPDATE subject SET errorSign = 1 WHERE subid = 2")); // marked again
    Km1ErrorCount = 2;
    Km3ErrorCount = 0;
    std::unique_ptr<Todct> w(createWindow<Todct>());
    QCOMPARE(w->lbl1->text(), QStringLiteral("共【2】题"));
    QCOMPARE(decodedTitleOf(w->lblTitle), QStringLiteral("题目2"));
    w->btnNextClick();
    QCOMPARE(decodedTitleOf(w->lblTitle), QStringLiteral("题目4"));
}

// Clearing asks first. A "no" answer keeps both marks and leaves the window open. A "yes" answer
// removes every mark, reports that no wrong questions remain and closes the window. After that,
// the main menu's record button refuses to open an empty list.
void ReviewTest::clearingAsksAndRemovesEveryMark() {
    TestBank bank;
    fillSubjects(bank, 3, 3);
    bank.exec(QStringLiteral("UPDATE subject SET errorSign = 1 WHERE subid IN (1, 10002)"));
    Km1ErrorCount = 1;
    Km3ErrorCount = 1;
    MessageRecorder messages(/*answerYes*/ false);
    QPointer<Todct> w = createWindow<Todct>();
    w->show();
    w->BitBtn1Click();
    // Declining must produce exactly this one question and no second message.
    QCOMPARE(messages.texts, QStringList{QStringLiteral("你确定要清除所有错题标志吗?")});
    QCOMPARE(bank.value(QStringLiteral("SELECT count(*) AS v FROM subject WHERE errorSign > 0")).toInt(), 2);
    QVERIFY(w->isVisible() && w->isEnabled());

    messages.answerYes = true;
    w->BitBtn1Click();
    QCOMPARE(messages.last(), QStringLiteral("己经没有做错的试题，按【确定】返回主界面"));
    QCOMPARE(bank.value(QStringLiteral("SELECT count(*) AS v FROM subject WHERE errorSign > 0")).toInt(), 0);
    // A QPointer turns null only once the window object is destroyed. That happens after the click
    // returns, so QTRY keeps the event loop running until it does.
    QTRY_VERIFY(w.isNull()); // closed and destroyed

    // A bank with no marks left makes the menu report that there are none, and no Todct is
    // created.
    Tmain menu;
    menu.imageRecordClick();
    QCOMPARE(messages.last(), QStringLiteral("您还没有模拟考试的错题！"));
    QVERIFY(newest<Todct>().isNull());
}

// A mark on a question whose examType is 3 is counted by neither global and is listed by neither
// subject. The window then shows zero questions, a placeholder title, an empty goto box and four
// disabled navigation buttons.
void ReviewTest::emptyListsSaySo() {
    TestBank bank;
    fillSubjects(bank, 3, 0);
    // marks outside both subjects: neither choice counted, subject four chosen, nothing listed
    bank.exec(QStringLiteral("UPDATE subject SET errorSign = 1, examType = 3 WHERE subid = 1"));
    Km1ErrorCount = 0;
    Km3ErrorCount = 0;
    std::unique_ptr<Todct> w(createWindow<Todct>());
    QCOMPARE(w->lbl1->text(), QStringLiteral("共【0】题"));
    QCOMPARE(w->lbl3->text(), QString()); // not the placeholder type
    QCOMPARE(w->lblTitle->text(), QStringLiteral("没有可查看的试题。"));
    QCOMPARE(w->Edit2->text(), QString());
    for (QPushButton* b : {w->btnFirst, w->btnPrior, w->btnNext, w->btnEnd}) QVERIFY(!b->isEnabled());

    // a list that empties after a question was shown keeps that question on screen
    std::unique_ptr<Tycst> y(createWindow<Tycst>());
    // The Tycst window opens on subject one, which has three questions. Subject four has none, so
    // switching to it empties the list while the title and type from the last shown question stay.
    const QString shown = y->lblTitle->text();
    y->rdbKm3->setChecked(true);
    QCOMPARE(y->lbl1->text(), QStringLiteral("共【0】题"));
    QCOMPARE(y->lblTitle->text(), shown);
    QVERIFY(!y->lbl3->text().isEmpty());
}

QTEST_MAIN(ReviewTest)
#include "test_review.moc"
