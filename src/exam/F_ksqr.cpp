/*
 * Builds the hand-in confirmation over the exam sheet: a white card showing the right, wrong and
 * unanswered counts that FormCreate reads from the paper, and two buttons. 确认交卷 hands the sheet in
 * and opens Txxts on it, while 继续考试 brings the sheet back to the front. Both close this window
 * first and do nothing more if the sheet is gone or already handed in. The window itself keeps the
 * keyboard focus, and keypad 0 and keypad decimal act as the two buttons.
 */
#include "exam/F_ksqr.h"

#include "data/F_ado.h"
#include "exam/F_mnks.h"
#include "exam/F_xxts.h"
#include "exam/Paper.h"
#include "view/Guard.h"
#include "view/KeyCodes.h"
#include "view/WindowAccess.h"
#include "view/WindowRegistry.h"
#include "view/WindowStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using WindowStyle::label;

namespace {
const QColor kWhite(255, 255, 255);
const QColor kCount(200, 0, 0);

// The label is made without a parent and placed by the layout; its width of 10 is replaced by the
// layout's sizing.
QLabel* inLine(QHBoxLayout* line, const char* name, const QString& text, const QColor& color, bool bold) {
    QLabel* l = label(nullptr, name, text, 0, 0, 10, 30, 19, bold, color);
    line->addWidget(l);
    return l;
}
} // namespace

Tksqr::Tksqr(Tmnks* sheet, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), sheet_(sheet) {
    setObjectName(QStringLiteral("ksqr"));
    setWindowTitle(QStringLiteral("考试确认窗口"));
    WindowStyle::fixAndCentre(this, 570, 372);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 255));
    setPalette(pal);
    setFocusPolicy(Qt::StrongFocus); // the window itself takes the keys

    // Tctts rewrites this title to 考试不合格提示 when it opens the window as the fail notice.
    Label2 = label(this, "Label2", QStringLiteral("考试确认窗口"), 0, 12, 570, 40, 24, true, kWhite);
    Label2->setAlignment(Qt::AlignCenter);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("Panel1"));
    card->setGeometry(20, 62, 530, 200);
    card->setStyleSheet(QStringLiteral("QFrame#Panel1 { background: white; border-radius: 8px; }"));
    Label1 = label(card, "Label1", QStringLiteral("操作提示："), 20, 14, 200, 30, 19, true, QColor(0, 70, 160));
    auto* counts = new QWidget(card);
    counts->setObjectName(QStringLiteral("PanelCounts"));
    counts->setGeometry(20, 56, 490, 36);
    auto* line = new QHBoxLayout(counts);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(2);
    // The labels read as one sentence with the three counts in red; the closing stretch keeps them
    // packed to the left.
    Label3 = inLine(line, "Label3", QStringLiteral("你当前考试答对"), Qt::black, false);
    // Each count shows 0 until FormCreate replaces it.
    lbl1 = inLine(line, "lbl1", QStringLiteral("0"), kCount, true);
    Label7 = inLine(line, "Label7", QStringLiteral("题，答错 "), Qt::black, false);
    lbl2 = inLine(line, "lbl2", QStringLiteral("0"), kCount, true);
    Label8 = inLine(line, "Label8", QStringLiteral("题，"), Qt::black, false);
    Label9 = inLine(line, "Label9", QStringLiteral("未答"), Qt::black, false);
    lbl3 = inLine(line, "lbl3", QStringLiteral("0"), kCount, true);
    Label11 = inLine(line, "Label11", QStringLiteral("题。"), Qt::black, false);
    line->addStretch(1);
    Label4 = label(card, "Label4", QStringLiteral("1：点击【确认交卷】，将提交考试成绩，结束考试！"), 20, 110, 500, 30, 17);
    Label5 = label(card, "Label5", QStringLiteral("2：点击【继续考试】，将关闭本窗口，继续考试！"), 20, 148, 500, 30, 17);

    Button1 = WindowStyle::button(this, "Button1", QStringLiteral("确认交卷"), 110, 288, 150, 48, 19);
    Button2 = WindowStyle::button(this, "Button2", QStringLiteral("继续考试"), 310, 288, 150, 48, 19);
    // a click leaves the focus on the window; Tab reaches the buttons and Enter presses them
    for (QPushButton* b : {Button1, Button2}) b->setFocusPolicy(Qt::NoFocus);
    WindowAccess::tabChain({Button1, Button2});
    onEvent(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onEvent(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    guarded(this, [this] { FormCreate(); });
}

void Tksqr::FormCreate() {
    Q_sql.attach(sharedConnection());
    // All three counts come from one Paper::count call on the shared connection.
    const Paper::Counts c = Paper::count(Q_sql);
    lbl1->setText(QString::number(c.right));
    lbl2->setText(QString::number(c.wrong));
    lbl3->setText(QString::number(c.unanswered));
}

void Tksqr::Button1Click() {
    // Closing first means this window is gone even when the sheet is already handed in or
    // destroyed.
    close();
    // a sheet already handed in (time out) or gone gets no second score
    if (!sheet_ || sheet_->handedIn()) return;
    // The paper is handed in before the result window opens on the same sheet.
    sheet_->handIn();
    createWindow<Txxts>(sheet_.data())->show();
}

void Tksqr::Button2Click() {
    close();
    if (!sheet_ || sheet_->handedIn()) return;
    // Show, raise and activate together bring the sheet back in front with the focus.
    sheet_->show();
    sheet_->raise();
    sheet_->activateWindow();
}

void Tksqr::FormKeyDown(int key) {
    // Any other key is ignored, and the event is never passed on to QWidget.
    if (key == KeyCodes::kKeypad0) Button1Click();
    else if (key == KeyCodes::kKeypadDecimal) Button2Click();
}

void Tksqr::keyPressEvent(QKeyEvent* event) {
    const int key = KeyCodes::keyNumber(event);
    guarded(this, [&] { FormKeyDown(key); });
}

void Tksqr::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Activating and focusing the window on show lets the keypad keys work without a click, since
    // neither button can take the focus.
    activateWindow();
    setFocus();
}
