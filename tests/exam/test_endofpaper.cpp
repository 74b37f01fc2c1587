// The end of a paper: the wrong-answer prompt and its fail notice, the hand-in confirmation,
// the score window with its marks, and the review of the wrong answers.
#include "ExamFixture.h"

#include "exam/F_Ckct.h"
#include "exam/F_ctts.h"
#include "exam/F_ksqr.h"
#include "exam/F_xxts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace ExamFixture;

// Qt Test runs each private slot below as one test, and a slot ending in _data supplies the rows
// for the slot of the same name without that suffix, which reads them with QFETCH.
class EndOfPaperTest : public QObject {
    Q_OBJECT
private slots:
    // Turning animation rendering off once before the first test, and closing every window after
    // each test, keeps windows left over from one test out of the newest<T>() lookups of the next.
    void initTestCase() { AnimationView::setRenderingEnabled(false); }
    void cleanup() { closeAll(); }

    void failNoticeAtExactlyTheThreshold_data();
    void failNoticeAtExactlyTheThreshold();
    void promptCountsDownAndEnablesItsButtonAtFive();
    void promptShowsTrueFalseAsLetters();
    void promptFitsTheLongestQuestion();
    void promptClosingAfterHandInLeavesTheSheetAlone();
    void confirmationCountsAndKeys();
    void scoreAndVerdict_data();
    void scoreAndVerdict();
    void marksThatCannotBeWrittenAreOfferedAgain_data();
    void marksThatCannotBeWrittenAreOfferedAgain();
    void leavingTheScoreDestroysTheSheetAndOpensTheReview();
    void reviewShowsPositionsNotPaperNumbers();
    void reviewGuardsAndPageNumbers_data();
    void reviewGuardsAndPageNumbers();
};

namespace {
// A paper of `questions` (keys "A") on an open sheet with the given wrong, right answers.
Tmnks* sheetWith(TestBank& bank, int tag, int questions, int right, int wrong) {
    // Questions 1 to right are answered with the key "A" and the next `wrong` ones with "B", so
    // the rest stay unanswered; for example, right 92 and wrong 5 of 100 gives right answers 1–92,
    // wrong answers 93–97 and 98–100 open. A 100-question paper opens with class code "C1" and any
    // other with "D".
    loadPaper(bank, questions);
    setAnswers(bank, 1, right, "A");
    setAnswers(bank, right + 1, wrong, "B");
    return openSheet(tag, questions == 100 ? "C1" : "D");
}

// Counts the questions flagged with errorSign=1, which is how the end of an exam records its wrong
// answers in the bank.
int marked(TestBank& bank) { return bank.value("SELECT count(*) AS v FROM subject WHERE errorSign=1").toInt(); }
} // namespace

// The rows sit on either side of each threshold: only the wrong answer whose count equals it
// exactly (11 of 100, 6 of 50) raises the notice, and the one after it does not raise it again.
void EndOfPaperTest::failNoticeAtExactlyTheThreshold_data() {
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<bool>("notice");
    QTest::newRow("100: 10th wrong") << 100 << 10 << false;
    QTest::newRow("100: 11th wrong") << 100 << 11 << true;
    QTest::newRow("100: 12th wrong") << 100 << 12 << false;
    QTest::newRow("50: 5th wrong") << 50 << 5 << false;
    QTest::newRow("50: 6th wrong") << 50 << 6 << true;
    QTest::newRow("50: 7th wrong") << 50 << 7 << false;
}

void EndOfPaperTest::failNoticeAtExactlyTheThreshold() {
    QFETCH(int, questions);
    QFETCH(int, wrong);
    QFETCH(bool, notice);
    TestBank bank;
    MessageRecorder rec;
    // The sheet starts with wrong−1 wrong answers on questions 1 to wrong−1 and none right, so the
    // B given below becomes the wrong-th wrong answer; tag 3 is used for 100 questions and 4 for
    // 50.
    Tmnks* sheet = sheetWith(bank, questions == 100 ? 3 : 4, questions, 0, wrong - 1);
    // the last wrong answer is given on the sheet and left with "下一题"
    SheetState.CurrentNo = wrong;
    sheet->ShowQuestion(wrong);
    sheet->btnOptBClick();
    sheet->btnNextClick();
    Tctts* prompt = newest<Tctts>();
    QVERIFY(prompt);
    QCOMPARE(prompt->failThreshold(), questions == 100 ? 11 : 6);
    // The notice waits while the prompt is open and does not appear alongside it.
    QVERIFY(!newest<Tksqr>());
    // Ten ticks run the prompt's ten-second countdown to its end, which closes it, and only then
    // may the notice appear.
    for (int i = 0; i < 10; ++i) prompt->Timer1Timer();
    QCOMPARE(bool(newest<Tksqr>()), notice);
    if (notice) {
        QCOMPARE(newest<Tksqr>()->Label2->text(), QString("考试不合格提示"));
        // The notice's second count label shows the number of wrong answers reached, e.g. "11" in
        // the 100-question row.
        QCOMPARE(newest<Tksqr>()->lbl2->text(), QString::number(wrong));
    }
}

