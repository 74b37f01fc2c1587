// Sequential practice: answers recorded in Exercise, the recorded answer shown again,
// navigation, ending the practice, the summary and the review of the wrong answers.
#include "TestBank.h"

#include "data/Query.h"
#include "practice/F_Lxzj.h"
#include "practice/F_SxlxCkct.h"
#include "practice/F_sxlx.h"
#include "practice/F_sxlxst.h"
#include "view/AnimationView.h"
#include "view/F_fdck.h"
#include "view/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
// Category 1: a true/false, a single-choice and two multiple-choice questions, in the bank's
// storage order. Category 2 holds a single question.
std::unique_ptr<TestBank> makeBank() {
    // Category 3 gets no questions here, so a test can open an empty category; two tests add their
    // own questions to it.
    auto bank = std::make_unique<TestBank>();
    bank->addSort(1, QStringLiteral("法规"));
    bank->addSort(2, QStringLiteral("信号"));
    bank->addSort(3, QStringLiteral("空分类"));
    // One TestQuestion is reused for every addQuestion, so each field keeps its last value until
    // it is set again: sort stays 1 until question 50, and question 50 keeps the title of question
    // 40.
    TestQuestion q;
    q.sort = 1;
    // The comma expressions run left to right, so all four fields are set before the next
    // addQuestion.
    q.id = 10, q.type = 1, q.answer = QStringLiteral("A"), q.title = QStringLiteral("判断");
    bank->addQuestion(q);
    q.id = 20, q.type = 2, q.answer = QStringLiteral("C"), q.title = QStringLiteral("单选");
    bank->addQuestion(q);
    q.id = 30, q.type = 3, q.answer = QStringLiteral("ABD"), q.title = QStringLiteral("多选");
    bank->addQuestion(q);
    q.id = 40, q.type = 3, q.answer = QStringLiteral("BC"), q.title = QStringLiteral("多选二");
    bank->addQuestion(q);
    q.id = 50, q.sort = 2, q.type = 2, q.answer = QStringLiteral("B");
    bank->addQuestion(q);
    return bank;
}

// The category id and name are globals that are set before the window is created. The name is the
// same for every sortId, which is why lblSort and the summary show that name whichever category is
// opened.
Tsxlxst* openSheet(int sortId) {
    PracticeSortId = sortId;
    PracticeSortName = QStringLiteral("法规");
    Tsxlxst* sheet = createWindow<Tsxlxst>();
    // The licence text is set by the test; endingCountsTheAnswers checks that the summary shows
    // the same text.
    sheet->lblLic->setText(QStringLiteral("A2、B2"));
    sheet->show();
    return sheet;
}

// Positions are 1-based: goTo(sheet, 1) is the first question. A failing QCOMPARE here returns
// only from goTo, but the failure is still recorded for the test that called it.
void goTo(Tsxlxst* sheet, int number) {
    sheet->Edit2->setText(QString::number(number));
    sheet->BitBtn2->click();
    QCOMPARE(sheet->q_subject.RecNo(), number);
}

// Index 0 to 3 stands for A to D, the same mapping that endingCountsTheAnswers gets with letter
// minus 'A'.
QPushButton* optionButton(Tsxlxst* s, int i) {
    QPushButton* const b[] = {s->btnOptA, s->btnOptB, s->btnOptC, s->btnOptD};
    return b[i];
}

QCheckBox* box(Tsxlxst* s, int i) {
    QCheckBox* const b[] = {s->chkOptA, s->chkOptB, s->chkOptC, s->chkOptD};
    return b[i];
}

// Letters are gathered in A-D order whatever order the boxes were clicked in. For example, B and D
// ticked gives "BD", the same form the tests expect in Exercise's da column.
QString ticked(Tsxlxst* s) {
    QString letters;
    for (int i = 0; i < 4; ++i)
        if (box(s, i)->isChecked()) letters += QChar('A' + i);
    return letters;
}

