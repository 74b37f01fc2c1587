// The question windows by keyboard and for screen readers: the answer and page keys on each
// sheet, Tab reaching every control, Chinese names, the answer grid's cells as a screen reader
// reads them, and "语音读题" only where a Chinese voice exists.
#include "ExamFixture.h"

#include "app/F_login.h"
#include "app/F_main.h"
#include "app/F_xccx.h"
#include "browse/F_lltk.h"
#include "browse/F_lltkst.h"
#include "exam/AnswerGrid.h"
#include "exam/F_Ckct.h"
#include "exam/F_Exam1.h"
#include "exam/F_ctts.h"
#include "exam/F_ksqr.h"
#include "exam/F_xxts.h"
#include "practice/F_Exerc1.h"
#include "practice/F_Lxzj.h"
#include "practice/F_SxlxCkct.h"
#include "practice/F_sxlx.h"
#include "practice/F_sxlxst.h"
#include "review/F_odct.h"
#include "review/F_ycst.h"
#include "view/F_fdck.h"
#include "view/PictureBox.h"
#include "view/QuestionReader.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <map>

using namespace ExamFixture;

namespace {
// A 50-question paper: 1 single choice (key A), 2 true/false (key A = √), 3 multiple choice
// (key ABD), the rest single choice.
void loadMixedPaper(TestBank& bank) {
    loadPaper(bank, 50, [](int i, TestQuestion& q) {
        // Worked trace: i = 2 gives type 1, i = 3 gives type 3, and every other i gives type 2;
        // only i = 3 gets the key "ABD", all others "A".
        q.type = i == 2 ? 1 : i == 3 ? 3 : 2;
        q.answer = i == 3 ? QStringLiteral("ABD") : QStringLiteral("A");
    });
}

// Presses keys on the focused control: '<' and '>' are ← and →, other characters their key.
void press(QWidget* window, const QString& keys) {
    // Each character becomes one key click. Letters are upper-cased first because Qt's key codes
    // for letters are the upper-case character codes, so 'a' and 'A' both become Qt::Key_A; digits
    // map to Qt::Key_0 … Qt::Key_9 unchanged.
    for (const QChar c : keys) {
        const Qt::Key key = c == QLatin1Char('<')   ? Qt::Key_Left
                            : c == QLatin1Char('>') ? Qt::Key_Right
                                                    : Qt::Key(c.toUpper().unicode());
        // The focused control is read again before every key, since a key may move the focus; when
        // the focus lies in another window, or nothing has it, the key goes to `window` itself.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == window ? focus : window, key);
    }
}

// Shows the window active, with the focus on the control named `focus`.
bool focusOn(QWidget* window, const QString& focus) {
    window->activateWindow();
    // Fails when the window never becomes active, because without an active window setFocus would
    // not give a control the keyboard.
    if (!QTest::qWaitForWindowActive(window)) return false;
    auto* w = window->findChild<QWidget*>(focus);
    if (!w) return false;
    // Qt::TabFocusReason makes the control see the focus as reached by Tab. The result is taken
    // from hasFocus, so a control whose focus policy refuses focus makes the call false.
    w->setFocus(Qt::TabFocusReason);
    return w->hasFocus();
}

// \p{Han} matches any CJK ideograph, so one Chinese character anywhere in the text is enough.
bool hasHan(const QString& text) { return text.contains(QRegularExpression(QStringLiteral("\\p{Han}"))); }

QString accessibleName(QObject* o) {
    // A missing interface yields an empty name, which then fails the hasHan check.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The controls a learner can reach with Tab: shown, enabled, taking the Tab focus.
QList<QWidget*> tabControls(QWidget* window) {
    QList<QWidget*> out;
    // findChildren searches the whole tree, so nested controls count too. Widgets with a focus
    // proxy are left out because the proxy takes their focus, and isVisibleTo judges visibility
    // relative to `window`, not the screen.
    for (QWidget* w : window->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled() && !w->focusProxy())
            out << w;
    return out;
}

// Three questions in category 1: id 10 true/false with key A, id 20 single choice with key C, id
// 30 multiple choice with key ABD. practiceSheetKeys expects record 1 to be id 10, record 2 id 20
// and record 3 id 30.
std::unique_ptr<TestBank> practiceBank() {
    auto bank = std::make_unique<TestBank>();
    bank->addSort(1, QStringLiteral("法规"));
    TestQuestion q;
    q.sort = 1;
    // The comma operator sets the fields in turn; `q` is reused, so sort stays 1 for all three
    // questions.
    q.id = 10, q.type = 1, q.answer = QStringLiteral("A"), q.title = QStringLiteral("判断");
    bank->addQuestion(q);
    q.id = 20, q.type = 2, q.answer = QStringLiteral("C"), q.title = QStringLiteral("单选");
    bank->addQuestion(q);
    q.id = 30, q.type = 3, q.answer = QStringLiteral("ABD"), q.title = QStringLiteral("多选");
    bank->addQuestion(q);
    return bank;
}

Tsxlxst* openPractice() {
    // Category 1 "法规" is the sort that practiceBank and openWindow add, so the sheet has questions
    // to show.
    PracticeSortId = 1;
    PracticeSortName = QStringLiteral("法规");
    auto* sheet = createWindow<Tsxlxst>();
    sheet->show();
    return sheet;
}

Tlltkst* openBrowser() {
    // Same category as openPractice, so the browser pages through the same questions.
    BrowseSortId = 1;
    BrowseSortName = QStringLiteral("法规");
    auto* browser = createWindow<Tlltkst>();
    browser->show();
    return browser;
}
// Opens the window a Tab/name row names, on a bank that gives it something to show: a paper of
// 50 questions (three of them answered wrongly and marked), category 1 "法规".
QWidget* openWindow(const QString& window, TestBank& bank) {
    // Rows 5–7 are single-choice questions with key A, so "B" answers them wrongly, and errorSign
    // marks the same three subjects.
    loadMixedPaper(bank);
    bank.addSort(1, QStringLiteral("法规"));
    setAnswers(bank, 5, 3, QStringLiteral("B"));
    bank.exec(QStringLiteral("UPDATE subject SET errorSign=1 WHERE subid BETWEEN 5 AND 7"));
    // Each call opens a new sheet, so the hand-in, score and prompt windows each get a sheet of
    // their own.
    const auto sheet = [] { return openSheet(3, QStringLiteral("D")); }; // a mock exam of 50
    // The keys are the `window` strings of the data functions; at() throws std::out_of_range for a
    // name that is not listed.
    const std::map<QString, std::function<QWidget*()>> open{
        {"sheet", [&] { return openSheet(2, QStringLiteral("C1")); }},
        {"practice", [] { return openPractice(); }},
        {"browser", [] { return openBrowser(); }},
        {"review", [] { return createWindow<TCkct>(); }},
        {"main menu", [] { return createWindow<Tmain>(); }},
        {"usage", [] { return createWindow<Tlogin>(); }},
        {"class chooser", [] { return createWindow<Txccx>(); }},
        {"exam start 1", [] { return createWindow<TExam1>(); }},
        {"exam start 4", [] { return createWindow<TExam4>(); }},
        {"hand-in", [&] { return createWindow<Tksqr>(sheet()); }},
        {"score", [&] { return createWindow<Txxts>(sheet()); }},
        {"wrong-answer prompt",
         [&] {
             auto* prompt = createWindow<Tctts>(sheet(), 5, 6);
             // Calling the timer slot directly five times avoids waiting five real seconds for the
             // button to be enabled.
             for (int i = 0; i < 5; ++i)
                 prompt->Timer1Timer(); // "确定" is enabled after five seconds
             return prompt;
         }},
        {"practice sets 1", [] { return createWindow<TExerc1>(); }},
        {"practice sets 4", [] { return createWindow<TExerc4>(); }},
        {"category chooser", [] { return createWindow<Tsxlx>(); }},
        {"browser chooser", [] { return createWindow<Tlltk>(); }},
        {"summary", [] { return createWindow<TLxzj>(); }},
        {"practice review", [] { return createWindow<TSxlxCkct>(); }},
        {"enlarge paper",
         [] {
             // Paper row 1, which loadMixedPaper fills with question 1.
             EnlargeNoteId = 1;
             return createWindow<Tfdck>();
         }},
        {"enlarge bank",
         [] {
             // Subject id 1, the first question loaded into the bank.
             EnlargeSubId = 1;
             return createWindow<Tllfdck>();
         }},
        {"error-prone", [] { return createWindow<Tycst>(); }},
        {"records",
         [] {
             // Three, matching the three wrong answers on rows 5–7.
             Km1ErrorCount = 3;
             return createWindow<Todct>();
         }},
    };
    QWidget* w = open.at(window)();
    w->show();
    // The confirmation window is given the fail-notice text, so the "hand-in and fail notice" row
    // checks its controls with that text shown.
    if (auto* confirm = qobject_cast<Tksqr*>(w))
        confirm->Label2->setText(QStringLiteral("考试不合格提示"));
    return w;
}

// Controls a learner operates: every one of them shown and enabled must take the Tab focus.
bool operable(const QWidget* w) {
    // QAbstractButton covers push, radio, check and tool buttons alike.
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w);
}

// Tab reaches a group of exclusive radio buttons once, at its checked button (Qt takes the others
// out of the Tab chain); the arrow keys choose within the group. True when `reached` names `c` or,
// for such a button, one of its group.
bool reachedOrGroup(const QStringList& reached, QWidget* c) {
    // Worked example: if Tab reached rdbKm1, an auto-exclusive sibling radio button under the same
    // parent also counts as reached.
    if (reached.contains(c->objectName())) return true;
    auto* radio = qobject_cast<QRadioButton*>(c);
    if (!radio || !radio->autoExclusive()) return false;
    // Only direct children are searched because Qt forms auto-exclusive groups among the buttons
    // of one parent.
    for (auto* other :
         radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (other->autoExclusive() && reached.contains(other->objectName())) return true;
    return false;
}

// Tabs on from the focused control until the control named `name` has the focus.
bool tabTo(const QString& name) {
    // The cap of 40 presses ends a Tab chain that never reaches `name` with false instead of
    // looping forever.
    for (int i = 0; i < 40; ++i) {
        QWidget* focus = QApplication::focusWidget();
        // With nothing focused there is nowhere to send Tab, so the search fails at once.
        if (!focus) return false;
        if (focus->objectName() == name) return true;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return false;
}

// Sends a key to the focused control, or to the active window when nothing has the focus.
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target =
        QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    // On failure QVERIFY returns from this helper only; the failure is still recorded, but the
    // calling test keeps running.
    QVERIFY(target);
    QTest::keyClick(target, k, modifiers);
}
} // namespace

class AccessTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Animations draw nothing during the tests.
        AnimationView::setRenderingEnabled(false);
        // Accessibility is switched on once for all tests, so the accessible interfaces behave as
        // they would under a screen reader.
        QAccessible::setActive(true);
    }
    // Every test starts with no Chinese voice and no speech callback, unless it sets its own.
    void init() { QuestionReader::setForTesting(false, {}); }
    void cleanup() {
        // Windows are closed while the reader is still in its test setting; only then is the
        // setting withdrawn with std::nullopt, so no answer stays forced.
        closeAll();
        QuestionReader::setForTesting(std::nullopt, {});
    }

    void examSheetKeys_data();
    void examSheetKeys();
    void practiceSheetKeys_data();
    void practiceSheetKeys();
    void pageKeys_data();
    void pageKeys();
    void tabReachesEveryControlAndEachHasAChineseName_data();
    void tabReachesEveryControlAndEachHasAChineseName();
    void focusedButtonIsFramed_data();
    void focusedButtonIsFramed();
    void mockExamFromTheKeyboardAlone();
    void gridCellsTellTheirNumberAndState_data();
    void gridCellsTellTheirNumberAndState();
    void gridReportsTheSelectedCellAndTheCellUnderAPoint();
    void pictureBoxIsAGraphicThatEnlargesByKey();
    void speechButtonOnlyWithAChineseVoice_data();
    void speechButtonOnlyWithAChineseVoice();
    void chineseVoiceIsFoundAmongTheLocales_data();
    void chineseVoiceIsFoundAmongTheLocales();
};

