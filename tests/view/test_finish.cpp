// What a learner sees of the question screens: "√" drawn as a tick as heavy as "X", the media
// heading that promises a click only over a picture, options that keep even gaps however they
// wrap, the browser's explanation in one readable size, check boxes as large and as dark as the
// option text, and sunken panels with all four edges.
#include "TestBank.h"
#include "../exam/ExamFixture.h"

#include "browse/F_lltkst.h"
#include "exam/AnswerGrid.h"
#include "exam/F_mnks.h"
#include "practice/F_sxlxst.h"
#include "view/AnimationView.h"
#include "view/F_fdck.h"
#include "view/PictureBox.h"
#include "view/WindowRegistry.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTest>

// Each test builds its own TestBank and opens its windows. cleanup closes all ExamFixture windows
// so the next test starts with none.
class FinishTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AnimationView::setRenderingEnabled(false); }
    void cleanup() { ExamFixture::closeAll(); }
    void answerMarksAreTicks_data();
    void answerMarksAreTicks();
    void mediaHeadingOffersAClickOnlyOverAPicture_data();
    void mediaHeadingOffersAClickOnlyOverAPicture();
    void sheetOptionsKeepEvenGaps_data();
    void sheetOptionsKeepEvenGaps();
    void practiceOptionsAndCheckBoxes();
    void browserExplanationKeepsOneSize();
    void sunkenPanelsShowAllFourEdges();
};

namespace {
// An option text long enough to wrap. The rows join several copies of it to make titles and
// options of two or three lines.
const QString kLong = QStringLiteral("驾驶机动车在高速公路上行驶，遇有雾、雨、雪、沙尘、冰雹等低能见度气象条件时，应当降低行驶速度");
// As long as the longest explanation of the sample bank (150 characters).
const QString kLongInfo = QStringLiteral(
    "此标志为禁止驶入标志，表示禁止一切车辆驶入。设在禁止驶入的路段入口处，车辆不得进入。禁止通行标志为白底红圈，"
    "表示禁止一切车辆和行人通行；减速让行标志为倒三角形；限制速度标志为白底红圈中有数字。驾驶人应当熟记各类禁令标志"
    "的形状与颜色，在道路上遇到时及时作出正确的判断，避免违法行驶，保证行车安全。");

// Both values are ratios from one 96 px rendering, so "√" and "X" of any font compare directly.
struct Glyph {
    double topSpan = 0; // share of the glyph's width inked in its top eighth: an overbar fills it
    double stroke = 0;  // mean stroke thickness: twice the ink over its outline
};

// Draws the character centred on a white 200 × 200 image and counts pixels darker than 128 as ink.
// An outline pixel is an ink pixel with a 4-neighbour that is not ink, and points off the image
// count as not ink.
Glyph measure(QFont font, QChar c) {
    font.setPixelSize(96);
    QImage image(200, 200, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignCenter, QString(c));
    p.end();
    auto ink = [&](int x, int y) { return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128; };
    int x0 = 200, x1 = -1, y0 = 200, y1 = -1, area = 0, outline = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            if (!ink(x, y)) continue;
            ++area;
            if (!ink(x - 1, y) || !ink(x + 1, y) || !ink(x, y - 1) || !ink(x, y + 1)) ++outline;
            x0 = qMin(x0, x), x1 = qMax(x1, x), y0 = qMin(y0, y), y1 = qMax(y1, y);
        }
    // No ink at all, as for a character the font lacks, gives zeros. topSpan 0 passes, but a
    // stroke of 0 fails against X's.
    if (x1 < 0) return {};
    // left starts at x1 and right at x0, so only ink in the top band widens the span. The band
    // runs from y0 to y0 + (y1 − y0) / 8, and 80 ink rows give its first ten. Row y0 always holds
    // ink, so right is never below left.
    int left = x1, right = x0;
    for (int y = y0; y <= y0 + (y1 - y0) / 8; ++y)
        for (int x = x0; x <= x1; ++x)
            if (ink(x, y)) left = qMin(left, x), right = qMax(right, x);
    // stroke = 2 × area / outline. A 10 × 60 bar has 600 ink pixels and 136 outline pixels, giving
    // about 8.8 px against its real 10.
    return {double(right - left + 1) / (x1 - x0 + 1), 2.0 * area / outline};
}

