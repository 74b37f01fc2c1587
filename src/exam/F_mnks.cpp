/*
 * Builds and runs the timed exam sheet. The constructor lays out four panels and the answer grid,
 * then connects the buttons and a one-second timer. FormShow runs once, on the first show. It
 * fills the shared SheetState from Tag and the class field, sizes the grid and shows question 1,
 * or it ends the sheet when the paper is short. Answer clicks go through StoreAnswer, which writes
 * to notes. Leaving a question through LeaveQuestion copies its answer into the grid and opens a
 * prompt when the answer is wrong. Most actions first call checkPaper, which compares the serial
 * taken at construction with Paper::serial and ends the sheet on a mismatch.
 */
#include "exam/F_mnks.h"

#include "data/AppError.h"
#include "data/F_ado.h"
#include "data/ProgramFolder.h"
#include "data/Schema.h"
#include "exam/AnswerGrid.h"
#include "exam/ExamSheetAccess.h"
#include "exam/F_ctts.h"
#include "exam/F_ksqr.h"
#include "exam/F_xxts.h"
#include "exam/Paper.h"
#include "exam/RecordedAnswer.h"
#include "view/AnimationView.h"
#include "view/MediaArea.h"
#include "view/Artwork.h"
#include "view/Dialogs.h"
#include "view/F_fdck.h"
#include "view/FavouriteStar.h"
#include "view/Fonts.h"
#include "view/Guard.h"
#include "view/PictureBox.h"
#include "view/WindowRegistry.h"
#include "view/WindowStyle.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <utility>

using WindowStyle::button;
using WindowStyle::label;

namespace {
// Index i is option i everywhere: it gives the button and check box captions, and StoreAnswer maps
// a caption back to its check box index with indexOf.
const QString kLetters = QStringLiteral("ABCD");
// The question panel: the title's box below the panel's bar, then the option lines.
constexpr int kTitleTop = 38, kTitleHeight = 110, kOptionHeight = 48;

// The id selector keeps the white background and border on this frame alone. QLabel derives from
// QFrame, so a plain QFrame selector would also put a border on every label inside the panel.
QFrame* panel(QWidget* parent, const char* name, QRect geometry) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(geometry);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid #5b8fd0;"
                                        " border-radius: 4px; }")
                             .arg(QLatin1String(name)));
    return frame;
}

// The heading strip is inset by 1 pixel on each side (x 1, width - 2) so that the panel's 1-pixel
// border stays visible around it.
QLabel* bar(QWidget* parent, const char* name, const QString& text, int width) {
    QLabel* l = label(parent, name, text, 1, 1, width - 2, 28, 16, true, Qt::white);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                    " stop:0 #3d8ee6, stop:1 #1663c0); border-radius: 3px;"));
    return l;
}

// Edits are a fixed 26 pixels high and line up with the 26-pixel labels beside them in the
// candidate panel.
QLineEdit* field(QWidget* parent, const char* name, const QString& text, int x, int y, int w) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(x, y, w, 26);
    WindowStyle::setFont(e, QString(), 15);
    return e;
}
} // namespace

