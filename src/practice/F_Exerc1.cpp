/*
 * Builds a practice-set start window from a PracticeSetKind, with one button per set laid out row
 * by row. A click turns the button number into a set number, loads that set into notes and opens
 * the exam sheet on it. Creating the window empties notes, so any open sheet loses its paper. A
 * set with too few questions leaves the window open with a notice.
 */
#include "practice/F_Exerc1.h"

#include "app/F_main.h"
#include "data/F_ado.h"
#include "exam/F_Exam1.h"
#include "exam/F_mnks.h"
#include "exam/Paper.h"
#include "view/Artwork.h"
#include "view/Dialogs.h"
#include "view/Guard.h"
#include "view/WindowAccess.h"
#include "view/WindowRegistry.h"
#include "view/WindowStyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Indexed by button position, so a kind's buttonCount must not exceed these 16 names.
const QString kSetNames[] = {
    QStringLiteral("第一套"),   QStringLiteral("第二套"),   QStringLiteral("第三套"),   QStringLiteral("第四套"),
    QStringLiteral("第五套"),   QStringLiteral("第六套"),   QStringLiteral("第七套"),   QStringLiteral("第八套"),
    QStringLiteral("第九套"),   QStringLiteral("第十套"),   QStringLiteral("第十一套"), QStringLiteral("第十二套"),
    QStringLiteral("第十三套"), QStringLiteral("第十四套"), QStringLiteral("第十五套"), QStringLiteral("第十六套"),
};

// Subject one has 10 buttons, with 3 and 2 visible. Subject four has 16 buttons, with 4, 4 and 2
// visible. The others are hidden beyond the right edge.
const PracticeSetKind kExerc1{"Exerc1", true, QStringLiteral("驾驶人科目一考试系统"), 10, {3, 2}, 1, true};
const PracticeSetKind kExerc4{"Exerc4", false, QStringLiteral("驾驶人科目四考试系统"), 16, {4, 4, 2}, 2, false};

constexpr int kButtonsLeft = 500, kButtonsTop = 170, kStepX = 116, kStepY = 56;
} // namespace

TExercStart::TExercStart(const PracticeSetKind& kind, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), kind_(kind) {
    setObjectName(QLatin1String(kind.formName));
    setWindowTitle(QStringLiteral("禾岚学途驾驶员理论模拟考试系统"));
    setFixedSize(1000, 680);
    // centred over the main menu
    if (Tmain* menu = newest<Tmain>()) move(menu->geometry().center() - rect().center());
    else WindowStyle::centre(this);
    rules = addExamRules(this, kind.banner);
    Image1 = findChild<QLabel*>(QStringLiteral("Image1"));

    // visible buttons row by row on the right panel, the rest beyond the right edge
    int k = 0, y = kButtonsTop;
    // For kExerc1 the rows sit at y 170 and 226, which leaves y at 282 and places Label10 at 298.
    for (int perRow : kind.rows) {
        for (int i = 0; i < perRow; ++i, ++k) {
            const QByteArray name = "btnSt" + QByteArray::number(k + 1);
            btnSt << WindowStyle::button(this, name.constData(), kSetNames[k], kButtonsLeft + i * kStepX, y, 100, 38, 16);
        }
        y += kStepY;
    }
    // k carries on from the visible count, and hidden buttons start at x 1020, past the edge of
    // the 1000-wide window.
    for (int hidden = 0; k < kind.buttonCount; ++k, ++hidden) {
        const QByteArray name = "btnSt" + QByteArray::number(k + 1);
        btnSt << WindowStyle::button(this, name.constData(), kSetNames[k], 1000 + 20 + hidden * kStepX,
                                     kButtonsTop, 100, 38, 16);
    }
    for (int i = 0; i < btnSt.size(); ++i)
        onEvent(btnSt[i], &QPushButton::clicked, this, [this, i] { btnStClick(i + 1); });

    Label10 = WindowStyle::label(this, "Label10",
                                 QStringLiteral("掌握这500道试题，模拟考试只要连续三次模拟考试成绩在93分以上，正式考试必过。"),
                                 490, y + 16, 470, 84, 19, true);
    WindowStyle::setFont(Label10, QStringLiteral("宋体"), 19, true);
    Label10->setWordWrap(true);
    Label10->setAutoFillBackground(true);
    QPalette pal = Label10->palette();
    pal.setColor(QPalette::Window, Artwork::kPanelBlue);
    Label10->setPalette(pal);

    btnReturn = WindowStyle::button(this, "btnReturn", QStringLiteral("返回主界面"), 630, 560, 189, 38, 16);
    onEvent(btnReturn, &QPushButton::clicked, this, [this] { btnReturnClick(); });
    QList<QWidget*> chain(btnSt.begin(), btnSt.end());
    WindowAccess::tabChain(chain << btnReturn);
    guarded(this, [this] { FormCreate(); });
}

void TExercStart::FormCreate() {
    for (Query* q : {&Q_subject, &Q_note, &Q_sort}) {
        q->Close();
        q->attach(sharedConnection());
    }
    // Emptying notes here moves the paper serial on.
    Paper::emptyPaper(Q_note);
}

int TExercStart::setNumber(int k) const {
    if (!kind_.subjectOne) return k + 10;
    return ClassCode == QLatin1String("D") ? k + 10 : k;
}

// Subject-four buttons pass n = k + 10, while subject one passes k and StartSet adds 10 for class
// D. Button 3 gives sybz 13 for subject four and for subject one of class D, and sybz 3 otherwise.
// The sheet's SetNo is 3 in every case.
void TExercStart::btnStClick(int k) { StartSet(kind_.subjectOne ? k : k + 10); }

void TExercStart::StartSet(int n) {
    // LoadSet: subject one of class D takes the sets 11 … 20
    const int sybz = kind_.subjectOne && ClassCode == QLatin1String("D") ? n + 10 : n;
    const int needed = Paper::questionCount(kind_.subjectOne, ClassCode);
    const int loaded = Paper::startSetPaper(Q_subject, Q_note, sybz, needed);
    // The short load was rolled back, so notes stays as it was and this window stays open.
    if (loaded < needed) {
        Dialogs::inform(this, QStringLiteral("本套试题题目不足，无法开始练习。"));
        return;
    }
    close();
    Tmnks* sheet = createWindow<Tmnks>();
    sheet->LB_cx->setText(kind_.classInLabel ? QStringLiteral("考试车型：") + ClassCode : ClassCode);
    sheet->Tag = kind_.sheetTag;
    sheet->SetNo = kind_.subjectOne ? n : n - 10;
    sheet->show();
}

TExerc1::TExerc1(QWidget* parent) : TExercStart(kExerc1, parent) {}
TExerc4::TExerc4(QWidget* parent) : TExercStart(kExerc4, parent) {}
