// The way into a paper: the main menu's two buttons, the class and subject chooser with its
// keys, the exam start windows and the practice-set windows.
#include "ExamFixture.h"

#include "app/F_main.h"
#include "app/F_xccx.h"
#include "exam/F_Exam1.h"
#include "practice/F_Exerc1.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ExamFixture;

// Tests open the real menu, chooser and start windows over a TestBank and read the notes table to
// see whether and how a paper was drawn.
class StartWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AnimationView::setRenderingEnabled(false); }
    // Closes whatever windows a test left, before the next test begins.
    void cleanup() { closeAll(); }

    void menuOpensTheChooserInItsMode();
    void chooserOpensTheStartWindowOfModeAndSubject_data();
    void chooserOpensTheStartWindowOfModeAndSubject();
    void keypadPlusCyclesThreeGroups_data();
    void keypadPlusCyclesThreeGroups();
    void enterStartsSubjectOneAndKeypadPointCancels();
    void examStartDrawsThePaperAndOpensTheSheet_data();
    void examStartDrawsThePaperAndOpensTheSheet();
    void startWindowsEmptyThePaperAtOnce();
    void examStartWithATooSmallBankSaysSo();
    void examStartWithAnOverLongPlanSaysSo_data();
    void examStartWithAnOverLongPlanSaysSo();
    void practiceSetNumbers_data();
    void practiceSetNumbers();
    void practiceSetButtonsVisibleAndBeyondTheEdge();
    void anEmptySetSaysSo();
};

namespace {
// Plans and questions for a full paper of class C1 (100) and D (50) in both subjects.
void fullBank(TestBank& bank) {
    // The last three numbers of each plan equal the counts of true/false, single and multiple
    // questions added below: 40 + 60 for C1 in sort 1, 20 + 30 for D from the same questions, and
    // 20 + 20 + 10 for C1 in sort 11.
    bank.addPlan("C1", 1, 1, 40, 60, 0);
    bank.addPlan("D", 1, 1, 20, 30, 0);
    bank.addPlan("C1", 3, 11, 20, 20, 10);
    TestQuestion t;
    t.sort = 1;
    t.type = 1;
    bank.addQuestions(1, 40, t);
    t.type = 2;
    bank.addQuestions(101, 60, t);
    // Questions of sort 11 carry examType 2, and their multiple choices have key "AB".
    t.sort = 11;
    t.examType = 2;
    t.type = 1;
    bank.addQuestions(1001, 20, t);
    t.type = 2;
    bank.addQuestions(1101, 20, t);
    t.type = 3;
    t.answer = "AB";
    bank.addQuestions(1201, 10, t);
}

// The count includes the extra row a paper holds after its last question.
int notesCount(TestBank& bank) { return bank.value("SELECT count(*) AS v FROM notes").toInt(); }
} // namespace

// The learning button opens a chooser with Tag 1; the exam button opens a new one with Tag 3 that
// stays on top.
void StartWindowsTest::menuOpensTheChooserInItsMode() {
    TestBank bank;
    MessageRecorder rec;
    Tmain menu;
    menu.imageLearnClick();
    QPointer<Txccx> learn = newest<Txccx>();
    QVERIFY(learn && learn->isVisible());
    QCOMPARE(learn->Tag, 1);
    menu.imageExamClick();
    QVERIFY(newest<Txccx>() != learn.data());
    QCOMPARE(newest<Txccx>()->Tag, 3);
    QCOMPARE(newest<Txccx>()->windowTitle(), QString("选择车型"));
    QVERIFY(newest<Txccx>()->windowFlags() & Qt::WindowStaysOnTopHint);
}