void AccessTest::examSheetKeys_data() {
    QTest::addColumn<int>("question");   // shown first
    QTest::addColumn<QString>("focus");  // control with the focus
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("stored"); // da of `question` afterwards
    QTest::addColumn<int>("shownAfter");
    QTest::addColumn<QString>("cell"); // grid text of `question` afterwards
    // An empty `cell` means the question's grid cell stays blank, because the sheet has not moved
    // on by 下一题.
    QTest::newRow("1 picks A") << 1 << "btEnd" << "1" << "A" << 1 << "";
    QTest::newRow("C picks C") << 1 << "btEnd" << "c" << "C" << 1 << "";
    QTest::newRow("4 picks D") << 1 << "btEnd" << "4" << "D" << 1 << "";
    // "B2D" on a single-choice question picks B, then B again by digit, then D; only the last
    // choice is stored.
    QTest::newRow("last key counts") << 1 << "btEnd" << "B2D" << "D" << 1 << "";
    QTest::newRow("V on true/false is √") << 2 << "btEnd" << "v" << "A" << 2 << "";
    QTest::newRow("X on true/false is X") << 2 << "btEnd" << "x" << "B" << 2 << "";
    QTest::newRow("C on true/false has no button") << 2 << "btEnd" << "c" << "" << 2 << "";
    QTest::newRow("V on single choice means nothing") << 1 << "btEnd" << "vx" << "" << 1 << "";
    // Toggling traced: C on, A on, D on, C off, which leaves AD.
    QTest::newRow("multiple choice toggles") << 3 << "btEnd" << "CADC" << "AD" << 3 << "";
    QTest::newRow("digits toggle too") << 3 << "btEnd" << "124" << "ABD" << 3 << "";
    QTest::newRow("→ leaves by 下一题") << 1 << "btEnd" << "A>" << "A" << 2 << "A";
    QTest::newRow("wrong answer, → prompts") << 1 << "btEnd" << "B>" << "B" << 2 << "B";
    QTest::newRow("← on the first stays") << 1 << "btEnd" << "<" << "" << 1 << "";
    QTest::newRow("← leaves by 上一题") << 3 << "btEnd" << "<" << "" << 2 << "";
    // A is stored, → moves on, ← comes back to question 1, and C no longer changes the locked
    // answer.
    QTest::newRow("back on an answered question it stays locked") << 1 << "btEnd" << "A><C" << "A" << 1 << "A";
    // With the grid focused, B still answers, but → moves the grid's selection to question 2
    // without filling question 1's cell.
    QTest::newRow("grid keeps its arrows: a jump") << 1 << "StringGrid1" << "B>" << "B" << 2 << "";
    // Edit1 takes "1a>" as typing, so nothing is answered and the sheet stays on question 1.
    QTest::newRow("text box keeps its typing") << 1 << "Edit1" << "1a>" << "" << 1 << "";
}

