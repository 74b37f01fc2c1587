// The exam sheet: set-up by mode and class, the answer grid, storing answers, moving between
// questions, the countdown and the faults around a paper that is short or vanishes.
#include "ExamFixture.h"

#include "exam/AnswerGrid.h"
#include "exam/F_Exam1.h"
#include "exam/F_ctts.h"
#include "exam/F_ksqr.h"
#include "exam/F_xxts.h"
#include "view/F_fdck.h"
#include "view/PictureBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace ExamFixture;

// Each test builds a bank, loads a paper through the fixture and opens a Tmnks sheet. The sheet's
// counters are read from the shared SheetState, and MessageRecorder collects the texts of message
// boxes shown meanwhile.
class SheetTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests, so no animation view renders during them.
    void initTestCase() { AnimationView::setRenderingEnabled(false); }
    // Closes the windows a test left open, so that newest<>() in the next test does not find them.
    void cleanup() { closeAll(); }

    void setUpByModeAndClass_data();
    void setUpByModeAndClass();
    void gridCellArithmetic_data();
    void gridCellArithmetic();
    void answerStorage_data();
    void answerStorage();
    void answeredQuestionIsLockedWhenShownAgain();
    void priorAndNextAreGuardedAtTheEnds();
    void leavingAWrongAnswerWritesTheCellAndPrompts();
    void jumpingByTheGridWritesNoCellAndOpensNoPrompt();
    void countdownText_data();
    void countdownText();
    void timeOutGoesStraightToTheScore();
    void timeOutClosesTheBoxOverTheSheet_data();
    void timeOutClosesTheBoxOverTheSheet();
    void aVanishedPaperEndsTheSheet();
    void aShortPaperIsRefused();
    void pictureClickEnlargesTheCurrentQuestion();
    void aLongQuestionIsShownWhole();
};

namespace {
// Pixels of the cell that are clearly red: the cell's text is painted red.
int redPixels(AnswerGrid* grid, int col, int row) {
    // grab() renders the grid as it is painted now, so a repaint after a database change shows up
    // in the count.
    const QImage image = grid->grab().toImage();
    const QRect r = grid->cellRect(col, row);
    // QRect::bottom() and right() are inclusive, hence <= in both loops.
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The bounds pick out a clear red only: black text has red below 180, and grey has
            // green and blue above 90.
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90) ++n;
        }
    return n;
}

// da is the answer stored on the paper row; a multiple choice with every box cleared stores ""
// there.
QString storedDa(TestBank& bank, int noteId) {
    return bank.value("SELECT da AS v FROM notes WHERE noteId=?", {noteId}).toString();
}

// Jumps the way a grid click does; for example n = 37 with 10 per row clicks column 7, row 4.
void goTo(Tmnks* sheet, int n) {
    const QPoint cell = Tmnks::cellOf(n, SheetState.QuestionsPerRow);
    sheet->StringGrid1Click(cell.x(), cell.y());
}
} // namespace

// Tags 3 and 1 are subject one, and 4 and 2 are subject four, as the hall and subject columns
// show. Tag 1 shows the class with the "考试车型：" prefix, and only subject one with C1 or A2 gives
// 100 questions.
void SheetTest::setUpByModeAndClass_data() {
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("classText");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("hall");
    QTest::addColumn<QString>("subject");
    QTest::newRow("mock exam, subject one, C1") << 3 << "C1" << 100 << "XX车管所科目一考试场" << "科目一理论考试";
    QTest::newRow("mock exam, subject one, D") << 3 << "D" << 50 << "XX车管所科目一考试场" << "科目一理论考试";
    QTest::newRow("set, subject one, A2") << 1 << "考试车型：A2" << 100 << "XX车管所科目一考试场" << "科目一理论考试";
    QTest::newRow("set, subject one, D") << 1 << "考试车型：D" << 50 << "XX车管所科目一考试场" << "科目一理论考试";
    QTest::newRow("mock exam, subject four, C1") << 4 << "C1" << 50 << "XX车管所科目四考试场" << "科目四理论考试";
    QTest::newRow("set, subject four, A1") << 2 << "A1" << 50 << "XX车管所科目四考试场" << "科目四理论考试";
}