// The build* calls must come before controls_ is filled, because they are what assign the widget
// pointers that controls_ copies.
Tmnks::Tmnks(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("mnks"));
    setWindowTitle(QStringLiteral("模拟考试"));
    WindowStyle::fixAndCentre(this, 1044, 767);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* header = new QLabel(this);
    header->setObjectName(QStringLiteral("Header"));
    header->setGeometry(0, 0, 1044, 56);
    header->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                         " stop:0 #1f6fd0, stop:1 #0b4a9e);"));
    // Label1 and Label3 sit on the 56-pixel header gradient, hence the white text.
    Label1 = label(this, "Label1", QStringLiteral("第01号考台"), 16, 12, 160, 32, 20, true, Qt::white);
    Label3 = label(this, "Label3", QString(), 200, 8, 644, 40, 26, true, Qt::white);
    Label3->setAlignment(Qt::AlignCenter);

    buildCandidatePanel();
    buildQuestionArea();
    buildAnswerArea();

    // The grid is placed at the top right, level with the candidate and question panels at y 64.
    StringGrid1 = new AnswerGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->move(694, 64);
    lblGridHint = label(this, "lblGridHint", QStringLiteral("点击答题卡中的方格可直接查看该题；答错的题在答题卡中显示为红色。"),
                        694, 420, 342, 44, 13, false, QColor(70, 90, 120));
    lblGridHint->setWordWrap(true);
    WindowStyle::setFont(StringGrid1, QStringLiteral("黑体"), 13);
    // beforePaint reloads wrongCells_ from notes before every paint, so StringGrid1DrawCell
    // colours cells by the answers stored at that moment.
    StringGrid1->beforePaint = [this] { loadGridColours(); };
    StringGrid1->drawCell = [this](QPainter& p, int c, int r, const QRect& box, const QColor& bg) {
        StringGrid1DrawCell(p, c, r, box, bg);
    };
    // Cell clicks run through guarded, as FormShow does, so an error in StringGrid1Click is
    // handled there instead of leaving the signal.
    connect(StringGrid1, &AnswerGrid::cellChosen, this,
            [this](int c, int r) { guarded(this, [&] { StringGrid1Click(c, r); }); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    onEvent(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start(); // the exam clock runs from the sheet's creation

    // Button i and check box i are stored at index i, the same index as kLetters. btnCaption and
    // StoreAnswer depend on that order.
    controls_.title = lblSubTitle;
    controls_.setOptions(lblOptA, lblOptB, lblOptC, lblOptD);
    controls_.typeLabel = lblSubType;
    controls_.instruction = lblSubInfo;
    controls_.button[0] = btnOptA;
    controls_.button[1] = btnOptB;
    controls_.button[2] = btnOptC;
    controls_.button[3] = btnOptD;
    controls_.check[0] = chkOptA;
    controls_.check[1] = chkOptB;
    controls_.check[2] = chkOptC;
    controls_.check[3] = chkOptD;
    controls_.answer = lblAnswer;
    controls_.setMedia(Pic, group, WebBrowser1);
    // These choices go with controls_ to QuestionView::showAnswering. checkBoxesVisible is false,
    // which matches the hide() in buildAnswerArea.
    choices_.pageSuffix = QStringLiteral(".html");
    choices_.pictureHidesAnimation = true;
    choices_.examTypeHints = true;
    choices_.checkBoxesVisible = false;

    onEvent(btnOptA, &QPushButton::clicked, this, [this] { btnOptAClick(); });
    onEvent(btnOptB, &QPushButton::clicked, this, [this] { btnOptBClick(); });
    onEvent(btnOptC, &QPushButton::clicked, this, [this] { btnOptCClick(); });
    onEvent(btnOptD, &QPushButton::clicked, this, [this] { btnOptDClick(); });
    onEvent(btnPrior, &QPushButton::clicked, this, [this] { btnPriorClick(); });
    onEvent(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    onEvent(btEnd, &QPushButton::clicked, this, [this] { btEndClick(); });
    onEvent(Pic, &PictureBox::clicked, this, [this] { PicClick(); });
    // The serial is taken now. paperIntact later compares it with Paper::serial(), so a new paper
    // started elsewhere ends this sheet at its next checked action.
    paperSerial_ = Paper::serial();
    ExamSheetAccess::install(this);
}

// Labels start at x 14, and the edits start 52 pixels to their right. LB_cx and edKskm start
// empty: FormShow reads LB_cx and writes edKskm.
void Tmnks::buildCandidatePanel() {
    QFrame* box = panel(this, "PanelCandidate", QRect(8, 64, 212, 372));
    Label4 = bar(box, "Label4", QStringLiteral("考生信息"), 212);
    Image1 = new QLabel(box);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(56, 36, 100, 124);
    Image1->setPixmap(Artwork::candidatePhoto(100, 124));
    Image1->setStyleSheet(QStringLiteral("border: 1px solid #8aa;"));
    const int x = 14, w = 120;
    Label5 = label(box, "Label5", QStringLiteral("姓名"), x, 170, 48, 26, 15, true);
    Edit1 = field(box, "Edit1", QStringLiteral("禾岚学途"), x + 52, 170, w);
    Label6 = label(box, "Label6", QStringLiteral("性别"), x, 202, 48, 26, 15, true);
    Edit2 = field(box, "Edit2", QStringLiteral("男"), x + 52, 202, w);
    Label9 = label(box, "Label9", QStringLiteral("车型"), x, 234, 48, 26, 15, true);
    LB_cx = field(box, "LB_cx", QString(), x + 52, 234, w);
    Label10 = label(box, "Label10", QStringLiteral("科目"), x, 266, 48, 26, 15, true);
    edKskm = field(box, "edKskm", QString(), x + 52, 266, w);
    Label2 = label(box, "Label2", QStringLiteral("剩余时间"), x, 306, 80, 30, 16, true);
    lblTime = label(box, "lblTime", QStringLiteral("45:00"), x + 80, 300, 110, 40, 30, true, QuestionView::kRed);
    lblTime->setAlignment(Qt::AlignCenter);
}

// The start positions match the usual layout in layoutQuestion. Option i goes at y 38 + 110 + 8 +
// i * 52, so A is at 156 and D at 312, ending at 360 inside the 372-pixel panel.
void Tmnks::buildQuestionArea() {
    QFrame* box = panel(this, "PanelQuestion", QRect(228, 64, 458, 372));
    bar(box, "LabelQuestion", QStringLiteral("考试题目"), 458);
    lblSubTitle = label(box, "lblSubTitle", QString(), 14, kTitleTop, 430, kTitleHeight, 18, true);
    lblSubTitle->setWordWrap(true);
    lblSubTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel** options[] = {&lblOptA, &lblOptB, &lblOptC, &lblOptD};
    const char* names[] = {"lblOptA", "lblOptB", "lblOptC", "lblOptD"};
    for (int i = 0; i < 4; ++i) {
        *options[i] = label(box, names[i], QString(), 14, kTitleTop + kTitleHeight + 8 + i * (kOptionHeight + 4), 430,
                            kOptionHeight, 17);
        (*options[i])->setWordWrap(true);
        (*options[i])->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// The four answer buttons are 80 wide and 92 apart, at x 14, 106, 198 and 290. Each hidden check
// box sits under its button at y 196.
void Tmnks::buildAnswerArea() {
    QFrame* box = panel(this, "PanelAnswer", QRect(8, 444, 536, 315));
    lblSubType = label(box, "lblSubType", QString(), 14, 10, 508, 28, 19, true, QuestionView::kRed);
    lblSubInfo = label(box, "lblSubInfo", QString(), 14, 40, 508, 26, 16);
    Label8 = label(box, "Label8", QStringLiteral("您选择的答案："), 14, 80, 150, 40, 18, true);
    lblAnswer = label(box, "lblAnswer", QString(), 166, 78, 150, 44, 30, true, QuestionView::kRed);
    Fonts::useAnswerMarkFont(lblAnswer);
    QPushButton** buttons[] = {&btnOptA, &btnOptB, &btnOptC, &btnOptD};
    QCheckBox** checks[] = {&chkOptA, &chkOptB, &chkOptC, &chkOptD};
    const char* buttonNames[] = {"btnOptA", "btnOptB", "btnOptC", "btnOptD"};
    const char* checkNames[] = {"chkOptA", "chkOptB", "chkOptC", "chkOptD"};
    for (int i = 0; i < 4; ++i) {
        *buttons[i] = button(box, buttonNames[i], QString(kLetters[i]), 14 + i * 92, 140, 80, 52, 24);
        WindowStyle::setFont(*buttons[i], QString(), 24, true);
        Fonts::useAnswerMarkFont(*buttons[i]);
        (*buttons[i])->setStyleSheet(QStringLiteral(
            "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff,"
            " stop:1 #d6e6fa); border: 1px solid #4a7fc4; border-radius: 6px; }"
            "QPushButton:hover { background: #eaf3ff; }"
            "QPushButton:pressed { background: #b9d3f5; }"
            "QPushButton:disabled { background: #eeeeee; border-color: #b8b8b8; }"));
        *checks[i] = new QCheckBox(QString(kLetters[i]), box);
        (*checks[i])->setObjectName(QLatin1String(checkNames[i]));
        (*checks[i])->setGeometry(14 + i * 92, 196, 60, 20);
        (*checks[i])->hide();
    }
    const QString navStyle = QStringLiteral(
        "QPushButton { color: white; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #3d8ee6, stop:1 #1663c0); border-radius: 6px; }"
        "QPushButton:disabled { background: #a9b9cc; color: #e8e8e8; }"
        "QPushButton:pressed { background: #0f4f9e; }");
    btnPrior = button(box, "btnPrior", QStringLiteral("上一题"), 14, 250, 120, 46, 19);
    btnNext = button(box, "btnNext", QStringLiteral("下一题"), 146, 250, 120, 46, 19);
    btEnd = button(box, "btEnd", QStringLiteral("交 卷"), 400, 250, 120, 46, 20);
    btnPrior->setStyleSheet(navStyle);
    btnNext->setStyleSheet(navStyle);
    btEnd->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; font-weight: bold; background: qlineargradient(x1:0, y1:0,"
        " x2:0, y2:1, stop:0 #f0643c, stop:1 #c8321a); border-radius: 6px; }"
        "QPushButton:pressed { background: #a02610; }"));

    // The media panel sits beside the answer panel at the same y and height (444, 315).
    QFrame* media = panel(this, "PanelMedia", QRect(552, 444, 484, 315));
    LabelMedia = bar(media, "LabelMedia", QStringLiteral("试题图片"), 484);
    const QRect pictureBox(1, 48, kSheetPictureWidth, kSheetPictureHeight);
    lblNoMedia = label(media, "lblNoMedia", QStringLiteral("本题无图片"), 1, 48, kSheetPictureWidth, kSheetPictureHeight, 18,
                       false, QColor(150, 160, 175));
    lblNoMedia->setAlignment(Qt::AlignCenter);
    // lblNoMedia covers the same rectangle as the picture, animation and browser. showMediaHeading
    // shows it only while both picture and animation are hidden.
    const MediaArea area = MediaArea::create(media, pictureBox, {/*centred*/ true, /*proportional*/ false},
                                             /*clickable*/ true, "Pic");
    Pic = area.pic;
    group = area.group;
    WebBrowser1 = area.browser;
}

// The row is n / perRow rounded up, and the column is what is left, so a multiple of perRow lands
// in the last column. With 10 per row, 25 gives column 5, row 3, and 30 gives column 10, row 3.
QPoint Tmnks::cellOf(int n, int perRow) {
    const int row = (n + perRow - 1) / perRow;
    return QPoint(n - (row - 1) * perRow, row);
}

// This is the inverse of cellOf: column 5, row 3 at 10 per row gives 25. A header cell (column or
// row 0) gives a number that callers must reject.
int Tmnks::numberAt(int col, int row, int perRow) { return (row - 1) * perRow + col; }

// Minutes are not padded and seconds are padded to two digits: 545 gives "9:05" and 2699 gives
// "44:59".
QString Tmnks::timeText(int seconds) {
    return QString::number(seconds / 60) + QLatin1Char(':') +
           QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// StoreAnswer receives the caption as shown on the button, not the index.
QString Tmnks::btnCaption(int i) const { return controls_.button[i]->text(); }

// lost_ stays set once true, so a later matching serial never revives a sheet that was already
// ended.
bool Tmnks::paperIntact() const { return !lost_ && paperSerial_ == Paper::serial(); }

bool Tmnks::checkPaper() {
    if (paperIntact()) return true;
    paperLost();
    return false;
}

// Every path that detects a vanished paper (checkPaper, a missing or marker row in ShowQuestion, a
// failed store) ends here with the same notice.
void Tmnks::paperLost() {
    endSheet(QStringLiteral("本次试卷已被清空（已打开新的考试或练习），答题无法继续。"));
}

// ended_ makes the notice show only once, even if several handlers find the loss. handedIn_ lets
// closeEvent accept this close and makes Timer1Timer return. The sheet hides before the notice,
// which has no parent because the sheet is no longer visible.
void Tmnks::endSheet(const QString& text) {
    if (ended_) return;
    ended_ = lost_ = handedIn_ = true;
    Timer1->stop();
    hide();
    Dialogs::inform(nullptr, text);
    close();
}

// FormShow runs only on the first show. Later hide/show cycles keep the counter, the answers and
// the current question.
void Tmnks::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    guarded(this, [this] { FormShow(); });
}

void Tmnks::closeEvent(QCloseEvent* event) {
    // the learner leaves the sheet only by handing in or when the time is up
    if (!handedIn_ && event->spontaneous()) {
        // spontaneous() is true for a close that comes from the window system. A close() from
        // code, as in endSheet, is not spontaneous and goes through.
        event->ignore();
        return;
    }
    event->accept();
}

// Tag 1 and 3 are subject one, where class D gets the short paper and every other class the long
// one. Subject four always gets the short paper.
void Tmnks::FormShow() {
    ExamSheetState& S = SheetState;
    q_sql.attach(sharedConnection());
    const bool subjectOne = Tag == 1 || Tag == 3;
    int count = Paper::kShortPaper;
    if (subjectOne) {
        Label3->setText(QStringLiteral("XX车管所科目一考试场"));
        edKskm->setText(QStringLiteral("科目一理论考试"));
        const QString cls = LB_cx->text();
        const bool classD = cls == QStringLiteral("考试车型：D") || cls == QLatin1String("D");
        count = classD ? Paper::kShortPaper : Paper::kLongPaper;
        lblTime->setText(QStringLiteral("45:00"));
    } else {
        Label3->setText(QStringLiteral("XX车管所科目四考试场"));
        edKskm->setText(QStringLiteral("科目四理论考试"));
    }
    S.QuestionCount = count;
    S.QuestionsPerRow = Paper::kQuestionsPerRow;
    S.RemainingSeconds = Paper::kExamSeconds;
    S.PassMark = Paper::kPassMark;
    S.Tag = Tag;
    S.Session = Record::newSession();
    // A mock exam (Tag above 2) records practice set 0 whatever SetNo the opener set.
    S.SetNo = Tag > 2 ? 0 : SetNo;
    S.ClassCode = LB_cx->text().remove(QStringLiteral("考试车型："));
    S.CurrentType = 0;
    S.CurrentRightAnswer.clear();
    // There is one extra column and row for the headers. The row count is count / QuestionsPerRow
    // + 1, so 50 questions at 10 per row give 6 grid rows.
    StringGrid1->setDimensions(S.QuestionsPerRow + 1, count / S.QuestionsPerRow + 1, 30);
    lblGridHint->move(StringGrid1->x(), StringGrid1->y() + StringGrid1->height() + 8);
    lblGridHint->setVisible(lblGridHint->geometry().bottom() < 440); // room below a five-row grid only
    StringGrid1->setCell(0, 0, QStringLiteral("题号"));
    for (int r = 1; r < StringGrid1->rowCount(); ++r) StringGrid1->setCell(0, r, QString::number(r) + QStringLiteral("行"));
    for (int c = 1; c <= S.QuestionsPerRow; ++c) StringGrid1->setCell(c, 0, QString::number(c) + QStringLiteral("列"));

    if (!paperIntact() || Paper::questionRows(q_sql, count) < count) {
        // a short or missing paper: the learner is told instead of seeing a broken question
        lost_ = handedIn_ = true;
        Timer1->stop();
        const QString text = Tag > 2 ? QStringLiteral("试卷题目不足，无法开始考试。")
                                     : QStringLiteral("试卷题目不足，无法开始练习。");
        // The end is delayed by a zero-length timer so that close() runs after showEvent has
        // returned, not inside it. handedIn_ is already set, so closeEvent accepts it.
        QTimer::singleShot(0, this, [this, text] { endSheet(text); });
        return;
    }
    if (Tag == 1 || Tag == 2) {
        // right of the answer buttons, above 交卷, clear of the key hints
        btnFavourite = new FavouriteStar(btEnd->parentWidget(), 400, 147, 120, 38);
        btnFavourite->show();
    }
    // CurrentNo must be set before ShowQuestion because StoreAnswer and LeaveQuestion read it, not
    // n.
    S.CurrentNo = 1;
    ShowQuestion(1);
    StringGrid1->setFocus();
}

// The method reads notes row noteId = n. An empty result or a row with the marker subid means the
// paper is gone. Otherwise it fills the controls through QuestionView, lays them out, selects the
// grid cell and sets the navigation and answer buttons. A number out of range is ignored without a
// message.
void Tmnks::ShowQuestion(int n) {
    ExamSheetState& S = SheetState;
    if (n < 1 || n > S.QuestionCount) return;
    if (!checkPaper()) return;
    q_sql.Close();
    q_sql.setSql({QStringLiteral("select * from notes where noteId=?")}, {n});
    q_sql.Open();
    if (q_sql.IsEmpty() || q_sql.integer(QStringLiteral("subid")) == Schema::kMarkerSubId) {
        q_sql.Close();
        paperLost();
        return;
    }
    const QuestionRow row = QuestionRow::read(q_sql);
    S.CurrentType = row.subType;
    S.CurrentRightAnswer = row.answer;
    currentSubId_ = row.subId;
    // The star shows for practice sets only, because btnFavourite stays null unless Tag is 1 or 2.
    if (btnFavourite) btnFavourite->showFor(row.subId);
    QuestionView::showAnswering(controls_, choices_, row, n);
    layoutQuestion();
    showMediaHeading();
    const QPoint cell = cellOf(n, S.QuestionsPerRow);
    StringGrid1->select(cell.x(), cell.y());
    // Prior is disabled on the first question and Next on the last, matching the bounds checked
    // again in their click handlers.
    btnPrior->setEnabled(n != 1);
    btnNext->setEnabled(n != S.QuestionCount);
    // a question answered before keeps its answer
    const bool open = lblAnswer->text().isEmpty();
    for (int i = 0; i < 4; ++i) {
        controls_.button[i]->setEnabled(open);
        controls_.check[i]->setEnabled(open);
    }
    q_sql.Close();
}

void Tmnks::showMediaHeading() {
    // the heading promises a click only over a picture that opens the enlarge window
    if (!Pic->isHidden()) LabelMedia->setText(QStringLiteral("试题图片（点击图片可放大）"));
    else if (!group->isHidden()) LabelMedia->setText(QStringLiteral("试题动画"));
    else LabelMedia->setText(QStringLiteral("试题图片"));
    // The no-media label shows only when neither picture nor animation is visible.
    lblNoMedia->setVisible(Pic->isHidden() && group->isHidden());
}

void Tmnks::layoutQuestion() {
    // The usual places, while every line fits its box: the title in its box, the options below
    // it one every 52 pixels. A longer title or a wrapped option would push the lines below it
    // and leave a hole under the title: then the lines keep their own heights and share the free
    // room as equal gaps. A question too long for the panel even with the smallest gaps gets
    // smaller type rather than lines cut off.
    QLabel* const options[] = {lblOptA, lblOptB, lblOptC, lblOptD};
    // room is the panel's inner height less 6 pixels: 366 for the 372-pixel panel.
    const int width = lblSubTitle->width(), room = lblSubTitle->parentWidget()->height() - 6;
    constexpr int kSmallestGap = 4;
    // Only the 18-point pass can give the usual layout. The 16- and 14-point passes always use
    // measured heights with equal gaps.
    for (const int size : {18, 16, 14}) {
        WindowStyle::setFont(lblSubTitle, QString(), size, true);
        for (QLabel* o : options) WindowStyle::setFont(o, QString(), size - 1);
        const int title = lblSubTitle->heightForWidth(width);
        int lines = title;
        bool usual = size == 18 && title <= kTitleHeight;
        for (QLabel* o : options) {
            lines += o->heightForWidth(width);
            usual = usual && o->heightForWidth(width) <= kOptionHeight;
        }
        int y = kTitleTop;
        if (usual) {
            lblSubTitle->setGeometry(14, y, width, kTitleHeight);
            y += kTitleHeight + 8;
            for (QLabel* o : options) {
                o->setGeometry(14, y, width, kOptionHeight);
                y += kOptionHeight + 4;
            }
            return;
        }
        const int gap = (room - kTitleTop - lines) / 4; // under the title and between the options
        // At 14 points the loop stops shrinking and places the lines with a gap of at least 4,
        // even if they run past the panel.
        if (gap < kSmallestGap && size > 14) continue;
        lblSubTitle->setGeometry(14, y, width, title);
        y += title + qMax(gap, kSmallestGap);
        for (QLabel* o : options) {
            o->setGeometry(14, y, width, o->heightForWidth(width));
            y += o->height() + qMax(gap, kSmallestGap);
        }
        return;
    }
}

// A type 3 question toggles the check box of the clicked letter and stores every checked letter.
// Other types store storedAnswer(caption) while showing the caption itself. If storeOnPaper
// returns 0, the paper is treated as lost and lblAnswer is left unchanged.
void Tmnks::StoreAnswer(const QString& caption) {
    ExamSheetState& S = SheetState;
    if (!checkPaper()) return;
    QString stored, shown;
    if (S.CurrentType == 3) {
        const int i = kLetters.indexOf(caption);
        // A caption that is not one of kLetters changes nothing.
        if (i < 0) return;
        controls_.check[i]->setChecked(!controls_.check[i]->isChecked());
        stored = shown = QuestionView::checkedLetters(controls_.check);
    } else {
        stored = QuestionView::storedAnswer(caption);
        shown = caption;
    }
    RecordedAnswer::Given given;
    given.session = S.Session;
    given.subid = currentSubId_;
    given.type = S.CurrentType;
    given.da = stored;
    given.key = S.CurrentRightAnswer;
    given.place = Tag > 2 ? Record::Place::MockExam : Record::Place::PracticeSet;
    if (RecordedAnswer::storeOnPaper(q_sql, S.CurrentNo, given) == 0) {
        paperLost();
        return;
    }
    lblAnswer->setText(shown);
    // The repaint runs loadGridColours again, so a wrong answer turns its cell red at once.
    StringGrid1->update();
}

// The shown answer is copied into the grid cell of CurrentNo, so the cell shows what the learner
// picked, in display form.
void Tmnks::WriteGridCell() {
    const QPoint cell = cellOf(SheetState.CurrentNo, SheetState.QuestionsPerRow);
    StringGrid1->setCell(cell.x(), cell.y(), lblAnswer->text());
}

// The grid cell is written first. Then the given answer is compared with the right one in shown
// form. Nothing more happens for an unanswered or right answer. A wrong one stops the animation
// and opens a prompt that ownBox registers, so the time-out can close it.
void Tmnks::LeaveQuestion() {
    ExamSheetState& S = SheetState;
    WriteGridCell();
    const QString right = QuestionView::shownAnswer(S.CurrentType, S.CurrentRightAnswer);
    const QString given = lblAnswer->text();
    if (given.isEmpty() || given == right) return;
    EnlargeNoteId = S.CurrentNo;
    WebBrowser1->stop();
    Tctts* prompt = createWindow<Tctts>(this, S.CurrentNo, Paper::failThreshold(S.QuestionCount));
    ownBox(prompt);
    prompt->show();
}

void Tmnks::btnPriorClick() {
    ExamSheetState& S = SheetState;
    if (!checkPaper() || S.CurrentNo <= 1) return;
    // LeaveQuestion must run before CurrentNo changes, so that the cell written and the prompt
    // refer to the question being left.
    LeaveQuestion();
    --S.CurrentNo;
    ShowQuestion(S.CurrentNo);
}

void Tmnks::btnNextClick() {
    ExamSheetState& S = SheetState;
    if (!checkPaper() || S.CurrentNo >= S.QuestionCount) return;
    LeaveQuestion();
    ++S.CurrentNo;
    ShowQuestion(S.CurrentNo);
}

void Tmnks::StringGrid1Click(int col, int row) {
    ExamSheetState& S = SheetState;
    const int n = numberAt(col, row, S.QuestionsPerRow);
    // Header cells (column or row 0) and cells past the last question are ignored. This jump does
    // not call LeaveQuestion.
    if (col < 1 || row < 1 || n < 1 || n > S.QuestionCount) return;
    if (!checkPaper()) return;
    S.CurrentNo = n;
    ShowQuestion(n);
}

// The bit array is sized count + 1 and indexed by question number, with bit 0 unused. It is
// cleared before any check, so a lost paper or a failed read leaves every cell black.
void Tmnks::loadGridColours() {
    const int count = SheetState.QuestionCount;
    wrongCells_.fill(false, count + 1);
    if (!paperIntact()) return;
    try {
        // one read of the stored answers per repaint: the colours always follow notes
        Query q(sharedConnection());
        q.setSql({QStringLiteral("SELECT noteId, answer, da FROM notes where noteId between 1 and ?")}, {count});
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const int k = q.integer(QStringLiteral("noteId"));
            const QString da = q.text(QStringLiteral("da"));
            // A cell is wrong only when its stored da is not blank and differs from answer.
            // Unanswered questions never turn red.
            if (k >= 1 && k <= count && !da.trimmed().isEmpty() && da != q.text(QStringLiteral("answer")))
                wrongCells_.setBit(k);
        }
    } catch (const AppError&) {
        // painting shows no boxes; the cells stay black and the next action reports the fault
    }
}

void Tmnks::StringGrid1DrawCell(QPainter& painter, int col, int row, const QRect& rect, const QColor& background) {
    painter.fillRect(rect, background);
    QColor color = QuestionView::kBlack;
    if (col >= 1 && row >= 1) {
        const int k = numberAt(col, row, SheetState.QuestionsPerRow);
        // The k < size test keeps a paint that runs before the first loadGridColours from reading
        // past an empty array.
        if (k >= 1 && k < wrongCells_.size() && wrongCells_.testBit(k)) color = QuestionView::kRed;
    }
    painter.setFont(cellFont(col, row));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, StringGrid1->cell(col, row));
}

QFont Tmnks::cellFont(int col, int row) const {
    // the answer cells show "√" as a tick beside "X"; the headers keep the grid's font
    return col >= 1 && row >= 1 ? Fonts::answerMarkFont(StringGrid1->font()) : StringGrid1->font();
}

// The enlarge window takes its question from EnlargeNoteId and is registered so the time-out
// closes it.
void Tmnks::PicClick() {
    EnlargeNoteId = SheetState.CurrentNo;
    Tfdck* enlarge = createWindow<Tfdck>();
    ownBox(enlarge);
    enlarge->show();
}

// The current cell is written, the sheet moves on one question unless it is on the last and shows
// it, then the confirmation opens over it. This path does not call LeaveQuestion, so no
// wrong-answer prompt opens here.
void Tmnks::btEndClick() {
    ExamSheetState& S = SheetState;
    if (!checkPaper()) return;
    WriteGridCell();
    if (S.CurrentNo < S.QuestionCount) ++S.CurrentNo;
    ShowQuestion(S.CurrentNo);
    StringGrid1->setFocus();
    Tksqr* confirm = createWindow<Tksqr>(this);
    ownBox(confirm);
    confirm->show();
}

void Tmnks::ownBox(QWidget* box) {
    // Null QPointers are boxes already destroyed. Dropping them keeps the list from growing with
    // every box opened.
    boxes_.removeAll(QPointer<QWidget>()); // the ones closed and gone meanwhile
    boxes_.append(box);
}

void Tmnks::closeOwnBoxes() {
    // exchange empties boxes_ before any box closes, so a box that calls ownBox while closing adds
    // to a new list rather than the one being walked.
    const QList<QPointer<QWidget>> boxes = std::exchange(boxes_, {});
    for (const QPointer<QWidget>& box : boxes)
        if (box) box->close();
}

// ended_ is not set and the sheet is only hidden. The score window destroys it when it is left.
void Tmnks::handIn() {
    handedIn_ = true;
    Timer1->stop();
    hide();
}

// Each tick takes one second off. If the exam starts at 2700 seconds, the first tick shows
// "44:59". The countdown acts only when the counter reaches exactly 0.
void Tmnks::Timer1Timer() {
    ExamSheetState& S = SheetState;
    if (handedIn_ || !checkPaper()) return;
    --S.RemainingSeconds;
    if (S.RemainingSeconds >= 0) lblTime->setText(timeText(S.RemainingSeconds));
    if (S.RemainingSeconds != 0) return;
    // time is up: straight to the score, whatever is open. The boxes over the sheet close
    // first, so that nothing stays above the notice and no old confirmation outlives the paper.
    Timer1->stop();
    handedIn_ = true;
    closeOwnBoxes();
    // The sheet is raised and activated so the notice parented on it appears in front.
    raise();
    activateWindow();
    Dialogs::inform(this, QStringLiteral("时间到！"));
    // The score window opens before the sheet hides. Its FormCreate also hides the sheet.
    createWindow<Txxts>(this)->show();
    hide();
}