void AccessTest::examSheetKeys() {
    QFETCH(int, question);
    QFETCH(QString, focus);
    QFETCH(QString, keys);
    QFETCH(QString, stored);
    QFETCH(int, shownAfter);
    QFETCH(QString, cell);
    TestBank bank;
    loadMixedPaper(bank);
    MessageRecorder boxes;
    Tmnks* sheet = openSheet(2, QStringLiteral("C1"));
    // Clicking the question's grid cell selects and shows it, as a learner's click would.
    sheet->StringGrid1Click(Tmnks::cellOf(question, 10).x(), Tmnks::cellOf(question, 10).y());
    QVERIFY(focusOn(sheet, focus));
    press(sheet, keys);
    // noteId equals the question number because paper row i holds question i.
    QCOMPARE(bank.value("SELECT da AS v FROM notes WHERE noteId=?", {question}).toString(), stored);
    QCOMPARE(SheetState.CurrentNo, shownAfter);
    const QPoint at = Tmnks::cellOf(question, 10);
    QCOMPARE(sheet->StringGrid1->cell(at.x(), at.y()), cell);
    // No message box may pop up during any of these key sequences.
    QVERIFY(boxes.texts.isEmpty());
}

void AccessTest::practiceSheetKeys_data() {
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("recorded"); // Exercise rows "subId:da" afterwards
    QTest::addColumn<int>("shownAfter");
    QTest::newRow("V on true/false is √") << 1 << "BitBtn1" << "v" << "10:A" << 1;
    QTest::newRow("X on true/false is X") << 1 << "BitBtn1" << "x" << "10:B" << 1;
    QTest::newRow("D on true/false has no button") << 1 << "BitBtn1" << "d" << "" << 1;
    QTest::newRow("2 picks B") << 2 << "BitBtn1" << "2" << "20:B" << 2;
    // A then C replaces the first choice, and → only moves, so Exercise keeps a single row "20:C".
    QTest::newRow("answers change, moving does not answer") << 2 << "BitBtn1" << "ac>" << "20:C" << 3;
    QTest::newRow("multiple choice toggles") << 3 << "BitBtn1" << "dabb" << "30:AD" << 3;
    QTest::newRow("← goes back") << 3 << "BitBtn1" << "<<" << "" << 1;
    // From question 2, the first → reaches question 3 and the other two leave it there.
    QTest::newRow("→ stops at the last") << 2 << "BitBtn1" << ">>>" << "" << 3;
    QTest::newRow("number box keeps its digits") << 2 << "Edit2" << "1" << "" << 2;
}