void EndOfPaperTest::promptCountsDownAndEnablesItsButtonAtFive() {
    TestBank bank;
    MessageRecorder rec;
    // Every key is "A", so a B on question 1 is one wrong answer, well under the 50-question
    // threshold of 6.
    Tmnks* sheet = sheetWith(bank, 4, 50, 0, 0);
    sheet->btnOptBClick();
    sheet->btnNextClick();
    QPointer<Tctts> prompt = newest<Tctts>();
    QVERIFY(prompt);
    QVERIFY(prompt->Timer1->isActive());
    QVERIFY(sheet->Timer1->isActive()); // the exam clock never stops for the prompt
    QCOMPARE(prompt->LB_info->text(), QString("页面将在 10 秒后自动关闭，回到考试状态"));
    // Ticks one to four take the countdown from 10 down to 6; the button stays disabled through
    // all of them.
    for (int left = 9; left >= 6; --left) {
        prompt->Timer1Timer();
        QCOMPARE(prompt->LB_info->text(), QString("页面将在 %1 秒后自动关闭，回到考试状态").arg(left));
        QVERIFY(!prompt->BT_xsks->isEnabled());
    }
    // The fifth tick reaches 5 seconds left, which enables the button; the prompt stays open.
    prompt->Timer1Timer();
    QVERIFY(prompt->BT_xsks->isEnabled());
    QVERIFY(prompt->isVisible());
    QTest::mouseClick(prompt->BT_xsks, Qt::LeftButton);
    // The QPointer only turns null once the prompt has really been deleted, which happens during
    // settle().
    settle();
    QVERIFY(!prompt);
    QVERIFY(sheet->Timer1->isActive());
    QVERIFY(!newest<Tksqr>());
}

void EndOfPaperTest::promptShowsTrueFalseAsLetters() {
    TestBank bank;
    MessageRecorder rec;
    // Every question is true/false with key "A", so the sheet shows the learner's B as "X" while
    // the prompt shows letters.
    loadPaper(bank, 50, [](int, TestQuestion& q) {
        q.type = 1;
        q.answer = "A";
        q.info = "开车要系安全带。";
    });
    Tmnks* sheet = openSheet(4, "C1");
    sheet->btnOptBClick(); // "X"
    QCOMPARE(sheet->lblAnswer->text(), QString("X"));
    sheet->btnNextClick();
    Tctts* prompt = newest<Tctts>();
    QVERIFY(prompt);
    QCOMPARE(prompt->lblOptA->text(), QString("A 正确"));
    QCOMPARE(prompt->lblOptB->text(), QString("B 错误"));
    // A true/false question has only two options, so the third option label stays empty.
    QCOMPARE(prompt->lblOptC->text(), QString());
    QCOMPARE(prompt->lblAnswer->text(), QString("A"));
    QCOMPARE(prompt->lblXyda->text(), QString("B"));
    QCOMPARE(prompt->LblInfo->text(), QString("开车要系安全带。"));
    QVERIFY(prompt->lblSubTitle->text().startsWith("1、第1题的题目"));
}