// Vertical gaps between consecutive labels that show a text.
QList<int> gaps(std::initializer_list<QLabel*> labels) {
    // Labels with no text, like unused options, are skipped. A gap is measured to the last label
    // that had text, and a negative gap means two labels overlap.
    QList<int> result;
    const QLabel* last = nullptr;
    for (const QLabel* l : labels) {
        if (l->text().isEmpty()) continue;
        if (last) result << l->y() - (last->y() + last->height());
        last = l;
    }
    return result;
}

int spread(const QList<int>& values) {
    // Max minus min, and 0 for an empty list. The tests allow 1 px for rounding.
    return values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end()) - *std::min_element(values.begin(), values.end());
}

// Every label shows its whole text, inside its panel, below the previous one.
void verifyStacked(std::initializer_list<QLabel*> labels) {
    int bottom = -1;
    for (const QLabel* l : labels) {
        if (l->text().isEmpty()) continue;
        // heightForWidth is the height the wrapped text needs at the label's width, so a shorter
        // label cuts lines. bottom starts at −1, so the first label always passes the overlap
        // check.
        QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(l->objectName() + " is cut"));
        QVERIFY2(l->y() >= bottom, qPrintable(l->objectName() + " overlaps the line above"));
        QVERIFY2(l->geometry().bottom() < l->parentWidget()->height(), qPrintable(l->objectName() + " leaves its panel"));
        bottom = l->y() + l->height();
    }
}

Tmnks* sheetOn(TestBank& bank, const std::function<void(int, TestQuestion&)>& shape) {
    // Loads a 50-question paper, with shape given each question's index to change. The sheet is
    // opened with 3 and "D" as they stand.
    ExamFixture::loadPaper(bank, 50, shape);
    Tmnks* sheet = ExamFixture::openSheet(3, QStringLiteral("D"));
    // Lets queued events run before callers read fonts and geometry.
    QTest::qWait(0);
    return sheet;
}
} // namespace

void FinishTest::answerMarksAreTicks_data() {
    QTest::addColumn<QString>("where");
    for (const char* where : {"sheet button", "sheet answer", "sheet grid cell", "practice button", "practice answer",
                              "browser right option"})
        QTest::newRow(where) << QString::fromLatin1(where);
}

// One question of type 1 in one sort. Each row opens a different window and takes the font that
// draws the mark there.
void FinishTest::answerMarksAreTicks() {
    QFETCH(QString, where);
    TestBank bank;
    bank.addSort(1, QStringLiteral("分类"));
    TestQuestion q;
    q.id = 1001;
    q.type = 1;
    bank.addQuestion(q);
    QFont font;
    if (where.startsWith(QLatin1String("sheet"))) {
        Tmnks* sheet = sheetOn(bank, [](int, TestQuestion& t) { t.type = 1; });
        font = where.endsWith(QLatin1String("button")) ? sheet->btnOptA->font()
               : where.endsWith(QLatin1String("answer")) ? sheet->lblAnswer->font()
                                                         : sheet->cellFont(1, 1);
    } else if (where.startsWith(QLatin1String("practice"))) {
        // The sort is chosen before the window is created.
        PracticeSortId = 1;
        Tsxlxst* practice = createWindow<Tsxlxst>();
        font = where.endsWith(QLatin1String("button")) ? practice->btnOptA->font() : practice->lblAnswer->font();
    } else {
        BrowseSortId = 1;
        font = createWindow<Tlltkst>()->lblOpta->font();
    }
    // U+221A is measured against 'X' in the same font. An overbar would ink more than 30 % of the
    // top band's width, and a hairline tick would fall below 70 % of X's stroke.
    const Glyph tick = measure(font, QChar(0x221A)), x = measure(font, QLatin1Char('X'));
    QVERIFY2(tick.topSpan < 0.3, qPrintable(QStringLiteral("√ has an overbar in %1").arg(font.family())));
    QVERIFY2(tick.stroke > 0.7 * x.stroke,
             qPrintable(QStringLiteral("√ %1 px against X %2 px in %3").arg(tick.stroke).arg(x.stroke).arg(font.family())));
}