void AccessTest::practiceSheetKeys() {
    QFETCH(int, question);
    QFETCH(QString, focus);
    QFETCH(QString, keys);
    QFETCH(QString, recorded);
    QFETCH(int, shownAfter);
    auto bank = practiceBank();
    MessageRecorder boxes;
    Tsxlxst* sheet = openPractice();
    // First followed by MoveBy(question − 1) puts the query on record `question`; ShowQuestion
    // then draws that record.
    sheet->q_subject.First();
    sheet->q_subject.MoveBy(question - 1);
    sheet->ShowQuestion();
    QVERIFY(focusOn(sheet, focus));
    press(sheet, keys);
    Query q(&bank->module().UniConn);
    // Rows come back in the query's order and are joined with spaces; no rows give the empty
    // string the data rows expect.
    q.setSql({QStringLiteral("SELECT subId, da FROM Exercise")});
    q.Open();
    QStringList rows;
    for (q.First(); !q.Eof(); q.Next()) rows << q.text("subId") + QLatin1Char(':') + q.text("da");
    QCOMPARE(rows.join(QLatin1Char(' ')), recorded);
    QCOMPARE(sheet->q_subject.RecNo(), shownAfter);
    QVERIFY(boxes.texts.isEmpty());
}

void AccessTest::pageKeys_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("positionAfter");
    QTest::newRow("browser →") << "browser" << ">" << 2;
    QTest::newRow("browser → → ←") << "browser" << ">><" << 2;
    // The browser has the three questions of practiceBank, so four → presses stop at 3.
    QTest::newRow("browser → stops at the last") << "browser" << ">>>>" << 3;
    QTest::newRow("browser has nothing to answer") << "browser" << "1abvx" << 1;
    QTest::newRow("review →") << "review" << ">" << 2;
    QTest::newRow("review ← on the first stays") << "review" << "<" << 1;
    // The review holds the three wrong answers on rows 5–7, so five → presses stop at position 3.
    QTest::newRow("review → stops at the last") << "review" << ">>>>>" << 3;
}

void AccessTest::pageKeys() {
    QFETCH(QString, window);
    QFETCH(QString, keys);
    QFETCH(int, positionAfter);
    MessageRecorder boxes;
    // The browser pages a category bank; the review pages the wrong answers of a paper.
    if (window == QLatin1String("browser")) {
        auto bank = practiceBank();
        Tlltkst* browser = openBrowser();
        QVERIFY(focusOn(browser, QStringLiteral("BitBtn6")));
        press(browser, keys);
        QCOMPARE(browser->q_subject.RecNo(), positionAfter);
    } else {
        TestBank bank;
        loadMixedPaper(bank);
        setAnswers(bank, 5, 3, QStringLiteral("B")); // three wrong answers to review
        auto* review = createWindow<TCkct>();
        review->show();
        QVERIFY(focusOn(review, QStringLiteral("btnMain")));
        press(review, keys);
        QCOMPARE(review->position(), positionAfter);
    }
    QVERIFY(boxes.texts.isEmpty());
}

