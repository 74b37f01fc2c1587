/*
 * Shows the wrong-answer prompt over the exam sheet: FormCreate reads paper row noteId from notes,
 * fills the question, answers and media through QuestionView, and fits the text to the white
 * panel. A one-second timer counts down from 10, enables 确定 at 5 and closes the window at 0. Both
 * the timeout and 确定 restart the sheet's own timer unless the paper was handed in meanwhile.
 * Closing runs FormClose once, which counts the stored wrong answers and opens the fail notice on
 * the sheet when that count equals the threshold. The sheet is held through a QPointer, and every
 * step checks that it still exists.
 */
#include "exam/F_ctts.h"

#include "data/F_ado.h"
#include "exam/F_ksqr.h"
#include "exam/F_mnks.h"
#include "exam/Paper.h"
#include "view/AnimationView.h"
#include "view/Artwork.h"
#include "view/F_fdck.h"
#include "view/Guard.h"
#include "view/MediaArea.h"
#include "view/PictureBox.h"
#include "view/WindowAccess.h"
#include "view/WindowRegistry.h"
#include "view/WindowStyle.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using WindowStyle::label;

namespace {
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 230, 80);
// The white question panel: the title and the four options stacked by their wrapped height.
constexpr int kPanelHeight = 346;
// The text column ends at 14 + 456 = 470, eight pixels before the media area at x 478.
constexpr int kTextWidth = 456;

QString countdownText(int seconds) {
    return QStringLiteral("页面将在 ") + QString::number(seconds) + QStringLiteral(" 秒后自动关闭，回到考试状态");
}
} // namespace