void FinishTest::mediaHeadingOffersAClickOnlyOverAPicture_data() {
    // An invalid QVariant stands for a column with no value.
    QTest::addColumn<QVariant>("pic");
    QTest::addColumn<QVariant>("dhlj");
    QTest::addColumn<QString>("heading");
    const QString click = QStringLiteral("试题图片（点击图片可放大）");
    QTest::newRow("picture") << QVariant("sign.jpg") << QVariant() << click;
    QTest::newRow("picture over an animation") << QVariant("sign.jpg") << QVariant("anim") << click;
    QTest::newRow("animation") << QVariant() << QVariant("anim") << QStringLiteral("试题动画");
    // gone.jpg is never written, so the plain heading shows and the picture box stays hidden.
    QTest::newRow("missing picture file") << QVariant("gone.jpg") << QVariant() << QStringLiteral("试题图片");
    QTest::newRow("no media") << QVariant() << QVariant() << QStringLiteral("试题图片");
}

void FinishTest::mediaHeadingOffersAClickOnlyOverAPicture() {
    QFETCH(QVariant, pic);
    QFETCH(QVariant, dhlj);
    QFETCH(QString, heading);
    TestBank bank;
    bank.writePicture(QStringLiteral("sign.jpg"), 300, 200);
    bank.writeFile(QStringLiteral("flash/anim.html"), "<html></html>");
    // Only the question with index 2 gets media. The test expects the sheet to open on a question
    // without it and to reach it with one Next.
    Tmnks* sheet = sheetOn(bank, [&](int i, TestQuestion& q) {
        if (i == 2) q.pic = pic, q.dhlj = dhlj;
    });
    auto* bar = sheet->findChild<QLabel*>(QStringLiteral("LabelMedia"));
    QVERIFY(bar);
    QCOMPARE(bar->text(), QStringLiteral("试题图片"));
    sheet->btnNextClick();
    QCOMPARE(bar->text(), heading);
    // The picture box is shown exactly when the heading promises a click.
    QCOMPARE(!sheet->Pic->isHidden(), heading.contains(QStringLiteral("点击")));
    sheet->btnPriorClick(); // and back to a question without media
    QCOMPARE(bar->text(), QStringLiteral("试题图片"));
}

void FinishTest::sheetOptionsKeepEvenGaps_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("wraps");
    // wraps turns on the gap check. titleSize 18 is the expected pixel size of a short title, and
    // 0 skips the size check for long ones.
    QTest::addColumn<int>("titleSize");
    const QString shortTitle = QStringLiteral("高速公路上遇到低能见度气象条件时，下列做法哪些是正确的？");
    QTest::newRow("one line each") << QStringLiteral("这个标志是何含义？")
                                   << QStringList{"禁止驶入", "禁止通行", "减速让行", "限制速度"} << false << 18;
    QTest::newRow("two options wrap") << shortTitle << QStringList{kLong, "保持距离", kLong, "驶离"} << true << 18;
    QTest::newRow("long title, options wrap")
        << kLong + kLong << QStringList{kLong, "保持距离", kLong, "驶离"} << true << 0;
    QTest::newRow("everything long") << kLong + kLong + kLong << QStringList{kLong + kLong, kLong, kLong + kLong, kLong}
                                     << true << 0;
}