// Every mode shares the same grid of 10 per row, 2700 seconds (shown as 45:00), pass mark 90 and a
// start at question 1. Opening a full paper shows no message.
void SheetTest::setUpByModeAndClass() {
    QFETCH(int, tag);
    QFETCH(QString, classText);
    QFETCH(int, questions);
    QFETCH(QString, hall);
    QFETCH(QString, subject);
    TestBank bank;
    MessageRecorder rec;
    QCOMPARE(loadPaper(bank, questions), questions);
    Tmnks* sheet = openSheet(tag, classText);
    QCOMPARE(SheetState.QuestionCount, questions);
    QCOMPARE(SheetState.QuestionsPerRow, 10);
    QCOMPARE(SheetState.RemainingSeconds, 2700);
    QCOMPARE(SheetState.PassMark, 90);
    QCOMPARE(SheetState.CurrentNo, 1);
    QCOMPARE(sheet->Label3->text(), hall);
    QCOMPARE(sheet->edKskm->text(), subject);
    QCOMPARE(sheet->lblTime->text(), QString("45:00"));
    // Column 0 and row 0 are headers, so the grid has 11 columns and questions / 10 + 1 rows: 100
    // questions give 11 rows, 50 give 6.
    QCOMPARE(sheet->StringGrid1->colCount(), 11);
    QCOMPARE(sheet->StringGrid1->rowCount(), questions / 10 + 1);
    QCOMPARE(sheet->StringGrid1->cell(0, 0), QString("题号"));
    QCOMPARE(sheet->StringGrid1->cell(0, 3), QString("3行"));
    QCOMPARE(sheet->StringGrid1->cell(10, 0), QString("10列"));
    QCOMPARE(sheet->StringGrid1->cellRect(1, 1).size(), QSize(30, 30));
    QVERIFY(sheet->lblSubTitle->text().startsWith("1、第1题的题目"));
    QVERIFY(rec.texts.isEmpty());
}

// The rows bear out col = (n - 1) % 10 + 1 and row = (n - 1) / 10 + 1. So 10 is column 10 of row
// 1, not column 0 of row 2, and 37 is column 7 of row 4.
void SheetTest::gridCellArithmetic_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::newRow("1") << 1 << 1 << 1;
    QTest::newRow("10") << 10 << 10 << 1;
    QTest::newRow("11") << 11 << 1 << 2;
    QTest::newRow("37") << 37 << 7 << 4;
    QTest::newRow("50") << 50 << 10 << 5;
    QTest::newRow("100") << 100 << 10 << 10;
}

void SheetTest::gridCellArithmetic() {
    QFETCH(int, n);
    QFETCH(int, col);
    QFETCH(int, row);
    // cellOf and numberAt must undo each other for every row.
    QCOMPARE(Tmnks::cellOf(n, 10), QPoint(col, row));
    QCOMPARE(Tmnks::numberAt(col, row, 10), n);
}

// True/false buttons carry √ and X but store A and B. Multiple-choice clicks toggle a letter, so
// C, A, C, D ends with A and D ticked and stored sorted as "AD", while B, A, A, B clears
// everything to "".
void SheetTest::answerStorage_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("true/false √") << 1 << QStringList{"√"} << "A" << "√";
    QTest::newRow("true/false X") << 1 << QStringList{"X"} << "B" << "X";
    QTest::newRow("true/false changed before leaving") << 1 << QStringList{"X", "√"} << "A" << "√";
    QTest::newRow("single choice") << 2 << QStringList{"C"} << "C" << "C";
    QTest::newRow("multiple C A C D") << 3 << QStringList{"C", "A", "C", "D"} << "AD" << "AD";
    QTest::newRow("multiple all unticked") << 3 << QStringList{"B", "A", "A", "B"} << "" << "";
    QTest::newRow("multiple in any order") << 3 << QStringList{"D", "B", "A"} << "ABD" << "ABD";
}

void SheetTest::answerStorage() {
    QFETCH(int, type);
    QFETCH(QStringList, clicks);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    TestBank bank;
    MessageRecorder rec;
    // Every one of the 50 questions gets the row's type; tag 4 with C1 is a 50-question
    // subject-four paper.
    loadPaper(bank, 50, [type](int, TestQuestion& q) { q.type = type; });
    Tmnks* sheet = openSheet(4, "C1");
    QPushButton* buttons[] = {sheet->btnOptA, sheet->btnOptB, sheet->btnOptC, sheet->btnOptD};
    for (const QString& caption : clicks) {
        QPushButton* target = nullptr;
        // Captions differ by type, so the button is found by its caption among the visible ones,
        // and a hidden button with the same text is skipped.
        for (QPushButton* b : buttons)
            if (b->text() == caption && !b->isHidden()) target = b;
        QVERIFY2(target, qPrintable("no visible button " + caption));
        QTest::mouseClick(target, Qt::LeftButton);
    }
    // The answer must be on the paper row at once, before the learner leaves question 1.
    QCOMPARE(storedDa(bank, 1), stored);
    QCOMPARE(sheet->lblAnswer->text(), shown);
    if (type == 3) { // the hidden boxes hold the selection
        QCOMPARE(sheet->chkOptA->isChecked(), stored.contains('A'));
        QCOMPARE(sheet->chkOptD->isChecked(), stored.contains('D'));
        QVERIFY(sheet->chkOptA->isHidden());
    }
    // A true/false question shows only two buttons.
    if (type == 1) QVERIFY(sheet->btnOptC->isHidden() && sheet->btnOptD->isHidden());
}