// The longest title and options of the sample bank: every line of the title and of the four
// options is shown, none of them under another or beyond the question panel.
void EndOfPaperTest::promptFitsTheLongestQuestion() {
    TestBank bank;
    MessageRecorder rec;
    loadPaper(bank, 50, [](int, TestQuestion& q) {
        q.type = 3;
        q.answer = "ABD";
        q.title = "驾驶人崔某持有C1驾驶证，凌晨驾驶一辆核定载质量2吨的轻型货车，装载4.5吨货物，在限速每小时"
                  "60公里的公路上以每小时90公里行驶，撞伤一名骑自行车的人后驾车离开了现场。崔某有哪些违法行为？";
        q.a = q.b = q.c = q.d = "能见度小于50米时，车速不得超过每小时20公里，并从最近的出口尽快驶离高速公路";
    });
    Tmnks* sheet = openSheet(4, "C1");
    sheet->btnOptCClick();
    sheet->btnNextClick();
    Tctts* prompt = newest<Tctts>();
    QVERIFY(prompt);
    // `bottom` holds the first pixel row below the last label checked. Each label must be at least
    // as tall as its wrapped text needs at its width, and must start at or below that row.
    int bottom = 0;
    for (QLabel* l : {prompt->lblSubTitle, prompt->lblOptA, prompt->lblOptB, prompt->lblOptC, prompt->lblOptD}) {
        QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(l->objectName() + " is cut"));
        QVERIFY2(l->y() >= bottom, qPrintable(l->objectName() + " overlaps the line above"));
        bottom = l->geometry().bottom() + 1;
    }
    // The whole stack of title and options must end inside Panel1.
    QVERIFY(bottom <= prompt->Panel1->height());
    // the answers and the countdown stay below the panel
    QVERIFY(prompt->Label1->y() >= prompt->Panel1->geometry().bottom());
    QVERIFY(prompt->LblInfo->geometry().bottom() < prompt->height());
}

void EndOfPaperTest::promptClosingAfterHandInLeavesTheSheetAlone() {
    TestBank bank;
    MessageRecorder rec;
    // the prompt of the 6th wrong answer is still open when the paper is handed in
    Tmnks* sheet = sheetWith(bank, 4, 50, 0, 5);
    SheetState.CurrentNo = 6;
    sheet->ShowQuestion(6);
    sheet->btnOptBClick();
    sheet->btnNextClick();
    QPointer<Tctts> prompt = newest<Tctts>();
    sheet->btEndClick();
    // Button1 on the confirmation hands the paper in.
    newest<Tksqr>()->Button1Click();
    QVERIFY(sheet->handedIn());
    QPointer<Txxts> score = newest<Txxts>();
    QVERIFY(score);
    // Closing the stale prompt after the hand-in must not restart the clock, show the sheet again
    // or open a second score window, so the score window found afterwards is still the same one.
    prompt->BT_xsksClick();
    QVERIFY(!sheet->Timer1->isActive()); // not restarted
    QVERIFY(!sheet->isVisible());
    QCOMPARE(newest<Txxts>().data(), score.data());
    settle();
    QVERIFY(!prompt);

    // a second prompt outlives the sheet itself
    TestBank other;
    Tmnks* next = sheetWith(other, 4, 50, 0, 5);
    SheetState.CurrentNo = 6;
    next->ShowQuestion(6);
    next->btnOptBClick();
    next->btnNextClick();
    QPointer<Tctts> orphan = newest<Tctts>();
    // The sheet is handed in and then deleted while its prompt lives on, so the prompt's remaining
    // ticks run with no sheet behind them.
    next->handIn();
    delete next;
    for (int i = 0; i < 10; ++i) orphan->Timer1Timer(); // closes without touching the sheet
    settle();
    QVERIFY(!orphan);
    // Although this was the sixth wrong answer, no fail notice and no message box follows once the
    // sheet is gone.
    QVERIFY(!newest<Tksqr>());
    QVERIFY(rec.texts.isEmpty());
}

void EndOfPaperTest::confirmationCountsAndKeys() {
    TestBank bank;
    MessageRecorder rec;
    // The confirmation's three labels show 92 right, 5 wrong and 3 unanswered, in that order.
    Tmnks* sheet = sheetWith(bank, 3, 100, 92, 5);
    sheet->btEndClick();
    QPointer<Tksqr> confirm = newest<Tksqr>();
    QCOMPARE(confirm->Label2->text(), QString("考试确认窗口"));
    QCOMPARE(confirm->lbl1->text(), QString("92"));
    QCOMPARE(confirm->lbl2->text(), QString("5"));
    QCOMPARE(confirm->lbl3->text(), QString("3"));
    QVERIFY(sheet->Timer1->isActive()); // the clock runs on behind the confirmation
    // keypad "." goes back to the sheet
    QTest::keyClick(confirm, Qt::Key_Period, Qt::KeypadModifier);
    settle();
    QVERIFY(!confirm);
    QVERIFY(sheet->isVisible());
    QVERIFY(!sheet->handedIn());
    // keypad 0 hands in
    sheet->btEndClick();
    confirm = newest<Tksqr>();
    // Only the keypad 0 confirms; the same key without KeypadModifier leaves the confirmation
    // open.
    QTest::keyClick(confirm, Qt::Key_0); // the 0 above the letters does nothing
    QVERIFY(confirm->isVisible());
    QTest::keyClick(confirm, Qt::Key_0, Qt::KeypadModifier);
    QVERIFY(sheet->handedIn());
    QVERIFY(!sheet->Timer1->isActive());
    QVERIFY(!sheet->isVisible());
    QVERIFY(newest<Txxts>());
    // On a 100-question paper the score equals the number of right answers.
    QCOMPARE(newest<Txxts>()->lbksfs->text(), QString("92 分"));
    QCOMPARE(newest<Txxts>()->lb_ksjg->text(), QString("恭喜您，考试合格！！"));
}

