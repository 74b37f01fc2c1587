/*
 * Builds a fixed-size, always-on-top window that pages through a list of questions with the
 * answers revealed. The top bar holds the paging buttons, a number box and three counters. A white
 * sunken panel below it holds the title, four option labels, a media area and an explanation
 * label, and these are bundled into `controls_` for `QuestionView::showRevealed`. `PageNavigator`
 * drives the paging through four callbacks back into this window. `openList` must run before there
 * is anything to show: it reloads `q_subject`, sets the total and shows the first row through
 * `ShowQuestion`, which `PageNavigator` also calls after each move.
 */
#include "view/ReviewPager.h"

#include "data/F_ado.h"
#include "view/AnimationView.h"
#include "view/Artwork.h"
#include "view/Guard.h"
#include "view/MediaArea.h"
#include "view/PageNavigator.h"
#include "view/PictureBox.h"
#include "view/SheetKeys.h"
#include "view/WindowAccess.h"
#include "view/WindowStyle.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using WindowStyle::button;
using WindowStyle::label;

ReviewPager::ReviewPager(const ReviewLayout& layout, QWidget* parent) : QWidget(parent) {
    // Without a title bar the window is frameless. With a title bar but no close box,
    // CustomizeWindowHint plus WindowTitleHint keeps only the title and drops the system buttons.
    Qt::WindowFlags flags = Qt::Window | Qt::WindowStaysOnTopHint;
    if (!layout.titleBar) flags |= Qt::FramelessWindowHint;
    else if (!layout.closeBox) flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    setWindowFlags(flags);
    setWindowTitle(layout.caption);
    const int W = layout.size.width(), H = layout.size.height();
    WindowStyle::fixAndCentre(this, W, H);

    WindowStyle::background(this, "Image1", Artwork::studyBackground(W, H, layout.backgroundTitle));

    // The bar sits lower when a heading is painted on the background, so it does not cover the
    // heading.
    const int top = layout.backgroundTitle.isEmpty() ? 8 : 70;
    // the bar of buttons and counters; a window may sink it into a panel, so its controls keep
    // a few pixels off its edges
    toolBar_ = new QFrame(this);
    toolBar_->setObjectName(QStringLiteral("Panel1"));
    toolBar_->setGeometry(8, top, W - 16, 84);
    // `barW` is the bar's inner width, so btnMain's right edge ends `in` pixels short of the bar's
    // edge. For example, W = 800 gives a 784-wide bar, barW = 772, and btnMain from 658 to 778.
    const int in = 6, barW = W - 16 - 2 * in;
    // The paging buttons are 82 wide at steps of 88, leaving 6-pixel gaps.
    btnFirst = button(toolBar_, "btnFirst", QStringLiteral("第一题"), in, 4, 82, 32);
    btnPrior = button(toolBar_, "btnPrior", QStringLiteral("上一题"), in + 88, 4, 82, 32);
    btnNext = button(toolBar_, "btnNext", QStringLiteral("下一题"), in + 176, 4, 82, 32);
    btnEnd = button(toolBar_, "btnEnd", QStringLiteral("最末题"), in + 264, 4, 82, 32);
    btnGoto = button(toolBar_, "btnGoto", QStringLiteral("跳转"), in + 360, 4, 64, 32);
    Edit2 = new QLineEdit(QStringLiteral("134"), toolBar_);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // Three digits allow question numbers up to 999.
    Edit2->setMaxLength(3);
    Edit2->setGeometry(in + 430, 6, 52, 28);
    Edit2->setAlignment(Qt::AlignCenter);
    Label7 = label(toolBar_, "Label7", QStringLiteral("题"), in + 488, 6, 24, 28, 16);
    btnMain = button(toolBar_, "btnMain", layout.mainText, in + barW - 120, 4, 120, 32);
    // Each of these buttons becomes one that Enter presses while focused and that shows the amber
    // focus frame.
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnEnd, btnGoto, btnMain})
        WindowAccess::button(b);
    lbl1 = label(toolBar_, "lbl1", QStringLiteral("共【100】题"), in, 46, 150, 30, 18, true, WindowStyle::kNavy);
    lbl2 = label(toolBar_, "lbl2", QStringLiteral("第【10】题"), in + 160, 46, 150, 30, 18, true, WindowStyle::kNavy);
    lbl3 = label(toolBar_, "lbl3", QStringLiteral("【判断题】"), in + 320, 46, 150, 30, 18, true, WindowStyle::kNavy);

    // The panel starts 6 pixels under the 84-high bar and stops 10 above the window's bottom. For
    // example, H = 600 with a heading gives panelTop 160 and panelH 430.
    const int panelTop = top + 90, panelW = W - 16, panelH = H - panelTop - 10;
    Panel2 = WindowStyle::sunkenPanel(this, "Panel2", QRect(8, panelTop, panelW, panelH), Qt::white);

    lblTitle = label(Panel2, "lblTitle", QString(), 12, 8, panelW - 24, 64, 19, true, WindowStyle::kNavy);
    lblTitle->setWordWrap(true);
    lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The options leave 330 pixels on the right for the 320-wide media area and a gap. They stand
    // at y 80, 132, 184 and 236, each 50 high, so the last ends at 286, above lblInfo at 292.
    const int optW = panelW - 24 - 330;
    QLabel** options[] = {&lblOpta, &lblOptb, &lblOptc, &lbloptd};
    const char* names[] = {"lblOpta", "lblOptb", "lblOptc", "lbloptd"};
    for (int i = 0; i < 4; ++i) {
        *options[i] = label(Panel2, names[i], QString(), 12, 80 + i * 52, optW, 50, 17);
        (*options[i])->setWordWrap(true);
    }
    // The media area is right-aligned 12 pixels inside the panel, level with the first option, and
    // ends at 280, above lblInfo.
    const MediaArea area = MediaArea::create(Panel2, QRect(panelW - 12 - 320, 80, 320, 200),
                                             {/*centred*/ false, /*proportional*/ false}, /*clickable*/ false);
    pic = area.pic;
    group = area.group;
    WebBrowser1 = area.browser;
    lblInfo = label(Panel2, "lblInfo", QString(), 12, 292, panelW - 24, panelH - 300, 17, false,
                    QuestionView::kGreen);
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    controls_.title = lblTitle;
    controls_.setOptions(lblOpta, lblOptb, lblOptc, lbloptd);
    controls_.typeLabel = lbl3;
    controls_.info = lblInfo;
    controls_.setMedia(pic, group, WebBrowser1);

    // The callbacks give the navigator the count, the 1-based current position, a jump and a
    // redraw. The jump goes to the first row and moves n - 1 on, so n is 1-based.
    nav_ = new PageNavigator(
        this, {btnFirst, btnPrior, btnNext, btnEnd, btnGoto, Edit2},
        {[this] { return shownCount(); }, [this] { return position(); },
         [this](int n) {
             q_subject.First();
             q_subject.MoveBy(n - 1);
         },
         [this] { ShowQuestion(); }});
    onEvent(btnMain, &QPushButton::clicked, this, [this] { close(); });
    q_subject.attach(sharedConnection());

    // ← and → page; the hint sits on the heading band, or beside the counters without one
    new SheetKeys(this, {{}, btnPrior, btnNext, nullptr});
    // Without a heading, the hint goes in the bar right of the counters. With one, it goes at the
    // window's top right, right-aligned in light type.
    if (layout.backgroundTitle.isEmpty()) {
        SheetKeys::hint(toolBar_, QRect(in + 480, 46, barW - 480, 30), /*answering*/ false, /*speech*/ false);
    } else {
        QLabel* hint = SheetKeys::hint(this, QRect(W - 330, 36, 314, 24), /*answering*/ false, /*speech*/ false);
        hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        hint->setStyleSheet(QStringLiteral("color: #e6f0ff;"));
    }
    Edit2->setAccessibleName(QStringLiteral("题号"));
}