// The Exercise rows as "subId:da:info" (info "<null>" when NULL), in storage order.
QStringList exerciseRows(TestBank& bank) {
    // A NULL info and an empty info would both read as empty text, so the null check below is what
    // tells a row made from a box apart from one made by a button.
    Query q(&bank.module().UniConn);
    q.setSql({QStringLiteral("SELECT subId, da, info FROM Exercise")});
    q.Open();
    QStringList rows;
    for (q.First(); !q.Eof(); q.Next())
        rows << QStringLiteral("%1:%2:%3")
                    .arg(q.text("subId"), q.text("da"),
                         q.field("info").isNull() ? QStringLiteral("<null>") : q.text("info"));
    return rows;
}

} // namespace

// Each test builds its own bank and opens its own windows. cleanup closes them all, so newest<> in
// the next test finds only windows that test opened.
class PracticeSheetTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AnimationView::setRenderingEnabled(false); }
    void cleanup() { closeAllWindows(); }
    void opensOnTheFirstQuestionWithAnEmptySheet();
    void questionsComeInStorageOrderNotByType();
    void answerButtonsRecordTheLastAnswer_data();
    void answerButtonsRecordTheLastAnswer();
    void boxesRecordOnlyWhatTheLearnerClicked();
    void returningShowsTheRecordedAnswer();
    void navigationFollowsThePosition_data();
    void navigationFollowsThePosition();
    void jumpMovesOnlyToAValidNumber_data();
    void jumpMovesOnlyToAValidNumber();
    void categoryWithoutQuestionsDoesNotFail();
    void pictureClickEnlargesTheQuestion();
    void endingCountsTheAnswers_data();
    void endingCountsTheAnswers();
    void endingNeedsYes();
    void reviewListsTheWrongAnswers();
    void summaryButtonsLeadOn();
    void longTextsAreNotCut();
};

// Four questions of types 3, 1, 2 and 1 go into the empty category 3. Grouping by type would visit
// 102, 104, 103, 101, but the sheet must visit 101 to 104 in the order they were added.
void PracticeSheetTest::questionsComeInStorageOrderNotByType() {
    // an index on the category once handed the rows back grouped by type
    auto bank = makeBank();
    TestQuestion q;
    q.sort = 3;
    const int types[] = {3, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        q.id = 101 + i;
        q.type = types[i];
        q.answer = q.type == 3 ? QStringLiteral("AB") : QStringLiteral("A");
        bank->addQuestion(q);
    }
    Tsxlxst* sheet = openSheet(3);
    QList<int> order;
    // The click in the increment runs after each read, so the id of each of the four positions is
    // read before the sheet moves on.
    for (int i = 0; i < 4; ++i, sheet->btnNext->click()) order << sheet->q_subject.integer("subid");
    QCOMPARE(order, (QList<int>{101, 102, 103, 104}));
}

void PracticeSheetTest::opensOnTheFirstQuestionWithAnEmptySheet() {
    auto bank = makeBank();
    // A row already in Exercise before the sheet opens must be gone afterwards, so each practice
    // starts from an empty table.
    bank->exec(QStringLiteral("INSERT INTO Exercise (subId, answer, da) VALUES (20, 'C', 'C')"));
    Tsxlxst* sheet = openSheet(1);
    QCOMPARE(exerciseRows(*bank), QStringList{});
    // Category 1 holds four questions; question 50 belongs to category 2 and is not counted.
    QCOMPARE(sheet->lbl1->text(), QStringLiteral("共【 4 】题"));
    QCOMPARE(sheet->lbl2->text(), QStringLiteral("  第【 1 】题"));
    QCOMPARE(sheet->lbl3->text(), QStringLiteral("【判断题】"));
    QCOMPARE(sheet->lblTitle->text(), QStringLiteral("1、判断"));
    QCOMPARE(sheet->lblSort->text(), QStringLiteral("法规"));
    QCOMPARE(sheet->Edit2->text(), QStringLiteral("1"));
    QCOMPARE(CurSubType, 1);
    // A true/false question shows √ and X on the first two buttons and hides buttons C and D and
    // the boxes.
    QCOMPARE(sheet->btnOptA->text(), QStringLiteral("√"));
    QCOMPARE(sheet->btnOptB->text(), QStringLiteral("X"));
    QVERIFY(sheet->btnOptC->isHidden() && sheet->btnOptD->isHidden());
    QVERIFY(sheet->chkOptA->isHidden());
    // Next moves from the true/false question to id 20, the single-choice question, and the labels
    // switch to its type.
    sheet->btnNext->click();
    QCOMPARE(sheet->q_subject.integer("subid"), 20);
    QCOMPARE(sheet->lbl3->text(), QStringLiteral("【单选题】"));
    QCOMPARE(sheet->lblOptc->text(), QStringLiteral("C、选项C"));
}