// Question 1 is answered right, left and shown again. The stored answer must reappear, and all
// eight answer controls must be disabled so it cannot be changed.
void SheetTest::answeredQuestionIsLockedWhenShownAgain() {
    TestBank bank;
    MessageRecorder rec;
    loadPaper(bank, 50, [](int, TestQuestion& q) {
        q.type = 1;
        q.answer = "A";
    });
    Tmnks* sheet = openSheet(4, "A2");
    // Key "A" makes √ the right answer.
    sheet->btnOptAClick(); // √
    sheet->btnNextClick();
    QVERIFY(sheet->btnOptA->isEnabled()); // question 2 is open
    sheet->btnPriorClick();
    QCOMPARE(SheetState.CurrentNo, 1);
    QCOMPARE(sheet->lblAnswer->text(), QString("√"));
    for (QWidget* w : std::initializer_list<QWidget*>{sheet->btnOptA, sheet->btnOptB, sheet->btnOptC, sheet->btnOptD,
                                                      sheet->chkOptA, sheet->chkOptB, sheet->chkOptC, sheet->chkOptD})
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(rec.texts.isEmpty()); // right answers open no prompt
    QVERIFY(!newest<Tctts>());
}

// Question 1 has no prior and question 100 no next. The slots themselves must keep these bounds,
// since the test calls them directly.
void SheetTest::priorAndNextAreGuardedAtTheEnds() {
    TestBank bank;
    MessageRecorder rec;
    loadPaper(bank, 100);
    Tmnks* sheet = openSheet(3, "C1");
    QVERIFY(!sheet->btnPrior->isEnabled());
    QVERIFY(sheet->btnNext->isEnabled());
    sheet->btnPriorClick(); // a stray call changes nothing
    QCOMPARE(SheetState.CurrentNo, 1);
    goTo(sheet, 100);
    QCOMPARE(SheetState.CurrentNo, 100);
    QVERIFY(sheet->btnPrior->isEnabled());
    QVERIFY(!sheet->btnNext->isEnabled());
    sheet->btEndClick(); // hand-in on the last question stays there
    QCOMPARE(SheetState.CurrentNo, 100);
    // The hand-in opens a Tksqr window over the sheet.
    QVERIFY(newest<Tksqr>());
    // Focus goes back to the grid, unless that window now keeps the sheet from being the active
    // window.
    QVERIFY(sheet->StringGrid1->hasFocus() || !sheet->isActiveWindow());
}

// Only leaving with "下一题" writes the answer into the grid cell and, for a wrong answer, opens the
// Tctts prompt for the question just left.
void SheetTest::leavingAWrongAnswerWritesTheCellAndPrompts() {
    TestBank bank;
    MessageRecorder rec;
    loadPaper(bank, 100); // every key "A"
    Tmnks* sheet = openSheet(3, "C1");
    goTo(sheet, 6);
    sheet->btnOptAClick(); // right
    sheet->btnNextClick();
    QVERIFY(!newest<Tctts>());
    sheet->btnOptBClick(); // question 7 wrong
    sheet->btnNextClick();
    QCOMPARE(SheetState.CurrentNo, 8);
    QVERIFY(sheet->lblSubTitle->text().startsWith("8、"));
    // Question 6 is column 6 and question 7 column 7 of row 1.
    QCOMPARE(sheet->StringGrid1->cell(6, 1), QString("A"));
    QCOMPARE(sheet->StringGrid1->cell(7, 1), QString("B"));
    Tctts* prompt = newest<Tctts>();
    QVERIFY(prompt);
    QVERIFY(prompt->isVisible());
    // The threshold expected for a paper of 100 is 11: with pass mark 90, 11 wrong answers leave
    // at most 89 right.
    QCOMPARE(prompt->failThreshold(), 11);
    QCOMPARE(prompt->lblSubTitle->text().left(2), QString("7、"));
    // The prompt points the enlarge window at question 7, the question it is about.
    QCOMPARE(EnlargeNoteId, 7);
    // Only the wrong answer's cell is painted red.
    QVERIFY(redPixels(sheet->StringGrid1, 7, 1) > 0);
    QCOMPARE(redPixels(sheet->StringGrid1, 6, 1), 0);
    // the colour follows the stored answers at every repaint
    setAnswers(bank, 7, 1, "A");
    // Once question 7's stored answer equals the key, its cell loses the red at the next grab,
    // with no other call.
    QCOMPARE(redPixels(sheet->StringGrid1, 7, 1), 0);
}