void AccessTest::tabReachesEveryControlAndEachHasAChineseName_data() {
    QTest::addColumn<QString>("window");
    // When not empty, the names must appear one after another in the Tab run; an empty list leaves
    // the order unchecked.
    QTest::addColumn<QStringList>("order"); // controls Tab reaches one after the other
    QTest::newRow("exam sheet") << "sheet"
                                << QStringList{"btnOptA", "btnOptB", "btnOptC", "btnOptD"};
    QTest::newRow("sequential practice") << "practice" << QStringList{};
    QTest::newRow("browser") << "browser" << QStringList{};
    QTest::newRow("review") << "review" << QStringList{};
    QTest::newRow("main menu") << "main menu"
                               << QStringList{"imageLearn", "imageExam",   "imageBrow1",
                                              "imageBrow3", "imageRecord", "imageUpdate",
                                              "imageQuit",  "Image11"};
    QTest::newRow("usage") << "usage" << QStringList{"btnClose"};
    QTest::newRow("class chooser")
        << "class chooser" << QStringList{"combobox1", "btnKm1", "btnKm3", "btnCancel"};
    QTest::newRow("exam start 1") << "exam start 1" << QStringList{"btnOk", "btnReturn"};
    QTest::newRow("exam start 4") << "exam start 4" << QStringList{"btnOk", "btnReturn"};
    QTest::newRow("hand-in and fail notice") << "hand-in" << QStringList{"Button1", "Button2"};
    QTest::newRow("score") << "score" << QStringList{"Button1", "Button2"};
    QTest::newRow("wrong-answer prompt") << "wrong-answer prompt" << QStringList{};
    QTest::newRow("practice sets 1")
        << "practice sets 1" << QStringList{"btnSt1", "btnSt2", "btnSt3"};
    QTest::newRow("practice sets 4") << "practice sets 4" << QStringList{"btnSt1", "btnSt2"};
    QTest::newRow("category chooser") << "category chooser" << QStringList{"combLic", "rdbKm1"};
    QTest::newRow("browser chooser") << "browser chooser" << QStringList{"btnBrow", "btnReturn"};
    QTest::newRow("summary") << "summary" << QStringList{"Button1", "Button2", "btnCkct"};
    QTest::newRow("practice review") << "practice review" << QStringList{};
    QTest::newRow("enlarge paper") << "enlarge paper" << QStringList{};
    QTest::newRow("enlarge bank") << "enlarge bank" << QStringList{};
    QTest::newRow("error-prone") << "error-prone" << QStringList{};
    QTest::newRow("records") << "records" << QStringList{};
}

void AccessTest::tabReachesEveryControlAndEachHasAChineseName() {
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    // A voice is on, so the speech button is shown and must also be a tab stop with a Chinese
    // name.
    QuestionReader::setForTesting(true, [](const QString&) {}); // the speech button too
    TestBank bank;
    MessageRecorder boxes;
    QWidget* w = openWindow(window, bank);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QList<QWidget*> controls = tabControls(w);
    // A window with no tab stop at all fails here.
    QVERIFY(!controls.isEmpty());
    QStringList names;
    for (QWidget* c : controls)
        names << c->objectName();
    // Every operable control that is shown and enabled must be a tab stop, or share a radio group
    // with one, which catches buttons set to take no focus.
    for (QWidget* c : w->findChildren<QWidget*>())
        if (operable(c) && c->isVisibleTo(w) && c->isEnabled())
            QVERIFY2(reachedOrGroup(names, c),
                     qPrintable(c->objectName() + QStringLiteral(" is no tab stop")));
    // Each tab stop's accessible name must contain at least one Chinese character.
    for (QWidget* c : controls)
        QVERIFY2(hasHan(accessibleName(c)), qPrintable(c->objectName() + QStringLiteral(": ") + accessibleName(c)));

    QVERIFY(focusOn(w, controls.first()->objectName()));
    QStringList reached;
    // 2 × n + 2 presses go round the chain at least twice, so a wrap-around from the last control
    // back to the first also appears in `reached`.
    for (int i = 0; i < 2 * controls.size() + 2; ++i) {
        reached << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (QWidget* c : controls)
        QVERIFY2(reachedOrGroup(reached, c), qPrintable(c->objectName()));
    if (!order.isEmpty()) {
        const QString run = reached.join(QLatin1Char(' '));
        // The check is a substring of the space-joined run, so `order` must appear consecutively
        // somewhere in it.
        QVERIFY2(run.contains(order.join(QLatin1Char(' '))), qPrintable(run));
    }
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.last())); // Tab types nothing into a number box
}