// Presses are button indices, 0 to 3 for A to D. stored is the expected da in Exercise, and shown
// is the expected lblAnswer. In the last row, C, B, D, B leaves B cleared, so C and D remain and
// the result is "CD".
void PracticeSheetTest::answerButtonsRecordTheLastAnswer_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("√ is stored as A") << 1 << QList<int>{0} << "A" << "√";
    QTest::newRow("X is stored as B") << 1 << QList<int>{1} << "B" << "X";
    QTest::newRow("changed mind on true/false") << 1 << QList<int>{0, 1} << "B" << "X";
    QTest::newRow("single choice, last press stays") << 2 << QList<int>{2, 0} << "A" << "A";
    // On a multiple-choice question each button toggles its letter, and the answer is rebuilt in
    // A-D order, so D, A, B gives "ABD".
    QTest::newRow("multiple: letters in A-D order") << 3 << QList<int>{3, 0, 1} << "ABD" << "ABD";
    QTest::newRow("multiple: B twice checks and unchecks") << 3 << QList<int>{1, 1} << "" << "";
    QTest::newRow("multiple: B twice among others") << 3 << QList<int>{2, 1, 3, 1} << "CD" << "CD";
}

void PracticeSheetTest::answerButtonsRecordTheLastAnswer() {
    QFETCH(int, number);
    QFETCH(QList<int>, presses);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    auto bank = makeBank();
    Tsxlxst* sheet = openSheet(1);
    goTo(sheet, number);
    // The id is read before any press, so the expected row is built from the question the test
    // jumped to.
    const int subId = sheet->q_subject.integer("subid");
    for (int i : presses) optionButton(sheet, i)->click();
    // one row per question, the explanation copied from the bank, the position unchanged
    QCOMPARE(exerciseRows(*bank), QStringList{QStringLiteral("%1:%2:解释").arg(subId).arg(stored)});
    QCOMPARE(sheet->lblAnswer->text(), shown);
    QCOMPARE(sheet->q_subject.RecNo(), number);
    // Only multiple-choice questions show boxes, so the ticked letters are compared only when the
    // type is 3.
    if (CurSubType == 3) QCOMPARE(ticked(sheet), stored);
    // The answer column of the row must hold the question's correct answer as read from the
    // sheet's query.
    QCOMPARE(bank->value(QStringLiteral("SELECT answer AS v FROM Exercise")).toString(),
             sheet->q_subject.text("answer"));
}

void PracticeSheetTest::boxesRecordOnlyWhatTheLearnerClicked() {
    auto bank = makeBank();
    Tsxlxst* sheet = openSheet(1);
    goTo(sheet, 3);
    QVERIFY(sheet->chkOptA->isVisible());
    // boxes ticked by the program record nothing
    sheet->chkOptA->setChecked(true);
    sheet->chkOptA->setChecked(false);
    // Setting checked state in code instead of clicking left Exercise empty.
    QCOMPARE(exerciseRows(*bank), QStringList{});

    // Two box clicks on question 30 give one row, with B and D joined in A-D order.
    sheet->chkOptB->click();
    sheet->chkOptD->click();
    QCOMPARE(sheet->lblAnswer->text(), QStringLiteral("BD"));
    // a row made from a box carries no explanation, and keeps none when a button follows
    QCOMPARE(exerciseRows(*bank), QStringList{QStringLiteral("30:BD:<null>")});
    sheet->btnOptA->click();
    QCOMPARE(exerciseRows(*bank), QStringList{QStringLiteral("30:ABD:<null>")});
    // Unticking all three boxes leaves an empty da, yet the row stays: clearing an answer does not
    // remove it.
    sheet->chkOptA->click();
    sheet->chkOptB->click();
    sheet->chkOptD->click();
    QCOMPARE(exerciseRows(*bank), QStringList{QStringLiteral("30::<null>")});

    // boxes of a question of another type do nothing
    goTo(sheet, 2);
    // Question 2 is single-choice, so calling SaveCheckedAnswer directly adds nothing and the
    // count stays at the one row for question 30.
    sheet->SaveCheckedAnswer(QStringLiteral("A"));
    QCOMPARE(exerciseRows(*bank).size(), 1);
}

