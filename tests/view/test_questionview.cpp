// The question view in its three presentations, the media rules and the enlarge fitting.
#include "TestBank.h"

#include "data/Query.h"
#include "data/StoredText.h"
#include "view/AnimationView.h"
#include "view/F_fdck.h"
#include "view/PictureBox.h"
#include "view/QuestionView.h"
#include "view/WindowRegistry.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

// Qt Test fixture. Each slot that has a _data partner runs once per row that the partner adds, and
// each row reads its columns through QFETCH.
class QuestionViewTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test slot, so AnimationView never renders in any test. The views built
    // later only record what they would load.
    void initTestCase() { AnimationView::setRenderingEnabled(false); }

    void answeringShowsTheLearnersAnswer_data();
    void answeringShowsTheLearnersAnswer();
    void answeringColoursByTypeOnTheExamSheet();
    void promptShowsBothAnswersAsStored();
    void revealedTicksTheRightOptions_data();
    void revealedTicksTheRightOptions();
    void revealedResetsColoursBetweenRows();
    void mediaVisibility_data();
    void mediaVisibility();
    void stretchRuleAt4000Bytes_data();
    void stretchRuleAt4000Bytes();
    void enlargeFitting_data();
    void enlargeFitting();
    void enlargeWindowPlacesThePaperPicture();
    void browserEnlargeWindowShowsPictureAndPage_data();
    void browserEnlargeWindowShowsPictureAndPage();
};

namespace {
// A window with every control a question view can have.
struct View {
    QWidget window;
    QuestionControls c;
    // Every control is a child of window, and the browser is a child of group, so destroying a
    // View deletes them all. Hiding group is what the tests read as hiding the animation.
    View() {
        c.title = new QLabel(&window);
        for (int i = 0; i < 4; ++i) {
            c.opt[i] = new QLabel(&window);
            c.button[i] = new QPushButton(&window);
            c.check[i] = new QCheckBox(&window);
        }
        c.typeLabel = new QLabel(&window);
        c.instruction = new QLabel(&window);
        c.answer = new QLabel(&window);
        c.yourAnswer = new QLabel(&window);
        c.info = new QLabel(&window);
        c.picture = new PictureBox({true, false}, &window);
        // The stretch test relies on this 320x200 box. A 40x30 picture centred in it lands at
        // ((320-40)/2, (200-30)/2) = (140, 85).
        c.picture->resize(320, 200);
        c.group = new QFrame(&window);
        c.browser = new AnimationView(c.group);
    }
    // Labels are compared through the WindowText role, which is the colour the views set on titles
    // and options.
    QColor colour(QWidget* w) const { return w->palette().color(QPalette::WindowText); }
};

// Builds a row with the four options 甲乙丙丁 and the title stored through EncodeStoredText. The
// learner's answer da is empty unless given.
QuestionRow row(int type, const QString& answer, const QString& da = {}) {
    QuestionRow r;
    r.subType = type;
    r.subTitle = EncodeStoredText(QStringLiteral("题目"));
    r.opt[0] = "甲";
    r.opt[1] = "乙";
    r.opt[2] = "丙";
    r.opt[3] = "丁";
    r.answer = answer;
    r.da = da;
    return r;
}

// The exam sheet's choices. Pages take the plain ".html" suffix, where the default choices take
// "x.html" (see mediaVisibility), a picture hides the animation, and type hints are shown.
QuestionChoices examSheet() {
    QuestionChoices c;
    c.pageSuffix = ".html";
    c.pictureHidesAnimation = true;
    c.examTypeHints = true;
    return c;
}
} // namespace

void QuestionViewTest::answeringShowsTheLearnersAnswer_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("da");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("ticked");
    // True/false answers A and B show as √ and X. Single choice shows its letter. Multiple choice
    // also ticks one check box per letter of da.
    QTest::newRow("true/false B") << 1 << "B" << "X" << "";
    QTest::newRow("true/false A") << 1 << "A" << "√" << "";
    QTest::newRow("single C") << 2 << "C" << "C" << "";
    QTest::newRow("multiple BD") << 3 << "BD" << "BD" << "BD";
    QTest::newRow("multiple none") << 3 << "" << "" << "";
}