void EndOfPaperTest::scoreAndVerdict_data() {
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("verdict"); // "" = no verdict shown
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("marks");
    // Score is right answers scaled to 100: 45 of 50 gives 90, which passes, and 44 of 50 gives
    // 88, which fails. Tags 1 and 2 are study sets: they get the other heading, a black score, no
    // verdict and no marks, even with 40 wrong.
    const QColor red(255, 0, 0), black(0, 0, 0);
    const QString exam = "您的本次模拟考试成绩为：", study = "您的本次学习成绩为：";
    QTest::newRow("exam 100: 92 right") << 3 << 100 << 92 << 5 << exam << "92 分" << "恭喜您，考试合格！！" << red << 5;
    QTest::newRow("exam 50: 45 right") << 4 << 50 << 45 << 5 << exam << "90 分" << "恭喜您，考试合格！！" << red << 5;
    QTest::newRow("exam 50: 44 right") << 4 << 50 << 44 << 6 << exam << "88 分" << "考试不合格，还需要努力！！" << red << 6;
    QTest::newRow("exam, nothing answered") << 3 << 100 << 0 << 0 << exam << "0 分" << "考试不合格，还需要努力！！" << red << 0;
    QTest::newRow("set subject one, 50") << 1 << 50 << 45 << 5 << study << "90 分" << "" << black << 0;
    QTest::newRow("set subject four") << 2 << 50 << 10 << 40 << study << "20 分" << "" << black << 0;
}

void EndOfPaperTest::scoreAndVerdict() {
    QFETCH(int, tag);
    QFETCH(int, questions);
    QFETCH(int, right);
    QFETCH(int, wrong);
    QFETCH(QString, heading);
    QFETCH(QString, score);
    QFETCH(QString, verdict);
    QFETCH(QColor, colour);
    QFETCH(int, marks);
    TestBank bank;
    MessageRecorder rec;
    loadPaper(bank, questions);
    setAnswers(bank, 1, right, "A");
    // Wrong answers here use "C" instead of "B"; any letter other than the key "A" counts as
    // wrong.
    setAnswers(bank, right + 1, wrong, "C");
    // Tag 1 is opened with the class code behind a text prefix, and the other tags with the bare
    // code; 50 questions pick "D" and 100 pick "C1".
    Tmnks* sheet = openSheet(tag, tag == 1 ? (questions == 50 ? "考试车型：D" : "考试车型：C1") : (questions == 50 ? "D" : "C1"));
    QCOMPARE(SheetState.QuestionCount, questions);
    sheet->btEndClick();
    newest<Tksqr>()->Button1Click();
    Txxts* window = newest<Txxts>();
    QCOMPARE(window->lb_tsxx->text(), heading);
    QCOMPARE(window->lbksfs->text(), score);
    QCOMPARE(window->lbksfs->palette().color(QPalette::WindowText), colour);
    // The verdict label is hidden exactly when the row expects no verdict.
    QCOMPARE(window->lb_ksjg->isHidden(), verdict.isEmpty());
    if (!verdict.isEmpty()) QCOMPARE(window->lb_ksjg->text(), verdict);
    QCOMPARE(marked(bank), marks);
    // The review button is enabled only when there is at least one wrong answer.
    QCOMPARE(window->Button2->isEnabled(), wrong > 0);
    if (marks) // only wrong answers are marked, never unanswered or right ones
        QCOMPARE(bank.value("SELECT min(subid) AS v FROM subject WHERE errorSign=1").toInt(), right + 1);
}