void PracticeSheetTest::returningShowsTheRecordedAnswer() {
    auto bank = makeBank();
    Tsxlxst* sheet = openSheet(1);
    // After this point the recorded answers are B on question 1 and B plus D on question 3.
    sheet->btnOptB->click(); // X on the true/false question
    goTo(sheet, 3);
    sheet->btnOptB->click();
    sheet->btnOptD->click();
    sheet->btnNext->click(); // the other multiple-choice question starts clear
    QCOMPARE(ticked(sheet), QString());
    QCOMPARE(sheet->lblAnswer->text(), QString());
    sheet->btnPrior->click();
    QCOMPARE(ticked(sheet), QStringLiteral("BD"));
    QCOMPARE(sheet->lblAnswer->text(), QStringLiteral("BD"));
    sheet->btnPrior->click(); // unanswered single choice: nothing shown, boxes hidden
    QCOMPARE(sheet->lblAnswer->text(), QString());
    QVERIFY(sheet->chkOptB->isHidden());
    // Back on question 1, the stored B is shown again as X.
    sheet->btnFirst->click();
    QCOMPARE(sheet->lblAnswer->text(), QStringLiteral("X"));
    // End moves to the last of the four questions, id 40.
    sheet->btnEnd->click();
    QCOMPARE(sheet->q_subject.integer("subid"), 40);
    // showing answers wrote nothing
    QCOMPARE(exerciseRows(*bank), (QStringList{QStringLiteral("10:B:解释"), QStringLiteral("30:BD:解释")}));
}

void PracticeSheetTest::navigationFollowsThePosition_data() {
    QTest::addColumn<int>("sortId");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("enabled"); // first, prior, next, end
    // Each character is one button in the order first, prior, next, end. For example, "0011" means
    // first and prior are off and next and end are on.
    QTest::newRow("first question") << 1 << 1 << "0011";
    QTest::newRow("middle question") << 1 << 2 << "1111";
    QTest::newRow("last question") << 1 << 4 << "1100";
    // A category with one question is both first and last, so all four buttons are off.
    QTest::newRow("one-question category") << 2 << 1 << "0000";
}

void PracticeSheetTest::navigationFollowsThePosition() {
    QFETCH(int, sortId);
    QFETCH(int, number);
    QFETCH(QString, enabled);
    auto bank = makeBank();
    Tsxlxst* sheet = openSheet(sortId);
    goTo(sheet, number);
    QString actual;
    for (QPushButton* b : {sheet->btnFirst, sheet->btnPrior, sheet->btnNext, sheet->btnEnd})
        actual += b->isEnabled() ? '1' : '0';
    QCOMPARE(actual, enabled);
    QCOMPARE(sheet->lbl2->text(), QStringLiteral("  第【 %1 】题").arg(number));
}

void PracticeSheetTest::jumpMovesOnlyToAValidNumber_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("message");
    // Every rejected jump leaves the sheet on question 2. A 20-digit number, too large for an int,
    // gets the same range message as 0 and 5.
    QTest::newRow("in range") << "3" << 3 << "";
    QTest::newRow("zero") << "0" << 2 << "超出范围！";
    QTest::newRow("above the count") << "5" << 2 << "超出范围！";
    QTest::newRow("too large for a number") << "99999999999999999999" << 2 << "超出范围！";
    QTest::newRow("empty") << "" << 2 << "请先输入要跳转的题号！";
}

