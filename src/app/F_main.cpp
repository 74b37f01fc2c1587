/*
 * Builds the frameless 996 × 680 main menu: a header picture, a column of eight menu buttons down
 * the left, a road picture beside them, a coloured bar at the foot and a record link in the
 * header. Each button opens one window through createWindow, and the class chooser gets its Tag
 * before it is shown. FormCreate fills the banner text once, at the end of construction. Closing
 * the menu emits closed(), which main() turns into the end of the program.
 */
#include "app/F_main.h"

#include "app/F_login.h"
#include "app/F_xccx.h"
#include "browse/F_lltk.h"
#include "data/F_ado.h"
#include "data/StoredText.h"
#include "practice/F_sxlx.h"
#include "review/F_odct.h"
#include "review/F_xxjl.h"
#include "review/F_ycst.h"
#include "view/Artwork.h"
#include "view/Dialogs.h"
#include "view/Guard.h"
#include "view/MenuArt.h"
#include "view/MenuButton.h"
#include "view/WindowAccess.h"
#include "view/WindowRegistry.h"
#include "view/WindowStyle.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {
// The button column's width; the road picture starts two pixels to its right.
constexpr int kColumnWidth = 250;
// Top of the first menu button, just under the 104-pixel header; the road picture starts two
// pixels lower.
constexpr int kButtonTop = 102;
} // namespace

Tmain::Tmain(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("main"));
    WindowStyle::fixAndCentre(this, 996, 680);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Artwork::kCream);
    setPalette(pal);

    Image6 = new QLabel(this);
    Image6->setObjectName(QStringLiteral("Image6"));
    Image6->setGeometry(0, 0, 1012, 104);
    Image6->setPixmap(
        MenuArt::picture(QStringLiteral("header"), [] { return Artwork::header(1012, 104); }));

    Image7 = new QLabel(this);
    Image7->setObjectName(QStringLiteral("Image7"));
    Image7->setGeometry(kColumnWidth + 2, kButtonTop + 2, 742, 534);
    Image7->setPixmap(
        MenuArt::picture(QStringLiteral("road"), [] { return Artwork::roadScene(742, 534); }));

    const QString labels[] = {QStringLiteral("理论学习"), QStringLiteral("模拟考试"),
                              QStringLiteral("浏览题库"), QStringLiteral("顺序练习"),
                              QStringLiteral("我的错题"), QStringLiteral("易错试题"),
                              QStringLiteral("禾岚学途"), QStringLiteral("退出系统")};
    const char* names[] = {"imageLearn", "imageExam", "imageBrow1", "imageBrow3",
                           "imageRecord", "imageUpdate", "imageQuit", "Image11"};
    QPushButton** buttons[] = {&imageLearn, &imageExam, &imageBrow1, &imageBrow3,
                               &imageRecord, &imageUpdate, &imageQuit, &Image11};
    // The first button is 68 high and the other seven are 66 high, so the column reaches 102 + 68
    // + 7 × 66 = 632, just above the bar at 640.
    int top = kButtonTop;
    for (int i = 0; i < 8; ++i) {
        const int height = i == 0 ? 68 : 66;
        *buttons[i] = addMenuButton(names[i], labels[i], i, top, height);
        top += height;
    }

    Shape4 = new QWidget(this);
    Shape4->setObjectName(QStringLiteral("Shape4"));
    Shape4->setGeometry(0, 640, 1000, 40);
    // colours by palette: a style sheet would cost the start a style of its own
    Shape4->setAutoFillBackground(true);
    QPalette bar = Shape4->palette();
    bar.setColor(QPalette::Window, Artwork::kHighlight);
    bar.setColor(QPalette::WindowText, Qt::white);
    Shape4->setPalette(bar);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(151, 653, 870, 24);
    Label1->setAutoFillBackground(true);
    Label1->setPalette(bar);
    QFont bannerFont = Label1->font();
    bannerFont.setPixelSize(15);
    Label1->setFont(bannerFont);

    // the learner's record: a link in the header, beside the eight buttons
    lnkRecord = new QPushButton(QStringLiteral("学习记录 · 错题本  »"), this);
    lnkRecord->setObjectName(QStringLiteral("lnkRecord"));
    lnkRecord->setGeometry(760, 30, 220, 44);
    lnkRecord->setCursor(Qt::PointingHandCursor);
    lnkRecord->setToolTip(QStringLiteral("考试成绩、薄弱分类、通过可能、错题本和收藏（Ctrl+R）"));
    lnkRecord->setAccessibleName(QStringLiteral("学习记录"));
    lnkRecord->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    lnkRecord->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; font-size: 18px; font-weight: bold; border: 1px solid rgba(255, 255, 255, 160);"
        " border-radius: 6px; background: rgba(255, 255, 255, 40); padding: 0 10px; }"
        "QPushButton:hover { background: rgba(255, 255, 255, 80); }"
        "QPushButton:focus { border: 2px solid #ffd400; }"
        "QPushButton:pressed { background: rgba(0, 0, 0, 60); }"));
    onEvent(lnkRecord, &QPushButton::clicked, this, [this] { lnkRecordClick(); });

    onEvent(imageLearn, &QPushButton::clicked, this, [this] { imageLearnClick(); });
    onEvent(imageExam, &QPushButton::clicked, this, [this] { imageExamClick(); });
    onEvent(imageBrow1, &QPushButton::clicked, this, [this] { imageBrow1Click(); });
    onEvent(imageBrow3, &QPushButton::clicked, this, [this] { imageBrow3Click(); });
    onEvent(imageRecord, &QPushButton::clicked, this, [this] { imageRecordClick(); });
    onEvent(imageUpdate, &QPushButton::clicked, this, [this] { imageUpdateClick(); });
    onEvent(imageQuit, &QPushButton::clicked, this, [this] { imageQuitClick(); });
    onEvent(Image11, &QPushButton::clicked, this, [this] { Image11Click(); });

    WindowAccess::tabChain({imageLearn, imageExam, imageBrow1, imageBrow3, imageRecord, imageUpdate,
                            imageQuit, Image11});
    // FormCreate runs last, through guarded, once Label1 exists for it to write into.
    guarded(this, [this] { FormCreate(); });
}