// A grid jump leaves the cell empty and opens no prompt, even though the wrong "B" is already
// stored.
void SheetTest::jumpingByTheGridWritesNoCellAndOpensNoPrompt() {
    TestBank bank;
    MessageRecorder rec;
    loadPaper(bank, 50);
    Tmnks* sheet = openSheet(4, "C1");
    sheet->btnOptBClick(); // wrong
    QCOMPARE(storedDa(bank, 1), QString("B"));
    sheet->StringGrid1Click(5, 1);
    QCOMPARE(SheetState.CurrentNo, 5);
    QCOMPARE(sheet->StringGrid1->cell(1, 1), QString());
    QVERIFY(!newest<Tctts>());
    // arrow keys are jumps too
    sheet->StringGrid1->setFocus();
    // Key_Down moves one row: question 5 becomes 15, cell (5, 2).
    QTest::keyClick(sheet->StringGrid1, Qt::Key_Down);
    QCOMPARE(SheetState.CurrentNo, 15);
    QCOMPARE(QPoint(sheet->StringGrid1->col(), sheet->StringGrid1->row()), QPoint(5, 2));
    // header cells cannot be chosen
    QTest::mouseClick(sheet->StringGrid1, Qt::LeftButton, {}, sheet->StringGrid1->cellRect(0, 3).center());
    // Column 0 holds row headers, so a click there keeps question 15; the click on (2, 3) reaches
    // (3 - 1) * 10 + 2 = 22.
    QCOMPARE(SheetState.CurrentNo, 15);
    QTest::mouseClick(sheet->StringGrid1, Qt::LeftButton, {}, sheet->StringGrid1->cellRect(2, 3).center());
    QCOMPARE(SheetState.CurrentNo, 22);
    // back on question 1 and left with "下一题": now the cell is written and the prompt comes
    sheet->StringGrid1Click(1, 1);
    // The stored answer is shown again when question 1 comes back.
    QCOMPARE(sheet->lblAnswer->text(), QString("B"));
    sheet->btnNextClick();
    QCOMPARE(sheet->StringGrid1->cell(1, 1), QString("B"));
    QVERIFY(newest<Tctts>());
    QVERIFY(rec.texts.isEmpty());
}

// Minutes are not padded and seconds always have two digits: 545 seconds is 9 minutes 5 seconds,
// "9:05".
void SheetTest::countdownText_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("first tick") << 2699 << "44:59";
    QTest::newRow("single-digit minutes") << 545 << "9:05";
    QTest::newRow("ten minutes") << 600 << "10:00";
    QTest::newRow("zero") << 0 << "0:00";
}

void SheetTest::countdownText() {
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(Tmnks::timeText(seconds), text);
}

// A time-out while a confirmation is open must show one "时间到！", hand the paper in, hide the sheet,
// stop the timer and open the score window. A later tick or the old confirmation must not do any
// of it again.
void SheetTest::timeOutGoesStraightToTheScore() {
    TestBank bank;
    MessageRecorder rec;
    loadPaper(bank, 50);
    Tmnks* sheet = openSheet(4, "C1");
    QVERIFY(sheet->Timer1->isActive());
    // Called directly, one tick takes 2700 down to 2699, shown as 44:59.
    sheet->Timer1Timer();
    QCOMPARE(sheet->lblTime->text(), QString("44:59"));
    sheet->btEndClick(); // a confirmation is open when the time runs out
    QPointer<Tksqr> confirm = newest<Tksqr>();
    QVERIFY(confirm);
    // With one second left, the next tick reaches zero.
    SheetState.RemainingSeconds = 1;
    sheet->Timer1Timer();
    QCOMPARE(rec.texts, QStringList{"时间到！"});
    QCOMPARE(sheet->lblTime->text(), QString("0:00"));
    QVERIFY(sheet->handedIn());
    QVERIFY(!sheet->isVisible());
    QVERIFY(!sheet->Timer1->isActive());
    QPointer<Txxts> score = newest<Txxts>();
    QVERIFY(score);
    sheet->Timer1Timer(); // later ticks change nothing
    QCOMPARE(rec.texts.size(), 1);
    // the confirmation left open can no longer hand in a second time
    confirm->Button1Click();
    // The newest Txxts is still the first score window, so no second hand-in happened.
    QCOMPARE(newest<Txxts>().data(), score.data());
    QPointer<Tmnks> gone = sheet;
    // Closing the score window is expected to take the sheet with it; the QPointers show this once
    // settle() has run.
    score->Button1Click();
    settle();
    QVERIFY(!gone);
    QVERIFY(!score);
}