void PracticeSheetTest::jumpMovesOnlyToAValidNumber() {
    QFETCH(QString, typed);
    QFETCH(int, position);
    QFETCH(QString, message);
    auto bank = makeBank();
    Tsxlxst* sheet = openSheet(1);
    // Starting on question 2 means a rejected jump can be told apart from a jump to 1.
    sheet->btnNext->click();
    MessageRecorder messages;
    sheet->Edit2->setText(typed);
    sheet->BitBtn2->click();
    QCOMPARE(sheet->q_subject.RecNo(), position);
    // The in-range row expects the last recorded message to be empty.
    QCOMPARE(messages.last(), message);
    // the number box keeps to digits
    sheet->Edit2->setText(QStringLiteral("1"));
    // A letter key typed into the number box is refused: the text stays "1" and a message asks for
    // digits only.
    QTest::keyClick(sheet->Edit2, Qt::Key_A);
    QCOMPARE(sheet->Edit2->text(), QStringLiteral("1"));
    QCOMPARE(messages.last(), QStringLiteral("只能输入数字"));
}

void PracticeSheetTest::categoryWithoutQuestionsDoesNotFail() {
    auto bank = makeBank();
    MessageRecorder messages;
    // The recorder is made before the sheet opens, so a message raised while an empty category
    // opens would be caught.
    Tsxlxst* sheet = openSheet(3);
    QCOMPARE(sheet->lbl1->text(), QStringLiteral("共【 0 】题"));
    QCOMPARE(sheet->lblTitle->text(), QStringLiteral("该分类下没有试题。"));
    for (QPushButton* b : {sheet->btnFirst, sheet->btnPrior, sheet->btnNext, sheet->btnEnd, sheet->btnOptA})
        QVERIFY(!b->isEnabled());
    // Each handler is called directly with no current question. None of them may write a row,
    // raise a message or open the enlarged view.
    sheet->SaveAnswer(QStringLiteral("A"));
    sheet->btnOptAClick();
    sheet->chkOptDClick();
    sheet->btnNextClick();
    sheet->picClick();
    QCOMPARE(exerciseRows(*bank), QStringList{});
    QVERIFY(messages.texts.isEmpty());
    // Tllfdck is the window that picClick opens, as pictureClickEnlargesTheQuestion shows.
    QVERIFY(!newest<Tllfdck>());
}

void PracticeSheetTest::pictureClickEnlargesTheQuestion() {
    auto bank = makeBank();
    Tsxlxst* sheet = openSheet(1);
    goTo(sheet, 2);
    // At position 2 the current question is id 20, so picClick records 20 in EnlargeSubId and
    // opens a Tllfdck.
    sheet->picClick();
    QCOMPARE(EnlargeSubId, 20);
    QVERIFY(newest<Tllfdck>());
}

void PracticeSheetTest::endingCountsTheAnswers_data() {
    // "3:AA" presses A twice on question 3, ticking it and then clearing it. That row then counts
    // B on question 1 wrong, the empty answer wrong and BC on question 4 right, giving 3/1/2.
    QTest::addColumn<QStringList>("steps"); // "number:button letters" pressed in order
    QTest::addColumn<QString>("counts");    // total/right/wrong
    QTest::newRow("nothing answered") << QStringList{} << "0/0/0";
    QTest::newRow("all right") << QStringList{"1:A", "2:C", "3:ABD"} << "3/3/0";
    QTest::newRow("one wrong") << QStringList{"1:A", "2:B"} << "2/1/1";
    QTest::newRow("boxes cleared again count wrong") << QStringList{"1:B", "3:AA", "4:BC"} << "3/1/2";
}

void PracticeSheetTest::endingCountsTheAnswers() {
    QFETCH(QStringList, steps);
    QFETCH(QString, counts);
    auto bank = makeBank();
    // The sheet is held in a QPointer, which would become null if ending the practice deleted it;
    // the last checks expect it to still exist, hidden and disabled.
    QPointer<Tsxlxst> sheet = openSheet(1);
    for (const QString& step : steps) {
        goTo(sheet, step.section(':', 0, 0).toInt());
        for (QChar letter : step.section(':', 1))
            optionButton(sheet, letter.unicode() - 'A')->click();
    }
    MessageRecorder messages;
    // The recorder answers yes by default; endingNeedsYes passes false to answer no.
    sheet->BitBtn1->click();
    QCOMPARE(messages.texts, QStringList{QStringLiteral("你要结束练习吗?")});
    TLxzj* summary = newest<TLxzj>();
    QVERIFY(summary);
    QVERIFY(summary->isVisible());
    QCOMPARE(summary->lblSum->text() + '/' + summary->lblOK->text() + '/' + summary->lblError->text(), counts);
    QCOMPARE(summary->lblLic->text(), QStringLiteral("A2、B2"));
    QCOMPARE(summary->lblSort->text(), QStringLiteral("法规"));
    // The review button is on only when there is at least one wrong answer. "0/0/0" and "3/3/0"
    // both end in "/0", so it is off for them.
    QCOMPARE(summary->btnCkct->isEnabled(), !counts.endsWith(QStringLiteral("/0")));
    QVERIFY(!sheet->isVisible());
    QVERIFY(!sheet->isEnabled());
}

