/*
 * Shows the score after a hand-in or a time-out. On construction it counts right and wrong answers
 * on the paper and computes the score. It then writes the learner's record and, for a mock exam
 * (Tag above 2), marks the wrong questions. A failed write is dealt with once the window is up,
 * through a zero-delay timer: failed marks get a retry loop, and a record that failed alone gets a
 * notice. Every way out (either button, Enter, a window close) calls destroySheet, so the sheet is
 * deleted with this window.
 */
#include "exam/F_xxts.h"

#include "data/F_ado.h"
#include "exam/F_Ckct.h"
#include "exam/F_mnks.h"
#include "exam/Paper.h"
#include "exam/RecordedAnswer.h"
#include "view/Guard.h"
#include "view/KeyCodes.h"
#include "view/WindowRegistry.h"
#include "view/WindowStyle.h"

#include "data/AppError.h"
#include "view/Dialogs.h"
#include "view/WindowAccess.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <sqlite3.h>

using WindowStyle::label;

namespace {
// Why a write to the bank failed, for the learner, with SQLite's own words after it.
QString writeFailure(const DbError& e) {
    QString why;
    // Masking with 0xff turns an extended SQLite result code into its primary code, so the
    // extended forms of BUSY or IOERR still match these cases.
    switch (e.code() & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        why = QStringLiteral("题库正被另一个程序占用");
        break;
    case SQLITE_FULL:
        why = QStringLiteral("磁盘空间已满");
        break;
    case SQLITE_READONLY:
        why = QStringLiteral("题库文件是只读的");
        break;
    case SQLITE_IOERR:
        why = QStringLiteral("写入题库文件失败（磁盘出错，或文件超出了允许的大小）");
        break;
    default:
        why = QStringLiteral("写入题库时出错");
    }
    // The learner sees the reason first, followed by SQLite's own message in brackets.
    return why + QStringLiteral("（") + e.message() + QStringLiteral("）");
}
} // namespace