void QuestionViewTest::answeringShowsTheLearnersAnswer() {
    QFETCH(int, type);
    QFETCH(QString, da);
    QFETCH(QString, shown);
    QFETCH(QString, ticked);
    View v;
    // The stale tick on check[0] proves that showAnswering clears the boxes: the "multiple BD" row
    // expects check[0] unticked.
    v.c.check[0]->setChecked(true); // left over from an earlier question
    // The number 7 becomes the title prefix "7、".
    QuestionView::showAnswering(v.c, examSheet(), row(type, "A", da), 7);
    QCOMPARE(v.c.title->text(), QString("7、题目"));
    QCOMPARE(v.c.answer->text(), shown);
    // A true/false question uses only two buttons, √ and X. The other two buttons are hidden and
    // the option labels stay empty.
    if (type == 1) {
        QCOMPARE(v.c.button[0]->text(), QString("√"));
        QCOMPARE(v.c.button[1]->text(), QString("X"));
        QVERIFY(v.c.button[2]->isHidden() && v.c.button[3]->isHidden());
        QCOMPARE(v.c.opt[0]->text(), QString());
    } else {
        QCOMPARE(v.c.button[2]->text(), QString("C"));
        QVERIFY(!v.c.button[2]->isHidden() && !v.c.button[3]->isHidden());
        QCOMPARE(v.c.opt[1]->text(), QString("B、乙"));
    }
    // Only multiple choice mirrors da in the check boxes.
    if (type == 3)
        for (int i = 0; i < 4; ++i) QCOMPARE(v.c.check[i]->isChecked(), ticked.contains(QChar('A' + i)));
}

void QuestionViewTest::answeringColoursByTypeOnTheExamSheet() {
    View v;
    // One View is reused for the types 2, 3 and 1 in turn, so each call must overwrite the title
    // and option colours left by the call before.
    const struct {
        int type;
        QString hint, instruction;
        QColor colour;
    } cases[] = {{2, "操作提示：单选题", "请在备选答案中选择你认为正确的答案", QColor(0, 0, 255)},
                 {3, "操作提示：多选题", "请在备选答案中选择你认为正确的答案", QColor(255, 0, 0)},
                 {1, "操作提示：判断题", "请判断对错！", QColor(0, 0, 0)}};
    for (const auto& c : cases) {
        QuestionView::showAnswering(v.c, examSheet(), row(c.type, "A"), 1);
        QCOMPARE(v.c.typeLabel->text(), c.hint);
        QCOMPARE(v.c.instruction->text(), c.instruction);
        QCOMPARE(v.colour(v.c.title), c.colour);
        QCOMPARE(v.colour(v.c.opt[0]), c.colour);
        // Button text stays black whatever the type.
        QCOMPARE(v.c.button[0]->palette().color(QPalette::ButtonText), QColor(0, 0, 0));
    }
}

void QuestionViewTest::promptShowsBothAnswersAsStored() {
    View v;
    QuestionRow r = row(1, "A", "B");
    r.info = "解释文字";
    // The prompt uses the default choices and shows both answers as stored: da "B" appears as "B",
    // not as X.
    QuestionView::showPrompt(v.c, QuestionChoices{}, r, 12);
    // True/false options become "A 正确" and "B 错误" with the rest empty. Other types join letter and
    // option with a space, as "D 丁" below.
    QCOMPARE(v.c.opt[0]->text(), QString("A 正确"));
    QCOMPARE(v.c.opt[1]->text(), QString("B 错误"));
    QCOMPARE(v.c.opt[2]->text(), QString());
    QCOMPARE(v.c.answer->text(), QString("A"));
    QCOMPARE(v.c.yourAnswer->text(), QString("B"));
    QCOMPARE(v.c.info->text(), QString("解释文字"));
    QuestionView::showPrompt(v.c, QuestionChoices{}, row(2, "C", "D"), 13);
    QCOMPARE(v.c.opt[3]->text(), QString("D 丁"));
}

void QuestionViewTest::revealedTicksTheRightOptions_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("green"); // letters of the green lines
    QTest::addColumn<QString>("typeText");
    // The revealed view appends √ to each right option and colours it green. True/false lines
    // carry no letter prefix.
    QTest::newRow("multiple ABD") << 3 << "ABD" << QStringList{"A、甲√", "B、乙√", "C、丙", "D、丁√"} << "ABD" << "【多选题】";
    QTest::newRow("single C") << 2 << "C" << QStringList{"A、甲", "B、乙", "C、丙√", "D、丁"} << "C" << "【单选题】";
    QTest::newRow("true/false B") << 1 << "B" << QStringList{"正确", "错误√", "", ""} << "B" << "【判断题】";
    QTest::newRow("true/false A") << 1 << "A" << QStringList{"正确√", "错误", "", ""} << "A" << "【判断题】";
}

void QuestionViewTest::revealedTicksTheRightOptions() {
    QFETCH(int, type);
    QFETCH(QString, answer);
    QFETCH(QStringList, texts);
    QFETCH(QString, green);
    QFETCH(QString, typeText);
    View v;
    // da is always "A" here, so only answer decides the ticks and colours.
    QuestionView::showRevealed(v.c, QuestionChoices{}, row(type, answer, "A"), 3);
    QCOMPARE(v.c.typeLabel->text(), typeText);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(v.c.opt[i]->text(), texts[i]);
        // For true/false, lines C and D are empty, so only their text is checked.
        if (i < 2 || type != 1)
            QCOMPARE(v.colour(v.c.opt[i]), green.contains(QChar('A' + i)) ? QColor(0, 128, 0) : QColor(0, 0, 0));
    }
}