void PracticeSheetTest::endingNeedsYes() {
    auto bank = makeBank();
    Tsxlxst* sheet = openSheet(1);
    MessageRecorder messages(/*answerYes*/ false);
    sheet->BitBtn1->click();
    QCOMPARE(messages.texts, QStringList{QStringLiteral("你要结束练习吗?")});
    QVERIFY(sheet->isVisible());
    QVERIFY(!newest<TLxzj>());
    // After a "no", the sheet still records answers: the press adds a row.
    sheet->btnOptA->click(); // the practice goes on
    QCOMPARE(exerciseRows(*bank).size(), 1);
}

// Two answers are wrong: B on question 2, whose answer is C, and a box B on question 4, whose
// answer is BC. The review lists them in question order.
void PracticeSheetTest::reviewListsTheWrongAnswers() {
    auto bank = makeBank();
    Tsxlxst* sheet = openSheet(1);
    sheet->btnOptA->click(); // right
    goTo(sheet, 2);
    sheet->btnOptB->click(); // wrong
    goTo(sheet, 4);
    sheet->chkOptB->click(); // wrong, stored from a box: no explanation
    MessageRecorder messages;
    // The slot is called directly; the recorder's default yes lets the practice end.
    sheet->BitBtn1Click();
    newest<TLxzj>()->btnCkct->click();
    TSxlxCkct* review = newest<TSxlxCkct>();
    QVERIFY(review);
    QCOMPARE(review->lbl1->text(), QStringLiteral("共【2】题"));
    QCOMPARE(review->lbl2->text(), QStringLiteral("第【1】题"));
    QCOMPARE(review->lblTitle->text(), QStringLiteral("1、单选"));
    // The review marks the correct option with √, here C for question 20.
    QCOMPARE(review->lblOptc->text(), QStringLiteral("C、选项C√"));
    QCOMPARE(review->lblInfo->text(), QStringLiteral("难点分析：\n   解释"));
    review->btnNext->click();
    QCOMPARE(review->lblTitle->text(), QStringLiteral("2、多选二"));
    // The second wrong answer was stored from a box with a NULL explanation, so the analysis label
    // stays empty.
    QCOMPARE(review->lblInfo->text(), QString());
    // "跳转" goes to the typed number
    review->Edit2->setText(QStringLiteral("1"));
    review->btnGoto->click();
    QCOMPARE(review->position(), 1);
    // The review has no close button, so the learner leaves it through its own buttons.
    QVERIFY(!(review->windowFlags() & Qt::WindowCloseButtonHint));
    // the buttons sit in a sunken bar at the top
    auto* bar = review->findChild<QFrame*>(QStringLiteral("Panel1"));
    QVERIFY(bar);
    QCOMPARE(bar->frameShadow(), QFrame::Sunken);
    QCOMPARE(review->btnFirst->parentWidget(), bar);
    QVERIFY(bar->geometry().top() < review->Panel2->geometry().top());
    // The jump and the review added no message of their own.
    QVERIFY(messages.texts.size() == 1); // only the question to end the practice
}