void FinishTest::sheetOptionsKeepEvenGaps() {
    QFETCH(QString, title);
    QFETCH(QStringList, options);
    QFETCH(bool, wraps);
    QFETCH(int, titleSize);
    TestBank bank;
    // Every question gets the same type 3 title and options, so the one on screen has them
    // whichever it is.
    Tmnks* sheet = sheetOn(bank, [&](int, TestQuestion& q) {
        q.type = 3;
        q.title = title;
        q.a = options[0], q.b = options[1], q.c = options[2], q.d = options[3];
    });
    verifyStacked({sheet->lblSubTitle, sheet->lblOptA, sheet->lblOptB, sheet->lblOptC, sheet->lblOptD});
    if (wraps) {
        const QList<int> g = gaps({sheet->lblSubTitle, sheet->lblOptA, sheet->lblOptB, sheet->lblOptC, sheet->lblOptD});
        // With all five labels filled there are four gaps, which the message reports.
        QVERIFY2(spread(g) <= 1, qPrintable(QStringLiteral("gaps %1 %2 %3 %4").arg(g[0]).arg(g[1]).arg(g[2]).arg(g[3])));
    }
    if (titleSize) QCOMPARE(sheet->lblSubTitle->font().pixelSize(), titleSize);
}

// Options A and C wrap and B and D do not. The check boxes must be at least the text's pixel size,
// centred beside each option's first line, and drawn dark.
void FinishTest::practiceOptionsAndCheckBoxes() {
    TestBank bank;
    bank.addSort(1, QStringLiteral("分类"));
    TestQuestion q;
    q.id = 1;
    q.type = 3;
    q.answer = QStringLiteral("AC");
    q.a = kLong, q.b = QStringLiteral("保持距离"), q.c = kLong, q.d = QStringLiteral("驶离");
    bank.addQuestion(q);
    PracticeSortId = 1;
    Tsxlxst* practice = createWindow<Tsxlxst>();
    practice->show();
    QVERIFY(QTest::qWaitForWindowExposed(practice));
    QLabel* const options[] = {practice->lblOpta, practice->lblOptb, practice->lblOptc, practice->lbloptd};
    QCheckBox* const boxes[] = {practice->chkOptA, practice->chkOptB, practice->chkOptC, practice->chkOptD};
    verifyStacked({options[0], options[1], options[2], options[3]});
    // A holds kLong and B a short text, so a taller A proves the wrap happened.
    QVERIFY(options[0]->height() > options[1]->height()); // the long options do wrap
    QVERIFY(spread(gaps({options[0], options[1], options[2], options[3]})) <= 1);
    for (int i = 0; i < 4; ++i) {
        const QLabel* o = options[i];
        QCheckBox* box = boxes[i];
        QVERIFY(box->isVisible());
        // The indicator size the box's own style uses, compared to the option font's pixel size.
        const int size = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box);
        QVERIFY2(size >= o->font().pixelSize(), qPrintable(QStringLiteral("a %1 px box beside %2 px text").arg(size).arg(o->font().pixelSize())));
        // beside the option's first line
        const int middle = box->y() + box->height() / 2;
        // The box's middle must fall between the option's top and one line spacing below it.
        QVERIFY(middle > o->y() && middle < o->y() + QFontMetrics(o->font()).lineSpacing());
        // an empty box is outlined as darkly as text, not in a faint grey
        const QImage look = box->grab().toImage();
        // The darkest grey of the whole grabbed box. Below 100 it reads as dark as text.
        int darkest = 255;
        for (int y = 0; y < look.height(); ++y)
            for (int x = 0; x < look.width(); ++x) darkest = qMin(darkest, qGray(look.pixel(x, y)));
        QVERIFY2(darkest < 100, qPrintable(QString::number(darkest)));
    }
}