// Each row leaves a different window open over the sheet when the time runs out.
void SheetTest::timeOutClosesTheBoxOverTheSheet_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("hand-in confirmation") << "confirmation";
    QTest::newRow("fail notice") << "fail notice";
    QTest::newRow("wrong-answer prompt") << "prompt";
    QTest::newRow("enlarge window of the sheet") << "enlarge";
    QTest::newRow("enlarge window of the prompt") << "prompt enlarge";
}

// Fault: the countdown ran out under the always-on-top confirmation; "时间到！" opened beneath
// it, the exam looked frozen, and the old confirmation stayed on screen after the score.
void SheetTest::timeOutClosesTheBoxOverTheSheet() {
    QFETCH(QString, box);
    TestBank bank;
    loadPaper(bank, 50); // single choice, answer "A"
    Tmnks* sheet = openSheet(4, "C1");
    QPointer<QWidget> open;
    if (box == "confirmation") {
        sheet->btEndClick();
        open = newest<Tksqr>();
    } else if (box == "fail notice") {
        setAnswers(bank, 1, 6, "B"); // six wrong of fifty: the paper can no longer pass
        // Closing a prompt built with six wrong answers and the threshold for 50 brings up the
        // fail notice, a Tksqr.
        Tctts* prompt = createWindow<Tctts>(sheet, 6, Paper::failThreshold(50));
        prompt->close();
        QCOMPARE(newest<Tksqr>()->Label2->text(), QStringLiteral("考试不合格提示"));
        open = newest<Tksqr>();
    } else {
        sheet->btnOptBClick(); // wrong
        sheet->btnNextClick();
        open = newest<Tctts>();
        if (box == "enlarge") {
            // This branch enlarges from the sheet's picture; the next one enlarges from the prompt
            // instead.
            sheet->PicClick();
            open = newest<Tfdck>();
        } else if (box == "prompt enlarge") {
            newest<Tctts>()->picClick();
            open = newest<Tfdck>();
        }
    }
    QVERIFY(open && open->isVisible());

    QStringList texts;
    QStringList aboveTheNotice; // windows still shown when "时间到！" comes up
    // The responder stands in for the message box: it keeps the text, notes every other visible
    // top-level window at that moment, and answers true.
    Dialogs::setResponder([&](Dialogs::Kind, const QString& text) {
        texts << text;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != sheet) aboveTheNotice << w->objectName();
        return true;
    });
    SheetState.RemainingSeconds = 1;
    sheet->Timer1Timer();
    sheet->Timer1Timer(); // a later tick changes nothing
    // An empty responder sends message boxes back to the usual path.
    Dialogs::setResponder({});
    settle();

    QCOMPARE(texts, QStringList{"时间到！"});
    // No window may still be visible over the sheet when the notice comes up.
    QCOMPARE(aboveTheNotice, QStringList{});
    QVERIFY2(!open, "the box is still there after the time-out");
    QStringList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown << w->objectName();
    // After the time-out the only visible top-level window is the score window.
    QCOMPARE(shown, QStringList{newest<Txxts>()->objectName()}); // the score, once, and nothing else
}