// Combobox index 0 is C1, 1 A2, 2 A1 and 3 D. btnKm1 starts subject one and btnKm3 subject four;
// tag 3 opens exam start windows and tag 1 practice-set windows.
void StartWindowsTest::chooserOpensTheStartWindowOfModeAndSubject_data() {
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("subjectOne");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("code");
    QTest::newRow("exam, subject one, C1") << 3 << true << 0 << "Exam1" << "C1";
    QTest::newRow("exam, subject four, A1") << 3 << false << 2 << "Exam4" << "A1";
    QTest::newRow("sets, subject one, D") << 1 << true << 3 << "Exerc1" << "D";
    QTest::newRow("sets, subject four, A2") << 1 << false << 1 << "Exerc4" << "A2";
}

void StartWindowsTest::chooserOpensTheStartWindowOfModeAndSubject() {
    QFETCH(int, tag);
    QFETCH(bool, subjectOne);
    QFETCH(int, group);
    QFETCH(QString, window);
    QFETCH(QString, code);
    TestBank bank;
    MessageRecorder rec;
    QPointer<Txccx> chooser = createWindow<Txccx>();
    chooser->Tag = tag;
    chooser->show();
    chooser->combobox1->setCurrentIndex(group);
    QTest::mouseClick(subjectOne ? chooser->btnKm1 : chooser->btnKm3, Qt::LeftButton);
    // The chooser is expected to close itself once it opens the start window; after settle() the
    // QPointer shows it gone.
    settle();
    QVERIFY(!chooser);
    QWidget* opened = nullptr;
    QString classCode;
    if (window.startsWith("Exam")) {
        // Both branches are cast to the shared base, so ClassCode is read the same way for either
        // subject.
        TExamStart* w = subjectOne ? static_cast<TExamStart*>(newest<TExam1>()) : newest<TExam4>();
        opened = w;
        classCode = w ? w->ClassCode : QString();
    } else {
        TExercStart* w = subjectOne ? static_cast<TExercStart*>(newest<TExerc1>()) : newest<TExerc4>();
        opened = w;
        classCode = w ? w->ClassCode : QString();
    }
    QVERIFY(opened && opened->isVisible());
    QCOMPARE(opened->objectName(), window);
    QCOMPARE(classCode, code);
}

// Keypad plus steps C1, A2, A1 and back to C1, and leaves D where it is.
void StartWindowsTest::keypadPlusCyclesThreeGroups_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("C1 to A2") << 0 << 1;
    QTest::newRow("A2 to A1") << 1 << 2;
    QTest::newRow("A1 back to C1") << 2 << 0;
    QTest::newRow("D stays") << 3 << 3;
}