// Another program holds the bank's write lock past the busy timeout while a mock exam is handed
// in: the score still shows, the learner is told that the marks were not saved and why, and a
// retry after the other program has let go saves them.
void EndOfPaperTest::marksThatCannotBeWrittenAreOfferedAgain_data() {
    QTest::addColumn<bool>("retry");
    QTest::newRow("retried after the lock is gone") << true;
    QTest::newRow("given up") << false;
}

void EndOfPaperTest::marksThatCannotBeWrittenAreOfferedAgain() {
    QFETCH(bool, retry);
    TestBank bank;
    Tmnks* sheet = sheetWith(bank, 3, 100, 92, 5);
    // A 20 ms busy timeout makes the blocked write fail quickly instead of waiting.
    bank.module().UniConn.setBusyTimeout(20);
    auto other = std::make_unique<Connection>();
    other->open(bank.dbPath());
    // BEGIN IMMEDIATE takes the bank's write lock on a second connection and keeps it until that
    // connection goes away.
    other->exec("BEGIN IMMEDIATE");
    QList<Dialogs::Kind> kinds;
    QStringList texts;
    // Every dialog is recorded. Dialogs other than Retry are answered with true. On Retry, a
    // retrying row first drops the second connection, which releases the lock, so the retried
    // write can succeed.
    Dialogs::setResponder([&](Dialogs::Kind kind, const QString& text) {
        kinds << kind;
        texts << text;
        if (kind != Dialogs::Kind::Retry) return true;
        if (retry) other.reset(); // the other program ends and lets go
        return retry;
    });
    sheet->btEndClick();
    newest<Tksqr>()->Button1Click();
    QPointer<Txxts> window = newest<Txxts>();
    QVERIFY(window);
    QCOMPARE(window->lbksfs->text(), QString("92 分"));
    QCOMPARE(window->lb_ksjg->text(), QString("恭喜您，考试合格！！"));
    QVERIFY(window->Button2->isEnabled());
    // When the window first appears, the marks are still unsaved and nothing is flagged in the
    // bank.
    QVERIFY(!window->marksSaved());
    QCOMPARE(marked(bank), 0);
    QVERIFY(kinds.isEmpty()); // the message comes once the score is on screen
    // The failure message is delivered only after control returns to the event loop.
    settle();
    QVERIFY(window);
    // A successful retry is followed by a confirming Inform dialog; giving up leaves the single
    // Retry dialog.
    const QList<Dialogs::Kind> expected = retry ? QList{Dialogs::Kind::Retry, Dialogs::Kind::Inform}
                                                : QList{Dialogs::Kind::Retry};
    QCOMPARE(kinds, expected);
    QVERIFY2(texts[0].startsWith("本次考试的错题未能记入“我的错题”。\n原因：题库正被另一个程序占用（database is locked）"),
             qPrintable(texts[0]));
    if (retry) QCOMPARE(texts[1], QString("本次考试的错题已记入“我的错题”。"));
    QCOMPARE(window->marksSaved(), retry);
    QCOMPARE(marked(bank), retry ? 5 : 0);
    // Restoring the default responder keeps later tests from reaching this lambda, whose captures
    // are gone once the test ends.
    Dialogs::setResponder({});
}

void EndOfPaperTest::leavingTheScoreDestroysTheSheetAndOpensTheReview() {
    TestBank bank;
    MessageRecorder rec;
    // 40 right and 3 wrong on a 50-question paper, so the review opens with 3 questions.
    QPointer<Tmnks> sheet = sheetWith(bank, 4, 50, 40, 3);
    sheet->btEndClick();
    newest<Tksqr>()->Button1Click();
    QPointer<Txxts> score = newest<Txxts>();
    QVERIFY(sheet); // kept, hidden, while the score is shown
    // Leaving through the review button destroys both the sheet and the score window, and opens
    // the review.
    score->Button2Click();
    settle();
    QVERIFY(!sheet);
    QVERIFY(!score);
    QVERIFY(newest<TCkct>());
    QCOMPARE(newest<TCkct>()->lbl1->text(), QString("共【3】题"));

    // Enter closes the score window the same way
    TestBank other;
    // With no wrong answers the review button is disabled, yet Return still closes the score
    // window and frees the sheet.
    QPointer<Tmnks> second = sheetWith(other, 4, 50, 40, 0);
    second->btEndClick();
    newest<Tksqr>()->Button1Click();
    score = newest<Txxts>();
    QVERIFY(!score->Button2->isEnabled());
    QTest::keyClick(score, Qt::Key_Return);
    settle();
    QVERIFY(!score);
    QVERIFY(!second);

    // closed by the window manager (Alt+F4) the score lets the sheet go as well
    TestBank third;
    QPointer<Tmnks> last = sheetWith(third, 4, 50, 40, 0);
    last->btEndClick();
    newest<Tksqr>()->Button1Click();
    score = newest<Txxts>();
    // close() stands in for a window-manager close, which must release the sheet as well.
    score->close();
    settle();
    QVERIFY(!score);
    QVERIFY(!last);
}

