// The main menu's pictures drawn at build time: each one is the picture the menu's drawing code
// draws, and a button laying its drawn face on its bar looks like the button drawing its own icon
// and label, in every state.
#include "TestBank.h"

#include "app/F_main.h"
#include "view/AnimationView.h"
#include "view/Artwork.h"
#include "view/Fonts.h"
#include "view/MenuArt.h"
#include "view/MenuButton.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

// Each test gets a fresh bank and a shown menu; cleanup deletes the menu before the bank, the
// reverse of the order init creates them.
class MenuArtTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void cleanup();
    void picturesAreTheDrawnOnes_data();
    void picturesAreTheDrawnOnes();
    void buttonLooksAsItDrawsItself_data();
    void buttonLooksAsItDrawsItself();

  private:
    std::unique_ptr<TestBank> bank_;
    std::unique_ptr<Tmain> menu_;
};

namespace {
// Channel differences above `slack` and the number of pixels that have one.
struct Difference {
    // The largest channel difference over all pixels, whether or not it is above slack.
    int largest = 0;
    // How many pixels have a channel difference above slack.
    int pixels = 0;
};
// Both images are converted to ARGB32 so pixel() reads them alike, and the loops cover a's size
// only. For example, with slack 0 a pixel off by 3 in blue and 1 in alpha adds 1 to pixels and
// lifts largest to at least 3.
Difference compare(const QImage& a, const QImage& b, int slack) {
    Difference d;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            // A pixel's difference is the largest of its four channel differences.
            const int most =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            d.largest = std::max(d.largest, most);
            if (most > slack) ++d.pixels;
        }
    return d;
}
} // namespace

void MenuArtTest::initTestCase() {
    AnimationView::setRenderingEnabled(false);
    installProgramFonts(); // as the program and the tool that draws the pictures
}

void MenuArtTest::init() {
    bank_ = std::make_unique<TestBank>();
    menu_ = std::make_unique<Tmain>();
    menu_->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu_.get()));
}

void MenuArtTest::cleanup() {
    menu_.reset();
    bank_.reset();
}

void MenuArtTest::picturesAreTheDrawnOnes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::function<QPixmap()>>("draw");
    QTest::newRow("header") << QStringLiteral("header")
                            << std::function<QPixmap()>([] { return Artwork::header(1012, 104); });
    QTest::newRow("road") << QStringLiteral("road")
                          << std::function<QPixmap()>([] { return Artwork::roadScene(742, 534); });
    // Adds eight icon rows, icon0 to icon7, each drawn at size 44.
    for (int i = 0; i < 8; ++i)
        QTest::newRow(qPrintable(QStringLiteral("icon%1").arg(i)))
            << QStringLiteral("icon%1").arg(i)
            << std::function<QPixmap()>([i] { return Artwork::menuIcon(i, 44); });
}

void MenuArtTest::picturesAreTheDrawnOnes() {
    QFETCH(QString, name);
    QFETCH(std::function<QPixmap()>, draw);
    const QImage stored = MenuArt::prerendered(name).toImage();
    const QImage drawn = draw().toImage();
    // A null stored image means no prerendered picture of that name; this is checked before the
    // sizes so the message names the cause.
    QVERIFY2(!stored.isNull(), qPrintable(name + QStringLiteral(" is not compiled in")));
    QCOMPARE(stored.size(), drawn.size());
    // The comparison is exact, with no slack for any pixel.
    QCOMPARE(stored.convertToFormat(QImage::Format_ARGB32),
             drawn.convertToFormat(QImage::Format_ARGB32));
}

void MenuArtTest::buttonLooksAsItDrawsItself_data() {
    QTest::addColumn<int>("look");
    const char* names[] = {"plain", "hover", "down", "focus", "focus, hover", "focus, down"};
    // The loop reads names[look] for every look below MenuButton::kLooks, so names needs that many
    // entries.
    for (int look = 0; look < MenuButton::kLooks; ++look)
        QTest::newRow(names[look]) << look;
}

void MenuArtTest::buttonLooksAsItDrawsItself() {
    QFETCH(int, look);
    const QList<MenuButton*> buttons = menu_->findChildren<MenuButton*>();
    QCOMPARE(buttons.size(), 8);
    // The menu is made active before the grabs, so the focus looks are drawn in an active window.
    QApplication::setActiveWindow(menu_.get());
    QVERIFY(QTest::qWaitForWindowActive(menu_.get()));
    for (MenuButton* button : buttons) {
        button->putInLook(MenuButton::Look(look));
        QCOMPARE(int(button->look()), look);
        const QImage shown = menu_->grab(button->geometry()).toImage();
        // the same button drawing itself: as the program does without its pictures
        auto* itself = new MenuButton(button->text(), menu_.get());
        itself->setIcon(button->icon());
        itself->setIconSize(button->iconSize());
        itself->setGeometry(button->geometry());
        itself->setPictures({});
        button->hide();
        itself->show();
        itself->putInLook(MenuButton::Look(look));
        QCOMPARE(int(itself->look()), look);
        const QImage drawn = menu_->grab(button->geometry()).toImage();
        // The copy is deleted and the original shown again before the comparison, so the next
        // button is grabbed from an unchanged menu.
        delete itself;
        button->show();
        // With slack 0, any channel off by even 1 counts the pixel and fails the button.
        const Difference d = compare(shown, drawn, 0);
        QVERIFY2(d.pixels == 0, qPrintable(QStringLiteral("%1: %2 pixels differ, by up to %3")
                                               .arg(button->objectName())
                                               .arg(d.pixels)
                                               .arg(d.largest)));
    }
}

QTEST_MAIN(MenuArtTest)
#include "test_menuart.moc"