void PracticeSheetTest::summaryButtonsLeadOn() {
    auto bank = makeBank();
    // one wrong answer: the review shows it alone, with all four navigation buttons off
    Tsxlxst* sheet = openSheet(1);
    sheet->btnOptB->click();
    MessageRecorder messages;
    sheet->BitBtn1Click();
    newest<TLxzj>()->btnCkct->click();
    TSxlxCkct* review = newest<TSxlxCkct>();
    // With one entry the review is at both the first and the last question.
    QCOMPARE(review->lbl1->text(), QStringLiteral("共【1】题"));
    for (QPushButton* b : {review->btnFirst, review->btnPrior, review->btnNext, review->btnEnd})
        QVERIFY(!b->isEnabled());
    // "返回顺序练习" opens a fresh chooser on the first class group and subject one
    review->btnMain->click();
    QVERIFY(!review->isVisible());
    QVERIFY(newest<Tsxlx>());
    // The fresh chooser starts at index 0 of combLic, with ChosenExamType set to 1.
    QCOMPARE(newest<Tsxlx>()->combLic->currentIndex(), 0);
    QCOMPARE(newest<Tsxlx>()->ChosenExamType, 1);
    // Windows are closed between the scenarios so that newest<> finds only the ones opened next.
    closeAllWindows();

    // "练习其他类型" opens a chooser, "返回主界面" only closes
    sheet = openSheet(1);
    sheet->BitBtn1Click();
    QPointer<TLxzj> summary = newest<TLxzj>();
    // Button2 leaves the summary for a new, visible chooser and hides the summary.
    summary->Button2->click();
    QVERIFY(newest<Tsxlx>() && newest<Tsxlx>()->isVisible());
    QVERIFY(!summary->isVisible());
    closeAllWindows();
    sheet = openSheet(1);
    sheet->BitBtn1Click();
    summary = newest<TLxzj>();
    summary->Button1->click();
    // The summary is held in a QPointer and is expected to be deleted by posted DeferredDelete
    // events. These are run here, before checking that the pointer is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!summary);
    // Button1 leaves neither the sheet nor a chooser behind.
    QVERIFY(!newest<Tsxlxst>());
    QVERIFY(!newest<Tsxlx>());
}

void PracticeSheetTest::longTextsAreNotCut() {
    // the bank's longest title, options and explanations once ran past their labels
    auto bank = makeBank();
    TestQuestion q;
    q.sort = 3;
    q.id = 60;
    q.type = 3;
    q.answer = QStringLiteral("ABD");
    q.title = QStringLiteral("驾驶人崔某持有C1驾驶证，凌晨驾驶一辆核定载质量2吨的轻型货车，装载4.5吨货物，在限速每小时60公里"
                             "的公路上以每小时90公里行驶，撞伤一名骑自行车的人后驾车离开了现场。崔某有哪些违法行为？");
    q.a = QStringLiteral("能见度小于50米时，车速不得超过每小时20公里，并从最近的出口尽快驶离高速公路");
    q.b = QStringLiteral("由持相应或者更高准驾车型驾驶证三年以上的驾驶人陪同");
    q.info = QStringLiteral("《道路交通安全法实施条例》第四十六条规定，通过铁路道口、急弯路、窄路、窄桥，掉头、转弯、下陡坡，"
                            "能见度在50米以内，在冰雪、泥泞道路上行驶，以及牵引发生故障的机动车时，最高速度不得超过每小时"
                            "30公里。高速公路有最低车速要求，第七十八条规定最低不得低于每小时60公里，3条以上车道的最左侧"
                            "车道最低为每小时110公里。");
    bank->addQuestion(q);
    // heightForWidth at the label's current width gives the height the wrapped text needs. The
    // label fits when that height is no more than the height it has.
    auto fits = [](QLabel* label) { return label->heightForWidth(label->width()) <= label->height(); };
    Tsxlxst* sheet = openSheet(3);
    for (QLabel* label : {sheet->lblTitle, sheet->lblOpta, sheet->lblOptb})
        QVERIFY2(fits(label), qPrintable(label->objectName()));
    // C is not in ABD, so this answer is wrong and the question shows up in the review.
    sheet->btnOptC->click(); // wrong
    MessageRecorder messages;
    sheet->BitBtn1Click();
    newest<TLxzj>()->btnCkct->click();
    TSxlxCkct* review = newest<TSxlxCkct>();
    QVERIFY(review);
    for (QLabel* label : {review->lblTitle, review->lblOpta, review->lblOptb, review->lblInfo}) {
        QVERIFY2(fits(label), qPrintable(label->objectName()));
        // Requiring at least 12 pixels means the text cannot be made to fit by shrinking the font
        // below that size.
        QVERIFY(label->font().pixelSize() >= 12);
    }
}

QTEST_MAIN(PracticeSheetTest)
#include "test_sxlxst.moc"