void EndOfPaperTest::reviewShowsPositionsNotPaperNumbers() {
    TestBank bank;
    MessageRecorder rec;
    loadPaper(bank, 100, [](int i, TestQuestion& q) {
        // Question 80 becomes a multiple-choice question with key "AC"; every other question keeps
        // the single key "A".
        if (i == 80) {
            q.type = 3;
            q.answer = "AC";
        }
    });
    // 37 and 80 are the wrong answers, 58 is left blank and 90 is right, so the review holds 2
    // questions: position 1 is paper question 37 and position 2 is paper question 80.
    setAnswers(bank, 37, 1, "B");
    setAnswers(bank, 58, 1, "");  // unanswered: never listed
    setAnswers(bank, 80, 1, "ABD");
    setAnswers(bank, 90, 1, "A"); // right
    TCkct* review = createWindow<TCkct>();
    review->show();
    QCOMPARE(review->windowTitle(), QString("查看错题"));
    QCOMPARE(review->size(), QSize(974, 685));
    QCOMPARE(review->lbl1->text(), QString("共【2】题"));
    QCOMPARE(review->lbl2->text(), QString("第【1】题"));
    QCOMPARE(review->Edit2->text(), QString("1"));
    QVERIFY(review->lblTitle->text().startsWith("1、第37题的题目"));
    review->btnNextClick();
    QVERIFY(review->lblTitle->text().startsWith("2、第80题的题目"));
    // The tick marks the options of the key (A and C); the learner's wrong choices B and D get
    // none.
    QCOMPARE(review->lblOpta->text(), QString("A、选项A√"));
    QCOMPARE(review->lblOptb->text(), QString("B、选项B")); // the learner's B is not marked
    QCOMPARE(review->lblOptc->text(), QString("C、选项C√"));
    QCOMPARE(review->btnMain->text(), QString("关闭"));
}

void EndOfPaperTest::reviewGuardsAndPageNumbers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("message");
    // Three wrong answers (questions 4, 9, 30) give positions 1–3, and each row starts from
    // position 2. Typing 1 or 3 moves there; 0, 4 or a number too large for a 64-bit integer is
    // out of range, and empty or non-numeric input gets its own message. In every failing row the
    // position stays at 2.
    QTest::newRow("3") << "3" << 3 << "";
    QTest::newRow("1") << "1" << 1 << "";
    QTest::newRow("0") << "0" << 2 << "超出范围！";
    QTest::newRow("4") << "4" << 2 << "超出范围！";
    QTest::newRow("overflowing") << "99999999999999999999" << 2 << "超出范围！";
    QTest::newRow("empty") << "" << 2 << "请先输入要跳转的题号！";
    QTest::newRow("not a number") << "2a" << 2 << "只能输入数字";
}

void EndOfPaperTest::reviewGuardsAndPageNumbers() {
    QFETCH(QString, typed);
    QFETCH(int, position);
    QFETCH(QString, message);
    TestBank bank;
    MessageRecorder rec;
    loadPaper(bank, 50);
    setAnswers(bank, 4, 1, "B");
    setAnswers(bank, 9, 1, "C");
    setAnswers(bank, 30, 1, "D");
    TCkct* review = createWindow<TCkct>();
    review->show();
    // At position 1 only the forward buttons are enabled.
    QVERIFY(!review->btnFirst->isEnabled() && !review->btnPrior->isEnabled());
    QVERIFY(review->btnNext->isEnabled() && review->btnEnd->isEnabled());
    review->btnNextClick();
    QCOMPARE(review->position(), 2);
    review->Edit2->setText(typed);
    review->btnGotoClick();
    QCOMPARE(review->position(), position);
    QCOMPARE(rec.last(), message);
    // Next is enabled only before the last position, and First only after position 1.
    QCOMPARE(review->btnNext->isEnabled(), position < 3);
    QCOMPARE(review->btnFirst->isEnabled(), position > 1);
}

QTEST_MAIN(EndOfPaperTest)
#include "test_endofpaper.moc"