// Four questions: a short explanation, and long ones with and without a picture. The last has a
// 100-character explanation, a picture and wrapped options. Each must keep 18 px, fit whole inside
// Panel2 and overlap neither options nor picture.
void FinishTest::browserExplanationKeepsOneSize() {
    TestBank bank;
    bank.addSort(1, QStringLiteral("分类"));
    bank.writePicture(QStringLiteral("sign.jpg"), 300, 200, 5000);
    TestQuestion q;
    q.type = 2;
    const struct {
        QString info;
        QVariant pic;
    } rows[] = {{QStringLiteral("短。"), QVariant()},
                {kLongInfo, QStringLiteral("sign.jpg")},
                {kLongInfo, QVariant()},
                {kLongInfo.left(100), QStringLiteral("sign.jpg")}};
    int id = 0;
    // q is reused for every row. Only info and pic are set each time, and row 4, the last, also
    // sets a and c.
    for (const auto& row : rows) {
        q.id = ++id;
        q.info = row.info;
        q.pic = row.pic;
        if (id == 4) q.a = q.c = kLong.left(37); // wrapped options as long as the sample bank's leave less room
        bank.addQuestion(q);
    }
    BrowseSortId = 1;
    Tlltkst* browser = createWindow<Tlltkst>();
    browser->show();
    for (int n = 1; n <= id; ++n) {
        // The window opens on the first question, and each later one needs a Next.
        if (n > 1) browser->btnNextClick();
        const QLabel* info = browser->lblInfo;
        QVERIFY2(info->font().pixelSize() == 18, qPrintable(QStringLiteral("question %1: %2 px in %3 x %4")
                                                                  .arg(n).arg(info->font().pixelSize())
                                                                  .arg(info->width()).arg(info->height())));
        QVERIFY2(info->heightForWidth(info->width()) <= info->height(), qPrintable(QStringLiteral("question %1 cut").arg(n)));
        QVERIFY(info->geometry().bottom() < browser->Panel2->height());
        for (const QLabel* o : {browser->lblOpta, browser->lblOptb, browser->lblOptc, browser->lbloptd})
            QVERIFY2(!o->geometry().intersects(info->geometry()), qPrintable(QStringLiteral("question %1").arg(n)));
        // The picture is checked only when it is shown for that question.
        if (!browser->pic->isHidden()) QVERIFY(!browser->pic->geometry().intersects(info->geometry()));
        QVERIFY(spread(gaps({browser->lblOpta, browser->lblOptb, browser->lblOptc, browser->lbloptd})) <= 1);
    }
}

void FinishTest::sunkenPanelsShowAllFourEdges() {
    TestBank bank;
    bank.addSort(1, QStringLiteral("分类"));
    TestQuestion q;
    q.id = 1;
    bank.addQuestion(q);
    // The sort and the question ids are set before the three windows are created.
    BrowseSortId = PracticeSortId = 1;
    EnlargeSubId = 1;
    Tlltkst* browser = createWindow<Tlltkst>();
    Tsxlxst* practice = createWindow<Tsxlxst>();
    Tllfdck* enlarge = createWindow<Tllfdck>();
    const QList<QPair<QWidget*, QFrame*>> panels = {{browser, browser->Panel2}, {browser, browser->Panel3},
                                                    {practice, practice->Panel2}, {practice, practice->Panel3},
                                                    {enlarge, enlarge->Panel1}};
    for (const auto& [window, panel] : panels) {
        window->show();
        const QImage look = window->grab().toImage();
        // The panel's rectangle in window coordinates, matching the grabbed image of the whole
        // window.
        const QRect r(panel->mapTo(window, QPoint(0, 0)), panel->size());
        const QPoint mid = r.center();
        // each edge line against the window just outside it
        const QPair<QPoint, QPoint> edges[] = {{QPoint(r.left(), mid.y()), QPoint(r.left() - 1, mid.y())},
                                               {QPoint(r.right(), mid.y()), QPoint(r.right() + 1, mid.y())},
                                               {QPoint(mid.x(), r.top()), QPoint(mid.x(), r.top() - 1)},
                                               {QPoint(mid.x(), r.bottom()), QPoint(mid.x(), r.bottom() + 1)}};
        // Each side is sampled at its midpoint. The edge pixel must differ from the pixel just
        // outside by at least 25 grey levels to be visible.
        for (const auto& [edge, outside] : edges)
            QVERIFY2(qAbs(qGray(look.pixel(edge)) - qGray(look.pixel(outside))) >= 25,
                     qPrintable(QStringLiteral("%1 of %2: edge at %3,%4 cannot be seen")
                                    .arg(panel->objectName(), window->objectName())
                                    .arg(edge.x())
                                    .arg(edge.y())));
    }
}

// QTEST_MAIN builds a full application, since these tests create and show widgets.
QTEST_MAIN(FinishTest)
#include "test_finish.moc"