// Frameless and on top, so the prompt stays over the sheet while it counts down.
Tctts::Tctts(Tmnks* sheet, int noteId, int failThreshold, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      sheet_(sheet), noteId_(noteId), threshold_(failThreshold) {
    setObjectName(QStringLiteral("ctts"));
    setWindowTitle(QStringLiteral("错题学习"));
    WindowStyle::fixAndCentre(this, 798, 657);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Artwork::kHighlight);
    setPalette(pal);

    Label4 = label(this, "Label4", QStringLiteral("错题学习"), 20, 8, 300, 36, 24, true, kWhite);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(16, 50, 766, kPanelHeight);
    Panel1->setStyleSheet(QStringLiteral("QFrame#Panel1 { background: white; border-radius: 6px; }"));
    // This geometry is only a start; layoutQuestion sets the real heights once the text is known.
    lblSubTitle = label(Panel1, "lblSubTitle", QString(), 14, 10, 456, 96, 18, true);
    lblSubTitle->setWordWrap(true);
    lblSubTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel** options[] = {&lblOptA, &lblOptB, &lblOptC, &lblOptD};
    const char* names[] = {"lblOptA", "lblOptB", "lblOptC", "lblOptD"};
    for (int i = 0; i < 4; ++i) {
        *options[i] = label(Panel1, names[i], QString(), 14, 110 + i * 52, 456, 48, 17);
        (*options[i])->setWordWrap(true);
    }
    const MediaArea area = MediaArea::create(Panel1, QRect(478, 14, 278, 168), {/*centred*/ true, /*proportional*/ true},
                                             /*clickable*/ true);
    pic = area.pic;
    group = area.group;
    WebBrowser1 = area.browser;

    Label1 = label(this, "Label1", QStringLiteral("正确答案："), 20, 408, 120, 40, 20, true, kWhite);
    lblAnswer = label(this, "lblAnswer", QString(), 140, 404, 110, 48, 30, true, kYellow);
    Label3 = label(this, "Label3", QStringLiteral("你的答案："), 270, 408, 120, 40, 20, true, kWhite);
    lblXyda = label(this, "lblXyda", QString(), 390, 404, 110, 48, 30, true, QColor(255, 150, 150));
    BT_xsks = WindowStyle::button(this, "BT_xsks", QStringLiteral("确定"), 652, 406, 120, 42, 18);
    // Disabled at first; Timer1Timer enables it once five seconds have passed.
    BT_xsks->setEnabled(false);
    LB_info = label(this, "LB_info", countdownText(10), 20, 458, 760, 26, 16, false, kWhite);
    Label2 = label(this, "Label2", QStringLiteral("试题解释："), 20, 490, 200, 28, 18, true, kWhite);
    LblInfo = label(this, "LblInfo", QString(), 20, 520, 758, 128, 17, false, kWhite);
    LblInfo->setWordWrap(true);
    LblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    onEvent(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    WindowAccess::tabChain({BT_xsks});
    onEvent(BT_xsks, &QPushButton::clicked, this, [this] { BT_xsksClick(); });
    onEvent(pic, &PictureBox::clicked, this, [this] { picClick(); });
    guarded(this, [this] { FormCreate(); });
}

void Tctts::FormCreate() {
    // The countdown and the disabled button are reset here as well as in the constructor, so a
    // second FormCreate starts a full ten seconds again.
    countdown_ = 10;
    Q_sql.attach(sharedConnection());
    Timer1->start();
    BT_xsks->setEnabled(false);
    Q_sql.Close();
    Q_sql.setSql({QStringLiteral("select * from notes where noteId=?")}, {noteId_});
    Q_sql.Open();
    const QuestionRow row = QuestionRow::read(Q_sql);
    QuestionControls c;
    c.title = lblSubTitle;
    c.setOptions(lblOptA, lblOptB, lblOptC, lblOptD);
    c.answer = lblAnswer;
    c.yourAnswer = lblXyda;
    c.info = LblInfo;
    c.setMedia(pic, group, WebBrowser1);
    QuestionChoices choices; // "x.html"; the picture leaves the animation alone
    QuestionView::showPrompt(c, choices, row, noteId_);
    // Layout must follow showPrompt, because heightForWidth depends on the text just set.
    layoutQuestion();
    Q_sql.Close();
}

void Tctts::layoutQuestion() {
    // Each line as tall as its wrapped text; a question too long for the panel at the usual
    // sizes gets smaller type rather than lines cut off.
    QLabel* const options[] = {lblOptA, lblOptB, lblOptC, lblOptD};
    // Tries the sizes 18, 16 and 14 in turn. With a 60-pixel title at size 18, the options begin
    // at 10 + 60 + 8 = 78, and four 48-pixel options end at 78 + 4 × 52 = 286; since 290 ≤ 346,
    // the first size fits. If even 14 does not fit, that last layout stays as it is.
    for (const int size : {18, 16, 14}) {
        WindowStyle::setFont(lblSubTitle, QString(), size, true);
        for (QLabel* o : options) WindowStyle::setFont(o, QString(), size - 1);
        int y = 10;
        lblSubTitle->setGeometry(14, y, kTextWidth, lblSubTitle->heightForWidth(kTextWidth));
        y += lblSubTitle->height() + 8;
        for (QLabel* o : options) {
            // the usual spacing at the usual size; smaller type packs the lines
            o->setGeometry(14, y, kTextWidth, qMax(size == 18 ? 48 : 0, o->heightForWidth(kTextWidth)));
            y += o->height() + 4;
        }
        if (y + 4 <= kPanelHeight) return;
    }
}

void Tctts::resumeSheet() {
    // The isActive check matters because QTimer::start on a running timer restarts its interval,
    // which would cost the sheet part of a second.
    if (sheet_ && !sheet_->handedIn() && !sheet_->Timer1->isActive()) sheet_->Timer1->start();
}

void Tctts::Timer1Timer() {
    // Ticks 1 to 10 take the count from 9 to 0; the fifth tick reaches 5 and enables 确定, and the
    // tenth stops, resumes the sheet and closes.
    --countdown_;
    LB_info->setText(countdownText(countdown_));
    if (countdown_ <= 5) BT_xsks->setEnabled(true);
    if (countdown_ <= 0) {
        Timer1->stop();
        resumeSheet();
        close();
    }
}

void Tctts::BT_xsksClick() {
    Timer1->stop();
    resumeSheet();
    // Only the button, not the timeout, makes the sheet's animation area visible again.
    if (sheet_ && !sheet_->handedIn()) sheet_->WebBrowser1->setVisible(true);
    close();
}

void Tctts::FormClose() {
    // closed_ makes the body run once even if the window gets more than one close event.
    if (closed_) return;
    closed_ = true;
    Timer1->stop();
    // a paper handed in (or a sheet gone) meanwhile gets no fail notice
    if (!sheet_ || sheet_->handedIn()) return;
    Q_sql.attach(sharedConnection());
    const int fs = Paper::wrongCount(Q_sql);
    // The test is for equality, so with a threshold of 11 the notice opens when the eleventh wrong
    // answer is stored, but not at the twelfth.
    if (fs == threshold_) {
        Tksqr* notice = createWindow<Tksqr>(sheet_.data());
        notice->Label2->setText(QStringLiteral("考试不合格提示"));
        // The sheet takes the notice as one of its own boxes, and the notice acts on that same
        // sheet.
        sheet_->ownBox(notice);
        notice->show();
    }
}

// The enlarge window gets the noteId through the global EnlargeNoteId, which is set before the
// window is created; it is handed to the sheet when the sheet still exists.
void Tctts::picClick() {
    EnlargeNoteId = noteId_;
    Tfdck* enlarge = createWindow<Tfdck>();
    if (sheet_) sheet_->ownBox(enlarge);
    enlarge->show();
}

void Tctts::closeEvent(QCloseEvent* event) {
    // The close is always accepted; FormClose then runs under guarded, so its faults do not reach
    // the event loop.
    event->accept();
    guarded(this, [this] { FormClose(); });
}
