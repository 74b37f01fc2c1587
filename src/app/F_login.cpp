/*
 * Builds the fixed-size usage-instructions dialog: three wrapped paragraphs and a pattern picture
 * stacked down a 970 × 683 window, with a quit button that holds the keyboard focus. Pressing that
 * button closes this dialog and then the main menu recorded for the run, and closing the menu ends
 * the program.
 */
#include "app/F_login.h"

#include "app/F_main.h"
#include "view/Artwork.h"
#include "view/Guard.h"
#include "view/WindowRegistry.h"
#include "view/WindowStyle.h"

#include <QLabel>
#include <QPushButton>

namespace {
// Makes one wrapped, bold, 21-pixel label at a fixed place. The colour is set through the
// palette's WindowText role, so only the text colour changes.
QLabel* paragraph(QWidget* parent, const char* name, const QString& text, const QColor& color,
                  QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setGeometry(geometry);
    QFont font(QStringLiteral("新宋体"));
    font.setPixelSize(21);
    font.setBold(true);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}
} // namespace

Tlogin::Tlogin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("login"));
    setWindowTitle(QStringLiteral("禾岚学途三天包过使用说明"));
    WindowStyle::fixAndCentre(this, 970, 683);

    Label2 = paragraph(
        this, "Label2",
        QStringLiteral("禾岚学途电脑版按照真实考场的考试界面和抽题比例制作：题型、题量、"
                       "45分钟倒计时、答题卡和交卷流程都与考场终端一致。学员在家就能熟悉考试画面和"
                       "答题步骤，进入考场时心中有数，沉着应考，发挥出真实水平。"),
        Qt::black, QRect(40, 30, 890, 150));
    Label1 = paragraph(
        this, "Label1",
        QStringLiteral("禾岚学途电脑版没有固定500道试题，也没有答题技巧。只有题库和试题解释。"
                       "如果学员想快速通过理论考试 请通过手机应用商店 搜  禾岚学途  "
                       "下载手机版禾岚学途或者扫描下图二维码下载"),
        Qt::red, QRect(40, 190, 890, 130));

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    // Centred across the width: (970 − 163) / 2 = 403 in whole pixels.
    Image2->setGeometry((970 - 163) / 2, 335, 163, 189);
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setPixmap(Artwork::codePattern(163));

    Label3 = paragraph(
        this, "Label3",
        QStringLiteral("手机版禾岚学途学员仅需学习500道题考试必过，不过赔付考试费。省时省力，"
                       "是驾校和学员的得力助手。"),
        Qt::red, QRect(40, 545, 890, 100));

    // The close button lies outside the window: it cannot be seen, but it holds the focus,
    // so Enter or Space ends the program.
    btnClose = new QPushButton(QStringLiteral("退出"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(1108, 600, 90, 32);
    btnClose->setDefault(true);
    btnClose->setFocus();
    // None of the labels or the picture can take the focus, so it stays on the default button and
    // Enter or Space goes to that button.
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Label3), static_cast<QWidget*>(Image2)})
        w->setFocusPolicy(Qt::NoFocus);
    onEvent(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
}

// Closes this dialog, then the main menu recorded by newest<Tmain>() when there is one. The menu's
// closeEvent emits closed(), and main() answers that by closing every window and quitting.
void Tlogin::btnCloseClick() {
    close();
    if (Tmain* menu = newest<Tmain>()) menu->close();
}