void AccessTest::focusedButtonIsFramed_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::newRow("class chooser") << "class chooser"
                                   << "btnKm3";
    QTest::newRow("exam start") << "exam start 1"
                                << "btnOk";
    QTest::newRow("hand-in") << "hand-in"
                             << "Button1";
    QTest::newRow("score") << "score"
                           << "Button1";
    QTest::newRow("wrong-answer prompt") << "wrong-answer prompt"
                                         << "BT_xsks";
    QTest::newRow("practice sets") << "practice sets 1"
                                   << "btnSt2";
    QTest::newRow("category chooser") << "category chooser"
                                      << "btnBrow";
    QTest::newRow("summary") << "summary"
                             << "btnCkct";
    QTest::newRow("enlarge") << "enlarge bank"
                             << "fdck";
    QTest::newRow("review toolbar") << "records"
                                    << "btnNext";
    QTest::newRow("browser") << "browser"
                             << "btnNext";
    QTest::newRow("main menu") << "main menu"
                               << "imageExam";
}

// The focused button carries a frame of clearly more than a faint line: in the grab of the button
// with the focus, its left edge differs plainly from the grab without it all the way down.
void AccessTest::focusedButtonIsFramed() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    TestBank bank;
    MessageRecorder boxes;
    QWidget* w = openWindow(window, bank);
    // Only push buttons are searched; the main menu's imageExam has to be one for its row to pass.
    auto* b = w->findChild<QPushButton*>(button);
    QVERIFY(b);
    QVERIFY(focusOn(w, button));
    // Grabs of the same button with and without the focus are compared pixel by pixel.
    const QImage focused = b->grab().toImage();
    b->clearFocus();
    QVERIFY(!b->hasFocus());
    const QImage plain = b->grab().toImage();
    QCOMPARE(focused.size(), plain.size());
    // rows whose left edge (its first five pixels) changes by a large step with the focus
    int changed = 0, rows = 0;
    // The six rows at the top and at the bottom are left out; every other row is counted in
    // `rows`.
    for (int y = 6; y < plain.height() - 6; ++y, ++rows)
        for (int x = 0; x < 5; ++x) {
            const QColor a = focused.pixelColor(x, y), p = plain.pixelColor(x, y);
            // A pixel changes enough when its red, green and blue differences add up to 150 or
            // more out of 765; for example, (240,240,240) against (0,120,215) gives 240 + 120 + 25
            // = 385. The break counts each row at most once.
            if (qAbs(a.red() - p.red()) + qAbs(a.green() - p.green()) + qAbs(a.blue() - p.blue()) >=
                150) {
                ++changed;
                break;
            }
        }
    // Passes only if every counted row has at least one such pixel among its first five.
    QVERIFY2(changed == rows, qPrintable(QStringLiteral("%1 of %2 rows").arg(changed).arg(rows)));
}

// A whole mock exam by keys alone: the main menu's "模拟考试", the class group and subject four in
// the chooser, "确定" on the start window, every question answered and moved on by keys, "交卷",
// the confirmation, and the score.
void AccessTest::mockExamFromTheKeyboardAlone() {
    TestBank bank;
    bank.addPlan(QStringLiteral("A2"), 3, 11, 20, 30, 0);
    TestQuestion t;
    t.sort = 11;
    t.examType = 2;
    t.answer = QStringLiteral("A");
    t.type = 1;
    // Twenty true/false questions from id 1001 and thirty single-choice questions from id 1101,
    // all of sort 11 with key A, together make the paper of 50 questions that SheetState reports
    // later.
    bank.addQuestions(1001, 20, t);
    t.type = 2;
    bank.addQuestions(1101, 30, t);
    MessageRecorder boxes;

    Tmain* menu = createWindow<Tmain>();
    menu->show();
    menu->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(menu));
    QVERIFY(QApplication::focusWidget());
    QVERIFY(tabTo(QStringLiteral("imageExam")));
    key(Qt::Key_Return);

    // QPointer becomes null once the window is deleted, which is how the later checks see the
    // chooser closed.
    QPointer<Txccx> chooser = newest<Txccx>();
    QVERIFY(chooser && chooser->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(chooser));
    // The chooser starts with the focus on its class combo box.
    QCOMPARE(QApplication::focusWidget(), chooser->combobox1);
    key(Qt::Key_Down); // A2、B2
    QVERIFY(tabTo(QStringLiteral("btnKm3")));
    key(Qt::Key_Return);
    // Running the deferred deletes lets the closed chooser really disappear before the pointer is
    // checked.
    settle();
    QVERIFY(!chooser);

    QPointer<TExam4> start = newest<TExam4>();
    QVERIFY(start && start->isVisible());
    QCOMPARE(start->ClassCode, QStringLiteral("A2"));
    QVERIFY(QTest::qWaitForWindowActive(start));
    QVERIFY(tabTo(QStringLiteral("btnOk")));
    key(Qt::Key_Return);
    settle();
    QVERIFY(!start);

    QPointer<Tmnks> sheet = newest<Tmnks>();
    QVERIFY(sheet && sheet->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    QCOMPARE(SheetState.QuestionCount, 50);
    QVERIFY(tabTo(QStringLiteral("btnNext")));
    // Key 1 answers A, the key of every question, and → moves on; CurrentNo is checked before each
    // step, so a missed move fails at once.
    for (int n = 1; n <= 50; ++n) {
        QCOMPARE(SheetState.CurrentNo, n);
        key(Qt::Key_1);
        key(Qt::Key_Right);
    }
    QVERIFY(tabTo(QStringLiteral("btEnd")));
    key(Qt::Key_Return);

    QPointer<Tksqr> confirm = newest<Tksqr>();
    QVERIFY(confirm && confirm->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(confirm));
    // With all fifty questions answered, the confirmation shows 50 in lbl1.
    QCOMPARE(confirm->lbl1->text(), QStringLiteral("50"));
    QVERIFY(tabTo(QStringLiteral("Button1"))); // 确认交卷
    key(Qt::Key_Return);
    settle();
    QVERIFY(!confirm);

    QPointer<Txxts> score = newest<Txxts>();
    QVERIFY(score && score->isVisible());
    // Every answer is right, so the score is the full 100.
    QCOMPARE(score->lbksfs->text(), QStringLiteral("100 分"));
    QCOMPARE(score->lb_ksjg->text(), QStringLiteral("恭喜您，考试合格！！"));
    QVERIFY(QTest::qWaitForWindowActive(score));
    key(Qt::Key_Return); // 关闭
    settle();
    QVERIFY(!score);
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.last()));
}