void QuestionViewTest::revealedResetsColoursBetweenRows() {
    View v;
    QuestionRow r = row(2, "A");
    // Whitespace-only info counts as no info.
    r.info = "   ";
    QuestionView::showRevealed(v.c, QuestionChoices{}, r, 1);
    QCOMPARE(v.c.info->text(), QString()); // blank info: no heading either
    r = row(2, "D");
    r.info = "看清标志。";
    // A second row on the same view: opt[0], green for answer A before, must return to black while
    // opt[3] turns green.
    QuestionView::showRevealed(v.c, QuestionChoices{}, r, 2);
    QCOMPARE(v.colour(v.c.opt[0]), QColor(0, 0, 0));
    QCOMPARE(v.colour(v.c.opt[3]), QColor(0, 128, 0));
    // Non-blank info gets the heading and a line break, and is indented by three spaces.
    QCOMPARE(v.c.info->text(), QString("难点分析：\n   看清标志。"));
}

void QuestionViewTest::mediaVisibility_data() {
    QTest::addColumn<QVariant>("subpic");
    QTest::addColumn<QVariant>("dhlj");
    QTest::addColumn<bool>("examSheet");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("animation");
    QTest::addColumn<QString>("page");
    // The text "NULL", SQL NULL, empty and blank values all mean no media. On the exam sheet a
    // picture hides the animation. Elsewhere both show, and the page takes the "x.html" suffix.
    // Missing files, and a path leaving the picture folder, show nothing.
    QTest::newRow("NULL text and empty") << QVariant("NULL") << QVariant("") << false << false << false << "";
    QTest::newRow("SQL NULL and blank") << QVariant() << QVariant("  ") << true << false << false << "";
    QTest::newRow("both, exam sheet") << QVariant("p.bmp") << QVariant("anim") << true << true << false << "";
    QTest::newRow("both, elsewhere") << QVariant("p.bmp") << QVariant("anim") << false << true << true << "animx.html";
    QTest::newRow("animation, exam sheet page") << QVariant() << QVariant("anim") << true << false << true << "anim.html";
    QTest::newRow("missing page") << QVariant() << QVariant("none") << false << false << false << "";
    QTest::newRow("missing picture") << QVariant("none.jpg") << QVariant() << false << false << false << "";
    QTest::newRow("picture leaving its folder") << QVariant("../Exam.db") << QVariant() << false << false << false << "";
}

void QuestionViewTest::mediaVisibility() {
    QFETCH(QVariant, subpic);
    QFETCH(QVariant, dhlj);
    QFETCH(bool, examSheet);
    QFETCH(bool, picture);
    QFETCH(bool, animation);
    QFETCH(QString, page);
    TestBank bank;
    // Both page variants exist, so only the chosen suffix decides which page is loaded.
    bank.writePicture("p.bmp", 40, 30);
    bank.writeFile("flash/anim.html", "<html></html>");
    bank.writeFile("flash/animx.html", "<html></html>");
    View v;
    QuestionRow r = row(2, "A");
    r.subpic = subpic;
    r.dhlj = dhlj;
    // The helper needs the :: prefix because the fetched bool examSheet hides it.
    QuestionView::showAnswering(v.c, examSheet ? ::examSheet() : QuestionChoices{}, r, 1);
    QCOMPARE(!v.c.picture->isHidden(), picture);
    QCOMPARE(!v.c.group->isHidden(), animation);
    // Only rows that expect a page check the browser's last page.
    if (!page.isEmpty()) QVERIFY(v.c.browser->lastPage().endsWith("flash/" + page));
}

void QuestionViewTest::stretchRuleAt4000Bytes_data() {
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("stretched");
    // The boundary sits at 4000 bytes: that size stays unstretched and 4001 stretches, though both
    // pictures are 40x30 pixels.
    QTest::newRow("4000") << 4000 << false;
    QTest::newRow("4001") << 4001 << true;
}

void QuestionViewTest::stretchRuleAt4000Bytes() {
    QFETCH(int, bytes);
    QFETCH(bool, stretched);
    TestBank bank;
    bank.writePicture("p.bmp", 40, 30, bytes);
    View v;
    QuestionRow r = row(2, "A");
    r.subpic = "p.bmp";
    QuestionView::showRevealed(v.c, QuestionChoices{}, r, 1);
    QVERIFY(!v.c.picture->isHidden());
    // The stretch flag follows the file's size, not its pixel size.
    QCOMPARE(v.c.picture->stretch(), stretched);
    // the exam sheet's box: centred when small, filling the box when stretched
    QCOMPARE(v.c.picture->pictureRect(), stretched ? QRect(0, 0, 320, 200) : QRect(140, 85, 40, 30));
}