void ReviewPager::openList(const QStringList& sql, const QVariantList& params) {
    // The query is closed before its statement is replaced, then reattached and reopened with the
    // new rows.
    q_subject.Close();
    q_subject.attach(sharedConnection());
    q_subject.setSql(sql, params);
    q_subject.Open();
    // The total comes from the virtual `shownCount()`, so a window may count differently from the
    // raw row count.
    lbl1->setText(QStringLiteral("共【%1】题").arg(shownCount()));
    q_subject.First();
    ShowQuestion();
}

void ReviewPager::ShowQuestion() {
    if (q_subject.IsEmpty()) {
        // an empty list keeps what the question area showed; nothing to page through
        lbl2->setText(QStringLiteral("第【0】题"));
        Edit2->setText(QString());
        for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnEnd}) b->setEnabled(false);
        // `shownQuestion_` turns true with the first shown row. After that, an emptied list leaves
        // the last question on screen.
        if (!shownQuestion_) {
            // nothing shown yet: say so instead of an empty area under a made-up type
            lbl3->clear();
            lblTitle->setText(QStringLiteral("没有可查看的试题。"));
        }
        return;
    }
    shownQuestion_ = true;
    const int n = position();
    lbl2->setText(QStringLiteral("第【%1】题").arg(n));
    Edit2->setText(QString::number(n));
    QuestionChoices choices; // "x.html", the picture leaves the animation alone
    QuestionView::showRevealed(controls_, choices, QuestionRow::read(q_subject), n);
    // The buttons are refreshed after the row is shown, because the empty branch disables them and
    // returns before reaching this.
    nav_->updateButtons();
}

// The click handlers only forward to the navigator, which moves the query and calls back into
// `ShowQuestion`.
void ReviewPager::btnFirstClick() { nav_->firstClick(); }
void ReviewPager::btnPriorClick() { nav_->priorClick(); }
void ReviewPager::btnNextClick() { nav_->nextClick(); }
void ReviewPager::btnEndClick() { nav_->lastClick(); }
void ReviewPager::btnGotoClick() { nav_->gotoClick(); }