void StartWindowsTest::keypadPlusCyclesThreeGroups() {
    QFETCH(int, from);
    QFETCH(int, to);
    Txccx* chooser = createWindow<Txccx>();
    chooser->show();
    chooser->combobox1->setCurrentIndex(from);
    // Only the keypad modifier makes the key count; the plain plus below is ignored.
    QTest::keyClick(chooser->combobox1, Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(chooser->combobox1->currentIndex(), to);
    QTest::keyClick(chooser->combobox1, Qt::Key_Plus); // the plus beside the letters does nothing
    QCOMPARE(chooser->combobox1->currentIndex(), to);
}

// Return acts like the subject-one button for the chosen class, and keypad period closes the
// chooser and opens nothing.
void StartWindowsTest::enterStartsSubjectOneAndKeypadPointCancels() {
    TestBank bank;
    MessageRecorder rec;
    QPointer<Txccx> chooser = createWindow<Txccx>();
    chooser->Tag = 3;
    chooser->show();
    chooser->combobox1->setCurrentIndex(1);
    QTest::keyClick(chooser->combobox1, Qt::Key_Return);
    settle();
    QVERIFY(!chooser);
    QVERIFY(newest<TExam1>());
    QCOMPARE(newest<TExam1>()->ClassCode, QString("A2"));
    QVERIFY(!newest<TExam4>());

    QPointer<TExam1> before = newest<TExam1>();
    chooser = createWindow<Txccx>();
    chooser->show();
    QTest::keyClick(chooser->combobox1, Qt::Key_Period, Qt::KeypadModifier);
    settle();
    QVERIFY(!chooser);
    QCOMPARE(newest<TExam1>().data(), before.data()); // nothing new opened
}

// Subject one uses tag 3 and subject four tag 4; class D and subject four give 50 questions.
void StartWindowsTest::examStartDrawsThePaperAndOpensTheSheet_data() {
    QTest::addColumn<bool>("subjectOne");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("tag");
    QTest::newRow("subject one C1") << true << "C1" << 100 << 3;
    QTest::newRow("subject one D") << true << "D" << 50 << 3;
    QTest::newRow("subject four C1") << false << "C1" << 50 << 4;
}

// A start drawn from fullBank must write questions + 1 notes rows, all with an empty answer, the
// last carrying subid 5000. For C1 in subject one that is 101 rows with row 101 marked; then the
// start window hides and the sheet opens.
void StartWindowsTest::examStartDrawsThePaperAndOpensTheSheet() {
    QFETCH(bool, subjectOne);
    QFETCH(QString, code);
    QFETCH(int, questions);
    QFETCH(int, tag);
    TestBank bank;
    MessageRecorder rec;
    fullBank(bank);
    TExamStart* start = subjectOne ? static_cast<TExamStart*>(createWindow<TExam1>()) : createWindow<TExam4>();
    start->ClassCode = code;
    start->show();
    QVERIFY(start->btnOk->isEnabled());
    QTest::mouseClick(start->btnOk, Qt::LeftButton);
    QVERIFY(rec.texts.isEmpty());
    QCOMPARE(notesCount(bank), questions + 1);
    QCOMPARE(bank.value("SELECT subid AS v FROM notes WHERE noteId=?", {questions + 1}).toInt(), 5000);
    QCOMPARE(bank.value("SELECT count(*) AS v FROM notes WHERE da=''").toInt(), questions + 1);
    QVERIFY(!start->isVisible());
    Tmnks* sheet = newest<Tmnks>();
    QVERIFY(sheet && sheet->isVisible());
    QCOMPARE(sheet->Tag, tag);
    QCOMPARE(sheet->LB_cx->text(), code);
    QCOMPARE(SheetState.QuestionCount, questions);
    QCOMPARE(sheet->edKskm->text(), subjectOne ? QString("科目一理论考试") : QString("科目四理论考试"));
}

// loadPaper fills 51 rows for 50 questions. Creating a start window empties notes at once, before
// any click, and closing it with btnReturn puts nothing back.
void StartWindowsTest::startWindowsEmptyThePaperAtOnce() {
    TestBank bank;
    MessageRecorder rec;
    loadPaper(bank, 50);
    QCOMPARE(notesCount(bank), 51);
    QPointer<TExam4> start = createWindow<TExam4>();
    QCOMPARE(notesCount(bank), 0);
    QCOMPARE(start->Label14->text(), QString("考生姓名：禾岚学途"));
    QCOMPARE(start->Label12->text(), QString("身份证号：37**********"));
    QTest::mouseClick(start->btnReturn, Qt::LeftButton);
    settle();
    QVERIFY(!start);
    QCOMPARE(notesCount(bank), 0);

    // Each new window is checked against a freshly loaded paper, so every empty count is that
    // window's own doing.
    loadPaper(bank, 50, {}, 2);
    TExam1* exam1 = createWindow<TExam1>();
    QCOMPARE(exam1->Label12->text(), QString("考生姓名：禾岚学途"));
    QCOMPARE(exam1->Label14->text(), QString("身份证号：37*********"));
    QCOMPARE(exam1->size(), QSize(1001, 686));
    QCOMPARE(notesCount(bank), 0);
    loadPaper(bank, 50, {}, 3);
    QPointer<TExerc4> sets = createWindow<TExerc4>();
    QCOMPARE(notesCount(bank), 0);
    QTest::mouseClick(sets->btnReturn, Qt::LeftButton);
    settle();
    QVERIFY(!sets);
}

// Too few questions for the plan must show one message, keep the start window and write no row.
void StartWindowsTest::examStartWithATooSmallBankSaysSo() {
    TestBank bank;
    MessageRecorder rec;
    bank.addPlan("C1", 1, 1, 40, 60, 0);
    TestQuestion t;
    t.type = 1;
    bank.addQuestions(1, 10, t); // 10 true/false questions where 40 are planned
    TExam1* start = createWindow<TExam1>();
    start->ClassCode = "C1";
    start->show();
    start->btnOkClick();
    QCOMPARE(rec.texts, QStringList{"试卷题目不足，无法开始考试。"});
    QVERIFY(start->isVisible()); // the learner stays on the start window
    QVERIFY(!newest<Tmnks>());
    QCOMPARE(notesCount(bank), 0);

    // an empty plan the same
    start->ClassCode = "A1";
    // A1 has no plan in this bank and gives the same message a second time.
    start->btnOkClick();
    QCOMPARE(rec.texts.size(), 2);
    QVERIFY(!newest<Tmnks>());
}

// -1 draws all 90 true/false questions, so 90 + 60 = 150 goes over 100 like the first row; 41 + 60
// = 101 goes over by one.
void StartWindowsTest::examStartWithAnOverLongPlanSaysSo_data() {
    QTest::addColumn<int>("pdt");
    QTest::addColumn<int>("xzt");
    QTest::newRow("150 planned for 100") << 90 << 60;
    QTest::newRow("101 planned for 100") << 41 << 60;
    QTest::newRow("a negative count draws every question") << -1 << 60;
}

// Fault: the plan's first 100 rows were kept and the paper lost its make-up without a word.
void StartWindowsTest::examStartWithAnOverLongPlanSaysSo() {
    // The bank holds 90 true/false and 60 single choice, enough for any row, so only the plan's
    // total can cause the refusal.
    QFETCH(int, pdt);
    QFETCH(int, xzt);
    TestBank bank;
    MessageRecorder rec;
    bank.addPlan("C1", 1, 1, pdt, xzt, 0);
    TestQuestion t;
    t.type = 1;
    bank.addQuestions(1, 90, t);
    t.type = 2;
    bank.addQuestions(101, 60, t);
    TExam1* start = createWindow<TExam1>();
    start->ClassCode = "C1";
    start->show();
    start->btnOkClick();
    QCOMPARE(rec.texts, QStringList{"题库的抽题方案超过了试卷的题量（本试卷共100题），无法开始考试。"});
    QVERIFY(start->isVisible());
    QVERIFY(!newest<Tmnks>());
    QCOMPARE(notesCount(bank), 0);
}

// sybz is the stored set number. Subject one with C1 keeps the button number, while D and subject
// four add 10 (3 gives 13, 16 gives 26). Subject one shows the class with the "考试车型：" prefix and
// uses tag 1, subject four tag 2.
void StartWindowsTest::practiceSetNumbers_data() {
    QTest::addColumn<bool>("subjectOne");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("sybz");
    QTest::addColumn<QString>("classText");
    QTest::addColumn<int>("tag");
    QTest::newRow("subject one C1 set 3") << true << "C1" << 3 << 3 << "考试车型：C1" << 1;
    QTest::newRow("subject one D set 3") << true << "D" << 3 << 13 << "考试车型：D" << 1;
    QTest::newRow("subject four C1 set 3") << false << "C1" << 3 << 13 << "C1" << 2;
    QTest::newRow("subject four A2 set 16") << false << "A2" << 16 << 26 << "A2" << 2;
}

void StartWindowsTest::practiceSetNumbers() {
    QFETCH(bool, subjectOne);
    QFETCH(QString, code);
    QFETCH(int, button);
    QFETCH(int, sybz);
    QFETCH(QString, classText);
    QFETCH(int, tag);
    TestBank bank;
    MessageRecorder rec;
    const int needed = Paper::questionCount(subjectOne, code);
    // Set 3 holds 100 questions and the others 50, numbered from set * 1000, so each set has
    // enough for any paper asked of it.
    for (int set : {3, 13, 16, 26}) {
        TestQuestion t;
        t.set = set;
        bank.addQuestions(set * 1000, set == 3 ? 100 : 50, t);
    }
    for (int round = 0; round < 2; ++round) { // the same set twice gives the same paper
        TExercStart* w = subjectOne ? static_cast<TExercStart*>(createWindow<TExerc1>()) : createWindow<TExerc4>();
        w->ClassCode = code;
        w->show();
        QCOMPARE(w->setNumber(button), sybz);
        w->btnStClick(button);
        QVERIFY(rec.texts.isEmpty());
        QCOMPARE(notesCount(bank), needed + 1);
        // The paper must begin with the set's first question, and every drawn question must belong
        // to the set.
        QCOMPARE(bank.value("SELECT min(subid) AS v FROM notes WHERE noteId=1").toInt(), sybz * 1000);
        QCOMPARE(bank.value("SELECT count(*) AS v FROM notes n JOIN subject s ON s.subid=n.subid WHERE s.sybz=?", {sybz}).toInt(),
                 needed);
        Tmnks* sheet = newest<Tmnks>();
        QCOMPARE(sheet->LB_cx->text(), classText);
        QCOMPARE(sheet->Tag, tag);
        QCOMPARE(SheetState.QuestionCount, needed);
        // Hand-in and close come before the next round, so the second round starts from a fresh
        // window.
        sheet->handIn();
        sheet->close();
        settle();
    }
}

// Subject one has 10 set buttons and subject four 16. Only the first 5 or 10 lie inside the
// 1000×680 window; the rest sit beyond its edge but stay visible to the window and reachable by
// Tab.
void StartWindowsTest::practiceSetButtonsVisibleAndBeyondTheEdge() {
    TestBank bank;
    for (bool subjectOne : {true, false}) {
        TExercStart* w = subjectOne ? static_cast<TExercStart*>(createWindow<TExerc1>()) : createWindow<TExerc4>();
        w->show();
        const int visible = subjectOne ? 5 : 10;
        QCOMPARE(w->btnSt.size(), subjectOne ? 10 : 16);
        QCOMPARE(w->size(), QSize(1000, 680));
        for (int i = 0; i < w->btnSt.size(); ++i) {
            QPushButton* b = w->btnSt[i];
            QCOMPARE(b->objectName(), QString("btnSt%1").arg(i + 1));
            QCOMPARE(b->size(), QSize(100, 38));
            QCOMPARE(w->rect().contains(b->geometry()), i < visible);
            QVERIFY(b->focusPolicy() & Qt::TabFocus); // still reached with Tab
            QVERIFY(b->isVisibleTo(w));
        }
        QCOMPARE(w->btnSt[0]->text(), QString("第一套"));
        QCOMPARE(w->btnSt.last()->text(), subjectOne ? QString("第十套") : QString("第十六套"));
        // rows: three then two, or four, four and two
        const int firstRow = subjectOne ? 3 : 4;
        // The last button of the first row shares its y with the first button, and the one after
        // it sits lower.
        QCOMPARE(w->btnSt[firstRow - 1]->y(), w->btnSt[0]->y());
        QVERIFY(w->btnSt[firstRow]->y() > w->btnSt[0]->y());
    }
}

// Set 7 has no questions in the bank, so the click shows one message, the window stays and no
// sheet opens.
void StartWindowsTest::anEmptySetSaysSo() {
    TestBank bank;
    MessageRecorder rec;
    TExerc1* w = createWindow<TExerc1>();
    w->ClassCode = "C1";
    w->show();
    w->btnStClick(7);
    QCOMPARE(rec.texts, QStringList{"本套试题题目不足，无法开始练习。"});
    QVERIFY(w->isVisible());
    QVERIFY(!newest<Tmnks>());
}

QTEST_MAIN(StartWindowsTest)
#include "test_startwindows.moc"