// The window stays on top so it remains above the sheet and any dialogs the sheet left behind.
Txxts::Txxts(Tmnks* sheet, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), sheet_(sheet) {
    setObjectName(QStringLiteral("xxts"));
    setWindowTitle(QStringLiteral("信息提示"));
    WindowStyle::fixAndCentre(this, 575, 328);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 255));
    setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);

    Label2 = label(this, "Label2", QStringLiteral("信息提示"), 0, 10, 575, 38, 24, true, Qt::white);
    Label2->setAlignment(Qt::AlignCenter);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("Panel1"));
    card->setGeometry(20, 56, 535, 182);
    card->setStyleSheet(QStringLiteral("QFrame#Panel1 { background: white; border-radius: 8px; }"));
    Label3 = label(card, "Label3", QStringLiteral("尊敬的禾岚学途学员您好!"), 24, 12, 480, 30, 19, true, QColor(0, 70, 160));
    lb_tsxx = label(card, "lb_tsxx", QString(), 24, 60, 250, 50, 20, true);
    lbksfs = label(card, "lbksfs", QString(), 280, 50, 220, 64, 44, true);
    lb_ksjg = label(card, "lb_ksjg", QString(), 24, 126, 490, 40, 24, true, WindowStyle::kMaroon);
    lb_ksjg->setAlignment(Qt::AlignCenter);

    Button1 = WindowStyle::button(this, "Button1", QStringLiteral("关   闭"), 110, 258, 150, 48, 19);
    Button2 = WindowStyle::button(this, "Button2", QStringLiteral("查看错题"), 315, 258, 150, 48, 19);
    // a click leaves the focus on the window; Tab reaches the buttons and Enter presses them
    for (QPushButton* b : {Button1, Button2}) b->setFocusPolicy(Qt::NoFocus);
    WindowAccess::tabChain({Button1, Button2});
    onEvent(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    onEvent(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // FormCreate runs inside the constructor, so the score, the record and the marks are done
    // before the caller's show().
    guarded(this, [this] { FormCreate(); });
}

void Txxts::FormCreate() {
    // The sheet is hidden here too, so the score window replaces it whichever path opened it.
    if (sheet_) sheet_->hide();
    q_note.attach(sharedConnection());
    Q_sql.attach(sharedConnection());
    const ExamSheetState& S = SheetState;
    // The counts are read before saveRecord because the record stores right, wrong and unanswered.
    const Paper::Counts counts = Paper::count(Q_sql);
    score_ = Paper::score(counts.right, S.QuestionCount);
    saveRecord(counts);
    if (S.Tag > 2) {
        // the score stands on what was read; marks that cannot be written are offered again
        // once the window is up
        marksSaved_ = saveMarks();
        lb_tsxx->setText(QStringLiteral("您的本次模拟考试成绩为："));
        QuestionView::setTextColor(lbksfs, QuestionView::kRed);
        lb_ksjg->setVisible(true);
        lb_ksjg->setText(score_ >= S.PassMark ? QStringLiteral("恭喜您，考试合格！！")
                                              : QStringLiteral("考试不合格，还需要努力！！"));
    } else {
        lb_tsxx->setText(QStringLiteral("您的本次学习成绩为："));
        QuestionView::setTextColor(lbksfs, QuestionView::kBlack);
        lb_ksjg->setVisible(false);
    }
    lbksfs->setText(QString::number(score_) + QStringLiteral(" 分"));
    q_note.Close();
    // Check Wrong Questions is enabled only when the wrong-question list for this paper is not
    // empty.
    q_note.setSql(Paper::wrongListSql(), Paper::wrongListParams());
    q_note.Open();
    Button2->setEnabled(!q_note.IsEmpty());
    if (!marksSaved_ || !recordSaved_) {
        // the marks are offered again (the record tried with them); a record that alone failed is told
        QPointer<Txxts> self(this);
        // self guards the deferred call: if the window is gone when the timer fires, nothing runs.
        QTimer::singleShot(0, this, [self] {
            if (self) guarded(self, [self] {
                if (!self->marksSaved()) self->offerRetry();
                else self->reportRecord();
            });
        });
    }
}

void Txxts::saveRecord(const Paper::Counts& counts) {
    const ExamSheetState& S = SheetState;
    exam_.licId = S.ClassCode;
    // Tag 1 and 3 are subject 1 and Tag 2 and 4 are subject 2. Mock exams record set 0.
    exam_.subject = S.Tag == 1 || S.Tag == 3 ? 1 : 2;
    exam_.setNo = S.Tag > 2 ? 0 : S.SetNo;
    exam_.score = score_;
    exam_.passed = score_ >= S.PassMark;
    // The time used is the full exam time less what remained, kept within 0 to the full time. For
    // example, 2700 with 900 left gives 1800.
    exam_.seconds = qBound(0, Paper::kExamSeconds - S.RemainingSeconds, Paper::kExamSeconds);
    exam_.right = counts.right;
    exam_.wrong = counts.wrong;
    exam_.unanswered = counts.unanswered;
    session_ = S.Session;
    place_ = S.Tag > 2 ? Record::Place::MockExam : Record::Place::PracticeSet;
    retryRecord();
}

// Once saved, the record is never written again, so offerRetry can call this after every
// successful marking. A failure keeps its reason for reportRecord.
bool Txxts::retryRecord() {
    if (recordSaved_) return true;
    try {
        RecordedAnswer::handIn(*Q_sql.connection(), exam_, session_, place_);
        recordSaved_ = true;
    } catch (const DbError& e) {
        recordFailure_ = writeFailure(e);
    }
    return recordSaved_;
}

void Txxts::reportRecord() {
    if (recordSaved_) return;
    Dialogs::inform(this, QStringLiteral("本次成绩未能记入学习记录。\n原因：") + recordFailure_ + QStringLiteral("。"));
}

// On failure the reason is kept for the retry dialog, and on success an old reason is cleared.
bool Txxts::saveMarks() {
    try {
        Paper::markWrongQuestions(q_note, Q_sql);
        marksFailure_.clear();
        return true;
    } catch (const DbError& e) {
        marksFailure_ = writeFailure(e);
        return false;
    }
}

// The loop runs until the marks are saved or the learner gives up. self is checked after each
// dialog because the window can be deleted while the dialog is open. The record is retried with
// the marks, and a record that still fails is not reported here.
void Txxts::offerRetry() {
    QPointer<Txxts> self(this);
    while (self && !marksSaved_) {
        const QString text = QStringLiteral("本次考试的错题未能记入“我的错题”。\n原因：") + marksFailure_ +
                             QStringLiteral("。\n\n考试成绩不受影响。请关闭占用题库的程序或排除上述问题后点击"
                                            "“重试”；点击“放弃”则不保存本次的错题。");
        if (!Dialogs::retry(this, text) || !self) return;
        marksSaved_ = saveMarks();
        if (marksSaved_) retryRecord();
        if (marksSaved_) Dialogs::inform(this, QStringLiteral("本次考试的错题已记入“我的错题”。"));
    }
}

// Button1Click and then closeEvent both call this, so the sheet is scheduled for deletion on every
// exit path.
void Txxts::destroySheet() {
    if (sheet_) sheet_->deleteLater();
}

void Txxts::Button1Click() {
    destroySheet();
    close();
}

void Txxts::Button2Click() {
    // The wrong-question window opens before the sheet and this window go.
    createWindow<TCkct>()->show();
    destroySheet();
    close();
}

void Txxts::closeEvent(QCloseEvent* event) {
    // however the score window is left (also by the window manager), the sheet goes with it
    destroySheet();
    QWidget::closeEvent(event);
}

void Txxts::FormKeyDown(int key) {
    // Enter does the same as the Close button.
    if (key == KeyCodes::kEnter) Button1Click();
}

void Txxts::keyPressEvent(QKeyEvent* event) {
    const int key = KeyCodes::keyNumber(event);
    guarded(this, [&] { FormKeyDown(key); });
}

void Txxts::showEvent(QShowEvent* event) {
    // Focus goes to the window itself because the buttons take no focus, so Enter reaches
    // keyPressEvent.
    QWidget::showEvent(event);
    activateWindow();
    setFocus();
}