QPushButton* Tmain::addMenuButton(const char* name, const QString& label, int index, int top,
                                  int height) {
    // The shown text carries a "»  " prefix, while the accessible name is the bare label.
    auto* button = new MenuButton(QStringLiteral("»  ") + label, this);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(label);
    // The button is two pixels shorter than the step the caller moves down by, which leaves a gap
    // between buttons.
    button->setGeometry(0, top, kColumnWidth, height - 2);
    button->setIcon(QIcon(MenuArt::picture(QStringLiteral("icon%1").arg(index),
                                           [index] { return Artwork::menuIcon(index, 44); })));
    button->setIconSize(QSize(44, 44));
    button->setCursor(Qt::PointingHandCursor);
    // Each look of the button takes its own prerendered picture, named by the button index and the
    // look's integer value.
    button->setPictures([index](MenuButton::Look look) {
        return MenuArt::prerendered(QStringLiteral("button%1-%2").arg(index).arg(int(look)));
    });
    return button;
}

// The banner line's text comes from kBannerConstant, read as Latin-1 and passed through
// DecodeStoredText.
void Tmain::FormCreate() { Label1->setText(DecodeStoredText(QString::fromLatin1(kBannerConstant.data()))); }

void Tmain::imageLearnClick() {
    // Tag is set after creation and before show. The chooser reads it only when a subject button
    // is pressed, and 1 selects the practice sets.
    Txccx* chooser = createWindow<Txccx>();
    chooser->Tag = 1;
    chooser->show();
}

void Tmain::imageExamClick() {
    Txccx* chooser = createWindow<Txccx>();
    // Mode 3: any Tag other than 1 makes the chooser open the exam start windows.
    chooser->Tag = 3;
    chooser->show();
}

void Tmain::imageBrow1Click() { createWindow<Tlltk>()->show(); }

void Tmain::imageBrow3Click() { createWindow<Tsxlx>()->show(); }

// Counts the rows marked wrong (errorSign above 0) into Km1ErrorCount for examType 1 and
// Km3ErrorCount for examType 2. The wrong-question window opens only when at least one row is
// marked.
void Tmain::imageRecordClick() {
    // Closing first lets the query be reattached and given new SQL, whatever it held before.
    uni_sql.Close();
    uni_sql.attach(sharedConnection());
    uni_sql.setSql({QStringLiteral("SELECT * FROM subject WHERE errorSign>0")});
    uni_sql.Open();
    int km1 = 0, km3 = 0;
    for (uni_sql.First(); !uni_sql.Eof(); uni_sql.Next()) {
        const int examType = uni_sql.integer(QStringLiteral("examType"));
        if (examType == 1) ++km1;
        if (examType == 2) ++km3;
    }
    // The counters are stored only on this path, before Todct is created. With no marked rows they
    // keep their old values and a message is shown instead.
    if (uni_sql.RecordCount() > 0) {
        Km1ErrorCount = km1;
        Km3ErrorCount = km3;
        uni_sql.Close();
        createWindow<Todct>()->show();
        return;
    }
    Dialogs::inform(this, QStringLiteral("您还没有模拟考试的错题！"));
    uni_sql.Close();
}

void Tmain::imageUpdateClick() { createWindow<Tycst>()->show(); }

// Opens the usage instructions window (Tlogin).
void Tmain::imageQuitClick() { createWindow<Tlogin>()->show(); }

void Tmain::Image11Click() {
    // Closes only after a yes; close() then reaches closeEvent.
    if (Dialogs::ask(this, QStringLiteral("你确实要退出本程序吗?"))) close();
}

void Tmain::lnkRecordClick() { createWindow<Txxjl>()->show(); }

// The close is always accepted here; main() reacts to closed() by closing every window and
// quitting.
void Tmain::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}
