/*
 * Builds the exam start window that TExam1 and TExam4 share, with an ExamStartKind supplying every
 * difference, from banner and size to the plan used for the draw. The constructor lays out the
 * rules panel and the candidate labels, wires the buttons and then runs FormCreate, which attaches
 * the three queries to the shared connection and empties the last paper. btnOkClick draws a new
 * paper into those queries. Only when the number drawn equals the number the paper needs does it
 * close this window and open the exam sheet with the class code, subject text and mode.
 */
#include "exam/F_Exam1.h"

#include "data/F_ado.h"
#include "exam/F_mnks.h"
#include "exam/Paper.h"
#include "view/Artwork.h"
#include "view/Dialogs.h"
#include "view/Guard.h"
#include "view/WindowAccess.h"
#include "view/WindowRegistry.h"
#include "view/WindowStyle.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Makes a word-wrapped label set in 宋体 at the given pixel size; with panelBackground it is filled
// with the panel blue, so the rules blend into the left panel.
QLabel* panelLabel(QWidget* parent, const char* name, const QString& text, QRect r, int pixels,
                   const QColor& color, bool panelBackground) {
    QLabel* l = WindowStyle::label(parent, name, text, r.x(), r.y(), r.width(), r.height(), pixels, true, color);
    WindowStyle::setFont(l, QStringLiteral("宋体"), pixels, true);
    l->setWordWrap(true);
    if (panelBackground) {
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, Artwork::kPanelBlue);
        l->setPalette(pal);
    }
    return l;
}

// The two kinds differ in every field; subject one puts the name in Label12 with nine ID asterisks
// and repaints on activation, while subject four swaps the two labels and uses ten asterisks and
// sheet mode 4.
const ExamStartKind kExam1{"Exam1", true, Paper::kPlanSubjectOne, QStringLiteral("驾驶人科目一考试系统"),
                           QStringLiteral("科目一理论"), 3, QSize(1001, 686), 9, true, true};
const ExamStartKind kExam4{"Exam4", false, Paper::kPlanSubjectFour, QStringLiteral("驾驶人科目四考试系统"),
                           QStringLiteral("科目四"), 4, QSize(1002, 683), 10, false, false};
} // namespace

QVector<QLabel*> addExamRules(QWidget* window, const QString& banner) {
    QLabel* background = WindowStyle::background(window, "Image1", Artwork::terminalBackground(1000, 680, banner));
    background->setScaledContents(false);
    background->resize(1000, 680);
    const QString texts[] = {
        QStringLiteral("考试须知："),
        QStringLiteral("1、遵守考场纪律，服从监考人员指挥。"),
        QStringLiteral("2、进入考场，手机、拷机关机。禁止抽烟，禁止吃零食。"),
        QStringLiteral("3、未经工作人员允许，考生禁止随便进入考场。"),
        QStringLiteral("4、考场内禁止大声喧哗，禁止随意走动。"),
        QStringLiteral("5、考试中认真答题，禁止交头接耳。"),
        QStringLiteral("6、考试中不准冒名顶替，不准弄虚作假。"),
        QStringLiteral("7、注意考场卫生，禁止随意吐痰，禁止乱扔纸屑。"),
        QStringLiteral("8、爱护公物及考场设备。"),
    };
    // the rules stacked from the top of the panel, each as tall as its wrapped text
    QVector<QLabel*> labels;
    // Worked example: a heading 25 pixels tall at 146 puts rule 1 at 146 + 25 + 18 = 189, and
    // every later rule is 14 pixels below the one before.
    int top = 146;
    for (int i = 0; i < 9; ++i) {
        // Names run Label1 to Label9, matching the rules list in the header.
        const QByteArray name = "Label" + QByteArray::number(i + 1);
        QLabel* label = panelLabel(window, name.constData(), texts[i], QRect(40, top, 380, 32), 19, Qt::black, true);
        label->resize(380, label->heightForWidth(380));
        top += label->height() + (i == 0 ? 18 : 14);
        labels << label;
    }
    return labels;
}

