// The bank tool's pictures: rendered on a canvas of the exam sheet's picture box, the drawing
// centred and unstretched, so that the sheet's stretch keeps a round sign round.
#include "BankBuilder.h"

#include "exam/F_mnks.h"
#include "view/AnimationView.h"
#include "view/PictureBox.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AnimationView::setRenderingEnabled(false); }
    void roundSignsStayRoundInTheSheet_data();
    void roundSignsStayRoundInTheSheet();
    void picturesOfAnOlderCanvasAreRenderedAgain();
    void mediaWhoseSourceIsGoneAreRemoved();
};

namespace {
const QColor kBackground(0xdf, 0xe6, 0xec);

// A red disc on a grey ground, drawn for a view of the given size.
QByteArray sign(int width, int height) {
    const int r = qMin(width, height) * 45 / 100;
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
                          "<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"#dfe6ec\"/>"
                          "<circle cx=\"%3\" cy=\"%4\" r=\"%5\" fill=\"#d81e1e\"/></svg>")
        .arg(width).arg(height).arg(width / 2).arg(height / 2).arg(r)
        .toUtf8();
}

bool red(QRgb p) { return qRed(p) > 150 && qGreen(p) < 110 && qBlue(p) < 110; }

// Width over height of the red ink.
double discRatio(const QImage& image) {
    int x0 = image.width(), x1 = -1, y0 = image.height(), y1 = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (red(image.pixel(x, y))) {
                x0 = qMin(x0, x), x1 = qMax(x1, x), y0 = qMin(y0, y), y1 = qMax(y1, y);
            }
    return x1 < 0 ? 0 : double(x1 - x0 + 1) / (y1 - y0 + 1);
}

bool render(const QString& bank, const QString& out) {
    return Bank::writeMedia(bank, out, [](const QString& problem) { qWarning("%s", qPrintable(problem)); });
}

void writeSvg(const QTemporaryDir& dir, const QByteArray& svg) {
    QDir(dir.path()).mkpath(QStringLiteral("bank/pictures"));
    QFile file(dir.filePath(QStringLiteral("bank/pictures/sign.svg")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(svg);
}
} // namespace

void PicturesTest::roundSignsStayRoundInTheSheet_data() {
    QTest::addColumn<int>("viewWidth");
    QTest::addColumn<int>("viewHeight");
    QTest::newRow("the bank's 320 x 200 view") << 320 << 200;
    QTest::newRow("a square view") << 200 << 200;
    QTest::newRow("a tall view") << 150 << 300;
}

void PicturesTest::roundSignsStayRoundInTheSheet() {
    QFETCH(int, viewWidth);
    QFETCH(int, viewHeight);
    QTemporaryDir dir;
    writeSvg(dir, sign(viewWidth, viewHeight));
    QVERIFY(render(dir.filePath(QStringLiteral("bank")), dir.path()));
    const QImage canvas(dir.filePath(QStringLiteral("upload/sign.jpg")));
    QVERIFY(!canvas.isNull());

    // the canvas has the proportions of the sheet's own picture box
    Tmnks sheet;
    const QSize box = sheet.Pic->size();
    QVERIFY(box.width() > box.height());
    QVERIFY2(qAbs(double(canvas.width()) / canvas.height() / (double(box.width()) / box.height()) - 1) < 0.005,
             qPrintable(QStringLiteral("canvas %1 x %2, box %3 x %4")
                            .arg(canvas.width()).arg(canvas.height()).arg(box.width()).arg(box.height())));
    // the sheet stretches the picture to the box: the disc stays a disc there
    const QRect placed = PictureBox::placement(canvas.size(), box, /*stretch*/ true, {true, false});
    QCOMPARE(placed.size(), box);
    const QImage shown = canvas.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY2(qAbs(discRatio(shown) - 1) < 0.03, qPrintable(QString::number(discRatio(shown))));
    // the margins beside the drawing continue its ground instead of a white band
    for (const QPoint corner : {QPoint(1, 1), QPoint(canvas.width() - 2, canvas.height() - 2)}) {
        const QColor c = canvas.pixelColor(corner);
        QVERIFY2(qAbs(c.red() - kBackground.red()) + qAbs(c.green() - kBackground.green()) +
                         qAbs(c.blue() - kBackground.blue()) < 24,
                 qPrintable(c.name()));
    }
}

void PicturesTest::picturesOfAnOlderCanvasAreRenderedAgain() {
    // a picture left by an older tool, newer than its drawing, has the old proportions
    QTemporaryDir dir;
    writeSvg(dir, sign(320, 200));
    QDir(dir.path()).mkpath(QStringLiteral("upload"));
    const QString target = dir.filePath(QStringLiteral("upload/sign.jpg"));
    QImage old(480, 300, QImage::Format_RGB32);
    old.fill(Qt::white);
    QVERIFY(old.save(target, "JPG"));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(render(dir.filePath(QStringLiteral("bank")), dir.path()));
    const QImage canvas(target);
    QVERIFY(canvas.width() * 300 != canvas.height() * 480);
    QVERIFY(discRatio(canvas) > 0.9);
}

void PicturesTest::mediaWhoseSourceIsGoneAreRemoved() {
    // a sign merged into another and a page taken out leave nothing behind in the program folder
    QTemporaryDir dir;
    writeSvg(dir, sign(320, 200));
    QDir(dir.path()).mkpath(QStringLiteral("bank/flash"));
    QFile page(dir.filePath(QStringLiteral("bank/flash/fog.html")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html></html>");
    page.close();
    QVERIFY(render(dir.filePath(QStringLiteral("bank")), dir.path()));
    for (const char* name : {"upload/gone.jpg", "flash/gone.html", "flash/gonex.html"}) {
        QFile stale(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(stale.open(QIODevice::WriteOnly));
    }
    QVERIFY(render(dir.filePath(QStringLiteral("bank")), dir.path()));
    const QDir out(dir.path());
    QVERIFY(out.exists(QStringLiteral("upload/sign.jpg")));
    QVERIFY(out.exists(QStringLiteral("flash/fog.html")));
    QVERIFY(out.exists(QStringLiteral("flash/fogx.html")));
    for (const char* name : {"upload/gone.jpg", "flash/gone.html", "flash/gonex.html"})
        QVERIFY2(!out.exists(QString::fromLatin1(name)), name);
}

QTEST_MAIN(PicturesTest)
#include "test_pictures.moc"