void QuestionViewTest::enlargeFitting_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<QRect>("placed");
    // Fitting into 747x409, with truncation. 100x80 unstretched is only centred: (323, 164).
    // 320x200 stretched grows to height 409 and width 320*409/200 = 654, at x = (747-654)/2 = 46.
    // 800x600 shrinks even unstretched: 800*409/600 = 545 wide. 1000x100 is limited by width: 747
    // wide and 74 high, at y = 167.
    QTest::newRow("100x80, 3000 bytes") << QSize(100, 80) << false << QRect(323, 164, 100, 80);
    QTest::newRow("320x200, 50000 bytes") << QSize(320, 200) << true << QRect(46, 0, 654, 409);
    QTest::newRow("500x500 stretched") << QSize(500, 500) << true << QRect(169, 0, 409, 409);
    QTest::newRow("800x600 small file") << QSize(800, 600) << false << QRect(101, 0, 545, 409);
    QTest::newRow("wide 1000x100 stretched") << QSize(1000, 100) << true << QRect(0, 167, 747, 74);
}

void QuestionViewTest::enlargeFitting() {
    QFETCH(QSize, picture);
    QFETCH(bool, stretch);
    QFETCH(QRect, placed);
    QCOMPARE(PictureBox::placement(picture, QSize(747, 409), stretch, {true, true}), placed);
}

void QuestionViewTest::enlargeWindowPlacesThePaperPicture() {
    TestBank bank;
    bank.writePicture("big.bmp", 320, 200); // a 320x200 BMP is far above 4000 bytes
    // Note 4 refers to the 320x200 picture and to a page that exists, so the exam enlarge window
    // could show both.
    bank.exec("INSERT INTO notes (noteId, subid, subpic, dhlj, answer, da) VALUES (4, 9, 'big.bmp', 'anim', 'A', '')");
    bank.writeFile("flash/anim.html", "<html></html>");
    // Selects the note the enlarge window shows. It is set before the window is created.
    EnlargeNoteId = 4;
    Tfdck* w = createWindow<Tfdck>();
    QCOMPARE(w->windowTitle(), QString("试题图片或动画放大窗口"));
    QVERIFY(w->pic->hasPicture());
    // This is the same rectangle as the 320x200 stretched case in enlargeFitting.
    QCOMPARE(w->pic->pictureRect(), QRect(46, 0, 654, 409));
    QVERIFY(!w->group); // the exam enlarge window shows no animation
    w->close();
}

void QuestionViewTest::browserEnlargeWindowShowsPictureAndPage_data() {
    QTest::addColumn<QVariant>("subpic");
    QTest::addColumn<QVariant>("dhlj");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("animation");
    // "small" has only smallx.html, which this window does not load. " NULL", even with its
    // leading space, still counts as no media.
    QTest::newRow("picture only") << QVariant("big.bmp") << QVariant() << true << false;
    QTest::newRow("both: the page over the picture") << QVariant("big.bmp") << QVariant("anim") << true << true;
    QTest::newRow("only the small display's x.html page") << QVariant("big.bmp") << QVariant("small") << true << false;
    QTest::newRow("NULL texts") << QVariant("NULL") << QVariant(" NULL") << false << false;
}

void QuestionViewTest::browserEnlargeWindowShowsPictureAndPage() {
    QFETCH(QVariant, subpic);
    QFETCH(QVariant, dhlj);
    QFETCH(bool, picture);
    QFETCH(bool, animation);
    TestBank bank;
    bank.writePicture("big.bmp", 320, 200);
    bank.writeFile("flash/anim.html", "<html></html>");
    bank.writeFile("flash/smallx.html", "<html></html>");
    TestQuestion q;
    q.id = 77;
    q.pic = subpic;
    q.dhlj = dhlj;
    bank.addQuestion(q);
    EnlargeSubId = 77;
    // The window is deleted when the test slot returns.
    std::unique_ptr<Tllfdck> w(createWindow<Tllfdck>());
    QCOMPARE(!w->pic->isHidden(), picture);
    QCOMPARE(!w->group->isHidden(), animation);
    if (picture) QCOMPARE(w->pic->pictureRect(), QRect(46, 0, 654, 409));
    if (animation) {
        QVERIFY(w->WebBrowser1->lastPage().endsWith("flash/anim.html"));
        // The page keeps a fixed 460x250 area inside the panel, whatever the picture.
        QCOMPARE(w->group->geometry(), QRect(131, 102, 460, 250));
        // drawn after the picture, so it lies over it
        QVERIFY(w->Panel1->children().indexOf(w->group) > w->Panel1->children().indexOf(w->pic));
    }
}

QTEST_MAIN(QuestionViewTest)
#include "test_questionview.moc"