TExamStart::TExamStart(const ExamStartKind& kind, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), kind_(kind) {
    setObjectName(QLatin1String(kind.formName));
    setWindowTitle(kind.banner);
    WindowStyle::fixAndCentre(this, kind.size.width(), kind.size.height());
    rules = addExamRules(this, kind.banner);
    // The background label is found by the name addExamRules gave it, not returned by it.
    Image1 = findChild<QLabel*>(QStringLiteral("Image1"));

    Label10 = panelLabel(this, "Label10", QStringLiteral("禾岚学途理论考试室01号考台"), QRect(490, 170, 470, 40), 27,
                         Qt::black, false);
    // Whichever label holds the name sits at y 250 and the ID at y 310, so the name is always
    // shown above the ID.
    const QString name = QStringLiteral("考生姓名：禾岚学途");
    const QString id = QStringLiteral("身份证号：37") + QString(kind.idAsterisks, QLatin1Char('*'));
    Label12 = panelLabel(this, "Label12", kind.nameIsLabel12 ? name : id, QRect(490, kind.nameIsLabel12 ? 250 : 310, 470, 40), 27,
                         QuestionView::kRed, false);
    Label14 = panelLabel(this, "Label14", kind.nameIsLabel12 ? id : name, QRect(490, kind.nameIsLabel12 ? 310 : 250, 470, 40), 27,
                         QuestionView::kRed, false);
    Label13 = panelLabel(this, "Label13", QStringLiteral("点击确认键开始考试！"), QRect(490, 370, 470, 40), 27,
                         QuestionView::kRed, false);
    btnOk = WindowStyle::button(this, "btnOk", QStringLiteral("确定"), 560, 480, 140, 46, 16);
    btnReturn = WindowStyle::button(this, "btnReturn", QStringLiteral("取消"), 750, 480, 140, 46, 16);
    Label11 = WindowStyle::label(this, "Label11", QStringLiteral("身份证号："), 490, 430, 120, 30, 19, true);
    Label11->hide();
    editCard = new QLineEdit(this);
    editCard->setObjectName(QStringLiteral("editCard"));
    editCard->setMaxLength(18);
    // The card field and its label stay hidden, so a start needs only the 确定 button.
    editCard->setGeometry(kind.size.width() + 100, 430, 200, 28); // beyond the window's edge
    editCard->hide();

    WindowAccess::tabChain({btnOk, btnReturn});
    onEvent(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    onEvent(btnReturn, &QPushButton::clicked, this, [this] { btnReturnClick(); });
    onEvent(editCard, &QLineEdit::textChanged, this, [this] { editCardChange(); });
    // FormCreate runs last, after every signal is wired, and any fault it raises is handled by
    // guarded.
    guarded(this, [this] { FormCreate(); });
}

void TExamStart::FormCreate() {
    // Each of the three queries is closed and then attached to the shared connection that the
    // paper functions use.
    for (Query* q : {&Q_subject, &Q_note, &Q_sort}) {
        q->Close();
        q->attach(sharedConnection());
    }
    Paper::emptyPaper(Q_note); // the previous paper is gone as soon as the window opens
}

void TExamStart::editCardChange() {
    // Only a trimmed length of exactly 16 or 18 enables 确定; a length of 17, or surrounding spaces
    // alone, leaves it disabled.
    const int length = int(editCard->text().trimmed().size());
    btnOk->setEnabled(length == 16 || length == 18);
}

void TExamStart::btnOkClick() {
    // Three outcomes: more drawn than needed (for example 105 of 100 gives the message with
    // 本试卷共100题), fewer drawn, or an exact match, which is the only case that opens the sheet.
    const int needed = Paper::questionCount(kind_.subjectOne, ClassCode);
    const int drawn = Paper::startExamPaper(Q_sort, Q_subject, Q_note, ClassCode, kind_.planExamType, needed);
    if (drawn > needed) { // the plan wants more questions than the paper holds
        Dialogs::inform(this, QStringLiteral("题库的抽题方案超过了试卷的题量（本试卷共%1题），无法开始考试。").arg(needed));
        return;
    }
    if (drawn < needed) {
        Dialogs::inform(this, QStringLiteral("试卷题目不足，无法开始考试。"));
        return;
    }
    // This window closes before the sheet is created, and the sheet gets the class code, the
    // subject text and Tag 3 or 4 before it is shown.
    close();
    Tmnks* sheet = createWindow<Tmnks>();
    sheet->LB_cx->setText(ClassCode);
    sheet->edKskm->setText(kind_.sheetSubject);
    sheet->Tag = kind_.sheetTag;
    sheet->show();
}

void TExamStart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only kinds with repaintOnActivate redraw, and only when the window has just become the
    // active one.
    if (kind_.repaintOnActivate && event->type() == QEvent::ActivationChange && isActiveWindow()) update();
}

// Each subclass only chooses its kind; all behaviour lives in TExamStart.
TExam1::TExam1(QWidget* parent) : TExamStart(kExam1, parent) {}
TExam4::TExam4(QWidget* parent) : TExamStart(kExam4, parent) {}
