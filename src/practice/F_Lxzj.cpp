// The practice summary.
#include "practice/F_Lxzj.h"

#include "practice/F_SxlxCkct.h"
#include "practice/F_sxlx.h"
#include "practice/F_sxlxst.h"
#include "view/Artwork.h"
#include "view/Guard.h"
#include "view/QuestionView.h"
#include "view/WindowAccess.h"
#include "view/WindowRegistry.h"
#include "view/WindowStyle.h"

#include <QLabel>
#include <QPushButton>

using WindowStyle::label;

// A dialog kept on top, with only a title bar and a close box. The value labels are left empty
// here.
TLxzj::TLxzj(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Lxzj"));
    setWindowTitle(QStringLiteral("顺禾岚学途驾驶员理论模拟考试系统序练习总结"));
    WindowStyle::fixAndCentre(this, 404, 276);

    Image1 = WindowStyle::background(this, "Image1", Artwork::studyBackground(404, 276));

    const int left = 28, valueLeft = 124, valueWidth = 270;
    Label1 = label(this, "Label1", QStringLiteral("练习车型："), left, 18, 100, 28, 16, true);
    lblLic = label(this, "lblLic", QString(), valueLeft, 18, valueWidth, 28, 16, true, WindowStyle::kNavy);
    Label2 = label(this, "Label2", QStringLiteral("试题分类："), left, 50, 100, 28, 16, true);
    // lblSort is 48 high and wraps, so a long category name takes two lines. The rows below it
    // start at 102 rather than 82.
    lblSort = label(this, "lblSort", QString(), valueLeft, 50, valueWidth, 48, 15, true, WindowStyle::kNavy);
    lblSort->setWordWrap(true);
    lblSort->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSort->setContentsMargins(0, 4, 0, 0);
    Label3 = label(this, "Label3", QStringLiteral("练习题数："), left, 102, 100, 28, 16, true);
    lblSum = label(this, "lblSum", QString(), valueLeft, 102, valueWidth, 28, 18, true, WindowStyle::kNavy);
    Label4 = label(this, "Label4", QStringLiteral("正确题数："), left, 134, 100, 28, 16, true);
    lblOK = label(this, "lblOK", QString(), valueLeft, 134, valueWidth, 28, 18, true, QuestionView::kGreen);
    Label5 = label(this, "Label5", QStringLiteral("错误题数："), left, 166, 100, 28, 16, true);
    lblError = label(this, "lblError", QString(), valueLeft, 166, valueWidth, 28, 18, true, QuestionView::kRed);

    Button1 = WindowStyle::button(this, "Button1", QStringLiteral("返回主界面"), 16, 216, 116, 38);
    Button2 = WindowStyle::button(this, "Button2", QStringLiteral("练习其他类型"), 144, 216, 116, 38);
    btnCkct = WindowStyle::button(this, "btnCkct", QStringLiteral("查看错题"), 272, 216, 116, 38);

    WindowAccess::tabChain({Button1, Button2, btnCkct});
    onEvent(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onEvent(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    onEvent(btnCkct, &QPushButton::clicked, this, [this] { btnCkctClick(); });
    // FormCreate runs only after every button has been built and wired.
    guarded(this, [this] { FormCreate(); });
}

// Only the newest Tsxlxst is taken and disabled. sheet_ becomes null if that sheet is destroyed,
// and closeSheet then does nothing.
void TLxzj::FormCreate() {
    // the sheet stays on screen until it hides itself; it takes no input meanwhile
    sheet_ = newest<Tsxlxst>();
    if (sheet_) sheet_->setEnabled(false);
}

void TLxzj::closeSheet() {
    if (sheet_) sheet_->close();
}

// Closes the disabled sheet and this summary, and opens no new window.
void TLxzj::Button1Click() {
    closeSheet();
    close();
}

// The sheet is closed before the next window is shown, and this summary is closed only after it.
void TLxzj::Button2Click() {
    closeSheet();
    createWindow<Tsxlx>()->show();
    close();
}

// Follows the same order as Button2Click, with the review of wrong answers in place of a new
// category choice.
void TLxzj::btnCkctClick() {
    closeSheet();
    createWindow<TSxlxCkct>()->show();
    close();
}