void AccessTest::gridCellsTellTheirNumberAndState_data() {
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("da");
    QTest::addColumn<QString>("name");
    QTest::newRow("unanswered") << 1 << "" << "第1题 未答";
    // A single space counts as unanswered, just like an empty answer.
    QTest::newRow("blank is unanswered") << 10 << " " << "第10题 未答";
    QTest::newRow("answered right") << 11 << "A" << "第11题 已答";
    QTest::newRow("answered wrong") << 12 << "C" << "第12题 答错";
    // "AB" against the key "ABD" is only part right, which the grid reports as wrong.
    QTest::newRow("multiple choice part right is wrong") << 3 << "AB" << "第3题 答错";
    QTest::newRow("last cell") << 50 << "A" << "第50题 已答";
}

void AccessTest::gridCellsTellTheirNumberAndState() {
    QFETCH(int, question);
    QFETCH(QString, da);
    QFETCH(QString, name);
    TestBank bank;
    loadMixedPaper(bank);
    // Only the question under test gets an answer; every other row stays unanswered.
    setAnswers(bank, question, 1, da);
    Tmnks* sheet = openSheet(2, QStringLiteral("C1"));
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(sheet->StringGrid1);
    QVERIFY(grid);
    QCOMPARE(grid->role(), QAccessible::Table);
    QVERIFY(hasHan(grid->text(QAccessible::Name)));
    // One child per question; the header cells are not children.
    QCOMPARE(grid->childCount(), 50);
    // Children are indexed from 0, so question n is child n − 1.
    QAccessibleInterface* cell = grid->child(question - 1);
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), name);
    QCOMPARE(cell->parent(), grid);
    QCOMPARE(grid->indexOfChild(cell), question - 1);
    const QRect r = sheet->StringGrid1->cellRect(Tmnks::cellOf(question, 10).x(), Tmnks::cellOf(question, 10).y());
    // cellRect is in the grid's own coordinates, while the accessible rect is on the screen, hence
    // the mapToGlobal.
    QCOMPARE(cell->rect(), QRect(sheet->StringGrid1->mapToGlobal(r.topLeft()), r.size()));
}

void AccessTest::gridReportsTheSelectedCellAndTheCellUnderAPoint() {
    TestBank bank;
    loadMixedPaper(bank);
    Tmnks* sheet = openSheet(3, QStringLiteral("D"));
    QVERIFY(focusOn(sheet, QStringLiteral("StringGrid1")));
    // Column 7 of row 2 is question 17, ten questions per row.
    sheet->StringGrid1Click(7, 2); // question 17
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(sheet->StringGrid1);
    QAccessibleInterface* focused = grid->focusChild();
    QVERIFY(focused);
    QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("第17题 未答"));
    QVERIFY(focused->state().selected && focused->state().focused);
    // Only the clicked cell is selected; question 1's cell is not.
    QVERIFY(!grid->child(0)->state().selected);
    // Column 3 of row 4 is question 33.
    const QPoint centre = sheet->StringGrid1->mapToGlobal(sheet->StringGrid1->cellRect(3, 4).center());
    QCOMPARE(grid->childAt(centre.x(), centre.y())->text(QAccessible::Name), QStringLiteral("第33题 未答"));
    // Column 0 holds the row headers, so a point there finds no cell.
    const QPoint header = sheet->StringGrid1->mapToGlobal(sheet->StringGrid1->cellRect(0, 4).center());
    QCOMPARE(grid->childAt(header.x(), header.y()), nullptr);
}