// The paper rows vanish while the sheet is open. The next move must show one message and close the
// sheet rather than read rows that are gone.
void SheetTest::aVanishedPaperEndsTheSheet() {
    TestBank bank;
    MessageRecorder rec;
    loadPaper(bank, 50);
    QPointer<Tmnks> sheet = openSheet(4, "C1");
    sheet->btnOptAClick();
    createWindow<TExam4>()->show(); // a new start window empties notes under the sheet
    QCOMPARE(bank.value("SELECT count(*) AS v FROM notes").toInt(), 0);
    sheet->btnNextClick();
    QCOMPARE(rec.texts.size(), 1);
    // The message names the emptied paper.
    QVERIFY(rec.last().contains("试卷已被清空"));
    settle();
    QVERIFY(!sheet);
    // a sheet whose rows vanished without a new start window ends the same way
    loadPaper(bank, 50, {}, 2);
    QPointer<Tmnks> second = openSheet(4, "C1");
    // Deleting the rows directly, with no start window, must end the sheet the same way, with a
    // second message.
    bank.exec("DELETE FROM notes");
    second->btnNextClick();
    QCOMPARE(rec.texts.size(), 2);
    settle();
    QVERIFY(!second);
}

// Tag 3 with C1 needs 100 questions, so a paper of 50 is refused before the countdown starts, and
// the sheet is deleted.
void SheetTest::aShortPaperIsRefused() {
    TestBank bank;
    MessageRecorder rec;
    QCOMPARE(loadPaper(bank, 50), 50); // 50 questions where class C1 needs 100
    QPointer<Tmnks> sheet = openSheet(3, "C1");
    QVERIFY(!sheet->Timer1->isActive());
    settle();
    QCOMPARE(rec.texts, QStringList{"试卷题目不足，无法开始考试。"});
    QVERIFY(!sheet);
}

void SheetTest::pictureClickEnlargesTheCurrentQuestion() {
    TestBank bank;
    MessageRecorder rec;
    // Only question 3 gets the 120×80 picture.
    bank.writePicture("sign.bmp", 120, 80);
    loadPaper(bank, 50, [](int i, TestQuestion& q) {
        if (i == 3) q.pic = "sign.bmp";
    });
    Tmnks* sheet = openSheet(4, "C1");
    // Question 1 has no picture, so the picture box is hidden and lblNoMedia is shown.
    QVERIFY(sheet->Pic->isHidden());
    QVERIFY(!sheet->lblNoMedia->isHidden());
    goTo(sheet, 3);
    QVERIFY(!sheet->Pic->isHidden());
    QVERIFY(sheet->lblNoMedia->isHidden());
    QTest::mouseClick(sheet->Pic, Qt::LeftButton, {}, sheet->Pic->rect().center());
    // Clicking the picture points the enlarge window at question 3 and opens it with the picture
    // loaded.
    QCOMPARE(EnlargeNoteId, 3);
    QVERIFY(newest<Tfdck>());
    QVERIFY(newest<Tfdck>()->pic->hasPicture());
}

// A case question of five lines and options of two: every line is shown, none under another
// or beyond the question panel; a short question keeps the usual places.
void SheetTest::aLongQuestionIsShownWhole() {
    TestBank bank;
    MessageRecorder rec;
    loadPaper(bank, 50, [](int i, TestQuestion& q) {
        if (i != 2) return;
        q.title = "驾驶人崔某持有C1驾驶证，凌晨驾驶一辆核定载质量2吨的轻型货车，装载4.5吨货物，在限速每小时"
                  "60公里的公路上以每小时90公里行驶，撞伤一名骑自行车的人后驾车离开了现场，次日又在未取得"
                  "相应驾驶资格的情况下驾驶中型客车上路。崔某有哪些违法行为？";
        q.a = q.b = q.c = q.d = "能见度小于50米时，车速不得超过每小时20公里，并从最近的出口尽快驶离高速公路";
    });
    Tmnks* sheet = openSheet(4, "C1");
    const QRect usual = sheet->lblOptA->geometry();
    goTo(sheet, 2);
    QWidget* panel = sheet->lblSubTitle->parentWidget();
    int bottom = 0;
    // Each label must be tall enough for its wrapped text at its width and start below the label
    // above it; bottom() is inclusive, hence + 1.
    for (QLabel* l : {sheet->lblSubTitle, sheet->lblOptA, sheet->lblOptB, sheet->lblOptC, sheet->lblOptD}) {
        QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(l->objectName() + " is cut"));
        QVERIFY2(l->y() >= bottom, qPrintable(l->objectName() + " overlaps the line above"));
        bottom = l->geometry().bottom() + 1;
    }
    // The last label must end inside the question panel.
    QVERIFY(bottom <= panel->height());
    goTo(sheet, 3);
    // A short question puts option A back where it was on question 1, and the title keeps its
    // 18-pixel font.
    QCOMPARE(sheet->lblOptA->geometry(), usual);
    QCOMPARE(sheet->lblSubTitle->font().pixelSize(), 18);
}

QTEST_MAIN(SheetTest)
#include "test_sheet.moc"