void AccessTest::pictureBoxIsAGraphicThatEnlargesByKey() {
    TestBank bank;
    // A 60 × 40 picture file that question 1 refers to.
    bank.writePicture(QStringLiteral("sign.jpg"), 60, 40);
    // Only question 1, the question shown first, gets the picture.
    loadPaper(bank, 50, [](int i, TestQuestion& q) {
        if (i == 1) q.pic = QStringLiteral("sign.jpg");
    });
    Tmnks* sheet = openSheet(2, QStringLiteral("C1"));
    QVERIFY(sheet->Pic->hasPicture());
    QAccessibleInterface* pic = QAccessible::queryAccessibleInterface(sheet->Pic);
    QCOMPARE(pic->role(), QAccessible::Graphic);
    QCOMPARE(pic->text(QAccessible::Name), QStringLiteral("试题图片"));
    QAccessibleImageInterface* image = pic->imageInterface();
    QVERIFY(image);
    // The reported size is the rectangle the picture is drawn in on the sheet.
    QCOMPARE(image->imageSize(), sheet->Pic->pictureRect().size());
    QVERIFY(hasHan(image->imageDescription()));
    QVERIFY(pic->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // One click comes from Return on the focused picture, the other from the accessible press
    // action, giving the two counted below.
    QSignalSpy clicks(sheet->Pic, &PictureBox::clicked);
    QVERIFY(focusOn(sheet, QStringLiteral("Pic")));
    QTest::keyClick(sheet->Pic, Qt::Key_Return);
    pic->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.size(), 2);
}

void AccessTest::speechButtonOnlyWithAChineseVoice_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("voice");
    for (const char* w : {"sheet", "practice", "browser"}) {
        QTest::addRow("%s without a voice", w) << QString::fromLatin1(w) << false;
        QTest::addRow("%s with a voice", w) << QString::fromLatin1(w) << true;
    }
}

void AccessTest::speechButtonOnlyWithAChineseVoice() {
    QFETCH(QString, window);
    QFETCH(bool, voice);
    QStringList said;
    // Every text the reader would speak is collected in `said` instead.
    QuestionReader::setForTesting(voice, [&said](const QString& text) { said << text; });
    TestBank bank;
    MessageRecorder boxes;
    QWidget* w = nullptr;
    QString title;
    if (window == QLatin1String("sheet")) {
        loadMixedPaper(bank);
        w = openSheet(2, QStringLiteral("C1"));
        title = QStringLiteral("第1题的题目");
    } else {
        bank.addSort(1, QStringLiteral("法规"));
        TestQuestion q;
        q.sort = 1;
        q.title = QStringLiteral("会车时应当怎样做");
        // Two questions with the same title in category 1, so the practice sheet and the browser
        // both open on that title.
        bank.addQuestions(1, 2, q);
        w = window == QLatin1String("practice") ? static_cast<QWidget*>(openPractice()) : openBrowser();
        title = q.title;
    }
    auto* button = w->findChild<QPushButton*>(QStringLiteral("btnSpeak"));
    QVERIFY(button);
    // The button shows exactly when a Chinese voice exists.
    QCOMPARE(button->isVisible(), voice);
    // The key legend lists "L 语音读题" under the same condition.
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblKeys"))->text().contains(QStringLiteral("L 语音读题")), voice);
    const QString focus = window == QLatin1String("sheet")      ? QStringLiteral("btEnd")
                          : window == QLatin1String("practice") ? QStringLiteral("BitBtn1")
                                                                : QStringLiteral("BitBtn6");
    QVERIFY(focusOn(w, focus));
    // Without a voice, L must say nothing and raise no box.
    press(w, QStringLiteral("l"));
    if (!voice) {
        QVERIFY(said.isEmpty());
        QVERIFY(boxes.texts.isEmpty());
        return;
    }
    button->click();
    // One reading comes from the L key and one from the button; both must be the same text.
    QCOMPARE(said.size(), 2);
    QCOMPARE(said[0], said[1]);
    QVERIFY2(said[0].contains(title), qPrintable(said[0]));
    // The reading includes the options as well as the title, for example "选项B".
    QVERIFY2(said[0].contains(QStringLiteral("选项B")), qPrintable(said[0]));
    QVERIFY(boxes.texts.isEmpty());
}

void AccessTest::chineseVoiceIsFoundAmongTheLocales_data() {
    QTest::addColumn<QStringList>("locales");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("English only") << QStringList{"en_US", "de_DE"} << false;
    // One Chinese locale among others is enough.
    QTest::newRow("Mandarin among others") << QStringList{"en_US", "zh_CN"} << true;
    QTest::newRow("Taiwan") << QStringList{"zh_TW"} << true;
    // Cantonese counts as Chinese as well.
    QTest::newRow("Cantonese") << QStringList{"yue_HK"} << true;
    QTest::newRow("Japanese is not Chinese") << QStringList{"ja_JP"} << false;
}

void AccessTest::chineseVoiceIsFoundAmongTheLocales() {
    QFETCH(QStringList, locales);
    QFETCH(bool, chinese);
    QList<QLocale> list;
    for (const QString& l : locales) list << QLocale(l);
    // Built from locale names, the list is checked only for whether it holds a Chinese locale.
    QCOMPARE(QuestionReader::chineseIn(list), chinese);
}

// QTEST_MAIN creates the QApplication that the widgets need and runs every private slot as a test.
QTEST_MAIN(AccessTest)
#include "test_access.moc"
