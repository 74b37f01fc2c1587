// The sequential practice sheet.
#include "practice/F_sxlxst.h"

#include "data/F_ado.h"
#include "data/AppError.h"
#include "data/Transaction.h"
#include "exam/RecordedAnswer.h"
#include "practice/F_Lxzj.h"
#include "view/AnimationView.h"
#include "view/Artwork.h"
#include "view/Dialogs.h"
#include "view/F_fdck.h"
#include "view/Fonts.h"
#include "view/FavouriteStar.h"
#include "view/Guard.h"
#include "view/MediaArea.h"
#include "view/PageNavigator.h"
#include "view/PictureBox.h"
#include "view/QuestionReader.h"
#include "view/SheetKeys.h"
#include "view/WindowAccess.h"
#include "view/WindowRegistry.h"
#include "view/WindowStyle.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using WindowStyle::button;
using WindowStyle::label;

namespace {
// The sheet's fixed size, also passed to the background artwork.
constexpr int kWidth = 1000;
constexpr int kHeight = 680;
// The options: the first one's top, and the gap that puts one-line options one every 72 pixels.
constexpr int kOptionsTop = 108, kOptionGap = 46;
// Letter i belongs to option i. These letters caption the answer buttons, name the check boxes,
// and in SaveAnswer turn a caption back into the index of a box.
const QString kLetters = QStringLiteral("ABCD");

} // namespace

// The panels are built first because PageNavigator and installKeys take their buttons. FormCreate
// runs last; it opens the questions and shows the first one.
Tsxlxst::Tsxlxst(QWidget* parent, PracticeSource source)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), source_(source) {
    setObjectName(QStringLiteral("sxlxst"));
    setWindowTitle(QStringLiteral("禾岚学途驾驶员理论考试系统--顺序练习"));
    WindowStyle::fixAndCentre(this, kWidth, kHeight);

    Image1 = WindowStyle::background(this, "Image1", Artwork::studyBackground(kWidth, kHeight, QStringLiteral("顺序练习")));

    Label3 = label(this, "Label3", QStringLiteral("车型："), 16, 74, 56, 30, 17, true);
    lblLic = label(this, "lblLic", QString(), 70, 74, 150, 30, 17, true, QuestionView::kRed);
    lblSort = label(this, "lblSort", QString(), 222, 74, 390, 30, 17, true, QuestionView::kGreen);
    lbl1 = label(this, "lbl1", QString(), 616, 74, 130, 30, 17, true, WindowStyle::kNavy);
    lbl2 = label(this, "lbl2", QString(), 744, 74, 136, 30, 17, true, WindowStyle::kNavy);
    lbl3 = label(this, "lbl3", QString(), 880, 74, 110, 30, 17, true, WindowStyle::kNavy);

    buildQuestionPanel();
    buildAnswerBar();

    // The navigator works through four callbacks: the question count, the current 1-based number,
    // a jump to number n, and a redraw. A jump to number 5 runs First, then MoveBy(4), landing on
    // the fifth row.
    nav_ = new PageNavigator(
        this, {btnFirst, btnPrior, btnNext, btnEnd, BitBtn2, Edit2},
        {[this] { return q_subject.RecordCount(); }, [this] { return q_subject.RecNo(); },
         [this](int n) {
             q_subject.First();
             q_subject.MoveBy(n - 1);
         },
         [this] { ShowQuestion(); }});
    onEvent(btnOptA, &QPushButton::clicked, this, [this] { btnOptAClick(); });
    onEvent(btnOptB, &QPushButton::clicked, this, [this] { btnOptBClick(); });
    onEvent(btnOptC, &QPushButton::clicked, this, [this] { btnOptCClick(); });
    onEvent(btnOptD, &QPushButton::clicked, this, [this] { btnOptDClick(); });
    // clicked, not toggled: only a box the learner operated records an answer
    onEvent(chkOptA, &QCheckBox::clicked, this, [this] { chkOptAClick(); });
    onEvent(chkOptB, &QCheckBox::clicked, this, [this] { chkOptBClick(); });
    onEvent(chkOptC, &QCheckBox::clicked, this, [this] { chkOptCClick(); });
    onEvent(chkOptD, &QCheckBox::clicked, this, [this] { chkOptDClick(); });
    onEvent(pic, &PictureBox::clicked, this, [this] { picClick(); });
    onEvent(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    installKeys();

    guarded(this, [this] { FormCreate(); });
}

void Tsxlxst::buildQuestionPanel() {
    // The question panel holds the title, the four options with their check boxes, and the media
    // area on the right.
    Panel2 = WindowStyle::sunkenPanel(this, "Panel2", QRect(12, 110, 976, 444), Qt::white);
    lblTitle = label(Panel2, "lblTitle", QString(), 18, 12, 940, 84, 21, true, WindowStyle::kNavy);
    lblTitle->setWordWrap(true);
    lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QLabel** options[] = {&lblOpta, &lblOptb, &lblOptc, &lbloptd};
    QCheckBox** checks[] = {&chkOptA, &chkOptB, &chkOptC, &chkOptD};
    const char* optionNames[] = {"lblOpta", "lblOptb", "lblOptc", "lbloptd"};
    const char* checkNames[] = {"chkOptA", "chkOptB", "chkOptC", "chkOptD"};
    for (int i = 0; i < 4; ++i) {
        // Gives each option its starting row, 72 pixels below the last: option 3 starts at 108 + 3
        // × 72 = 324. layoutOptions moves them again once their texts are known.
        const int top = kOptionsTop + i * 72;
        *checks[i] = new QCheckBox(Panel2);
        (*checks[i])->setObjectName(QLatin1String(checkNames[i]));
        (*checks[i])->setGeometry(18, top + 2, 24, 24);
        // Each box begins hidden. ShowQuestion asks QuestionView for visible boxes through
        // QuestionChoices.
        WindowStyle::answerCheckBox(*checks[i], 18);
        (*checks[i])->setAccessibleName(QStringLiteral("选项") + kLetters[i]);
        (*checks[i])->hide();
        *options[i] = label(Panel2, optionNames[i], QString(), 46, top, 570, 66, 18);
        (*options[i])->setWordWrap(true);
        (*options[i])->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    // The media area sits to the right of the options. It is clickable, so a click on the picture
    // emits PictureBox::clicked, which opens the enlarged view.
    const MediaArea area = MediaArea::create(Panel2, QRect(636, 108, 320, 200), {/*centred*/ false, /*proportional*/ false},
                                             /*clickable*/ true);
    pic = area.pic;
    group = area.group;
    WebBrowser1 = area.browser;

    // controls_ gathers the widgets that QuestionView fills, so the sheet itself never sets option
    // texts or media.
    controls_.title = lblTitle;
    controls_.setOptions(lblOpta, lblOptb, lblOptc, lbloptd);
    controls_.check[0] = chkOptA;
    controls_.check[1] = chkOptB;
    controls_.check[2] = chkOptC;
    controls_.check[3] = chkOptD;
    controls_.setMedia(pic, group, WebBrowser1);
}

void Tsxlxst::buildAnswerBar() {
    Panel3 = WindowStyle::sunkenPanel(this, "Panel3", QRect(12, 562, 976, 108), QColor(236, 244, 252));
    Label8 = label(Panel3, "Label8", QStringLiteral("您选的答案是："), 16, 10, 140, 40, 17, true);
    lblAnswer = label(Panel3, "lblAnswer", QString(), 156, 10, 110, 40, 24, true, QuestionView::kRed);
    Fonts::useAnswerMarkFont(lblAnswer);
    Label7 = label(Panel3, "Label7", QStringLiteral("请选择："), 290, 10, 84, 40, 17, true);
    QPushButton** buttons[] = {&btnOptA, &btnOptB, &btnOptC, &btnOptD};
    const char* names[] = {"btnOptA", "btnOptB", "btnOptC", "btnOptD"};
    for (int i = 0; i < 4; ++i) {
        *buttons[i] = button(Panel3, names[i], QString(kLetters[i]), 374 + i * 66, 8, 56, 42, 20);
        WindowStyle::setFont(*buttons[i], QString(), 20, true);
        Fonts::useAnswerMarkFont(*buttons[i]);
        controls_.button[i] = *buttons[i];
    }
    BitBtn1 = button(Panel3, "BitBtn1", QStringLiteral("结束练习"), 830, 8, 130, 42, 17);
    QuestionView::setTextColor(BitBtn1, QuestionView::kRed);

    btnFirst = button(Panel3, "btnFirst", QStringLiteral("第一题"), 16, 60, 96, 38);
    btnPrior = button(Panel3, "btnPrior", QStringLiteral("上一题"), 120, 60, 96, 38);
    btnNext = button(Panel3, "btnNext", QStringLiteral("下一题"), 224, 60, 96, 38);
    btnEnd = button(Panel3, "btnEnd", QStringLiteral("最末题"), 328, 60, 96, 38);
    BitBtn2 = button(Panel3, "BitBtn2", QStringLiteral("跳转"), 470, 60, 80, 38);
    Edit2 = new QLineEdit(Panel3);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(558, 64, 64, 30);
    Edit2->setMaxLength(5);
    Edit2->setAlignment(Qt::AlignCenter);
    WindowStyle::setFont(Edit2, QString(), 16);
    Label2 = label(Panel3, "Label2", QStringLiteral("题"), 628, 64, 30, 30, 16);
    btnFavourite = new FavouriteStar(Panel3, 690, 60, 130, 38);
}

void Tsxlxst::installKeys() {
    // Only the push buttons that exist when this loop runs are covered, so it must follow
    // buildQuestionPanel and buildAnswerBar.
    for (QPushButton* b : findChildren<QPushButton*>())
        WindowAccess::button(b);
    QPushButton* speak = QuestionReader::button(Panel3, QRect(650, 8, 110, 42), [this] {
        return QuestionReader::questionText(lblTitle, {lblOpta, lblOptb, lblOptc, lbloptd});
    });
    SheetKeys::hint(Panel3, QRect(668, 52, 300, 54), /*answering*/ true, !speak->isHidden());
    new SheetKeys(this, {{btnOptA, btnOptB, btnOptC, btnOptD}, btnPrior, btnNext, speak});
    Edit2->setAccessibleName(QStringLiteral("题号"));
    pic->setAccessibleName(QStringLiteral("试题图片"));
    // The Tab chain is set pairwise, each widget pointing to the next. Focus therefore runs from
    // the check boxes through the answer buttons and navigation to the picture.
    QWidget* const order[] = {chkOptA, chkOptB,  chkOptC,  chkOptD, btnOptA, btnOptB, btnOptC, btnOptD, speak,
                              btnFirst, btnPrior, btnNext, btnEnd,  BitBtn2, Edit2,   BitBtn1, pic};
    for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// The index must be 0–3; nothing here checks it.
QPushButton* Tsxlxst::optionButton(int index) const {
    QPushButton* const buttons[] = {btnOptA, btnOptB, btnOptC, btnOptD};
    return buttons[index];
}

QCheckBox* Tsxlxst::box(int index) const {
    QCheckBox* const boxes[] = {chkOptA, chkOptB, chkOptC, chkOptD};
    return boxes[index];
}

// Attaches both queries to the shared connection and picks the question source. Exercise is
// emptied each time a sheet opens, so it holds only this practice's answers; BitBtn1Click counts
// exactly those rows.
void Tsxlxst::FormCreate() {
    q_subject.Close();
    q_Exercise.Close();
    q_subject.attach(sharedConnection());
    q_Exercise.attach(sharedConnection());
    if (source_ == PracticeSource::Category) {
        // the bank's storage order (rowid), whatever index the engine picks
        q_subject.setSql({QStringLiteral("SELECT * FROM subject WHERE sortid=?"), QStringLiteral(" ORDER BY rowid")},
                         {PracticeSortId});
    } else {
        // the mistakes book or the favourites, in the order the questions came in
        q_subject.setSql({!Record::hasTables(*q_subject.connection())
                              ? QStringLiteral("SELECT * FROM subject WHERE 0") // nothing recorded yet
                          : source_ == PracticeSource::MistakeBook
                              ? QStringLiteral("SELECT s.* FROM subject s JOIN mistakeBook m ON m.subid = s.subid"
                                               " ORDER BY m.addedAt, m.subid")
                              : QStringLiteral("SELECT s.* FROM subject s JOIN favourite f ON f.subid = s.subid"
                                               " ORDER BY f.addedAt, f.rowid")});
    }
    q_subject.Open();
    q_Exercise.setSql({QStringLiteral("DELETE FROM Exercise")});
    q_Exercise.ExecSQL();
    q_Exercise.setSql({QStringLiteral("SELECT * FROM Exercise")});
    q_Exercise.Open();
    // The total is the number of rows in the chosen source, shown before the first question.
    lbl1->setText(QStringLiteral("共【 %1 】题").arg(q_subject.RecordCount()));
    lblSort->setText(source_ == PracticeSource::Category      ? PracticeSortName
                     : source_ == PracticeSource::MistakeBook ? QStringLiteral("错题本")
                                                              : QStringLiteral("我的收藏"));
    q_subject.First();
    ShowQuestion();
}

// Clears the question area and disables the answer buttons and the jump button. It sets CurSubType
// to 0, and the star is shown for subid 0, meaning no question.
void Tsxlxst::showEmptyCategory() {
    CurSubType = 0;
    Edit2->clear();
    lbl2->setText(QStringLiteral("  第【 0 】题"));
    lbl3->clear();
    lblTitle->setText(QStringLiteral("该分类下没有试题。"));
    for (int i = 0; i < 4; ++i) {
        controls_.opt[i]->clear();
        box(i)->hide();
        optionButton(i)->setEnabled(false);
    }
    lblAnswer->clear();
    pic->clear();
    pic->hide();
    group->hide();
    BitBtn2->setEnabled(false);
    btnFavourite->showFor(0);
    nav_->updateButtons();
}

// n is the 1-based position of the current row. The bank's answer field is replaced by the answer
// already stored in Exercise, so revisiting a question shows what the learner chose before. lbl3
// changes only when the type has bracket text; otherwise it keeps its earlier text.
void Tsxlxst::ShowQuestion() {
    if (q_subject.IsEmpty()) {
        showEmptyCategory();
        return;
    }
    const int n = q_subject.RecNo();
    Edit2->setText(QString::number(n));
    QuestionRow row = QuestionRow::read(q_subject);
    CurSubType = row.subType;
    lbl2->setText(QStringLiteral("  第【 %1 】题").arg(n));
    const QString type = QuestionView::bracketTypeText(row.subType);
    if (!type.isEmpty()) lbl3->setText(type);
    row.da = recordedAnswer(row.subId);
    QuestionChoices choices;
    choices.checkBoxesVisible = true;
    QuestionView::showAnswering(controls_, choices, row, n);
    QuestionView::fitTexts(controls_);
    // The stacking runs after the texts are filled and fitted, so the gaps follow the lines each
    // option really takes.
    layoutOptions();
    lblAnswer->setText(QuestionView::shownAnswer(row.subType, row.da));
    btnFavourite->showFor(row.subId);
    nav_->updateButtons();
}

void Tsxlxst::layoutOptions() {
    // even gaps however the options wrap; each check box beside the first line of its option
    WindowStyle::stackEvenly({lblOpta, lblOptb, lblOptc, lbloptd}, kOptionsTop, Panel2->height() - 12, kOptionGap);
    // Each box moves to 2 pixels below its option's new top, the same offset used when the boxes
    // were built.
    for (int i = 0; i < 4; ++i) box(i)->move(box(i)->x(), controls_.opt[i]->y() + 2);
}

// Returns an empty string when the question has no Exercise row, that is, when it has not been
// answered in this practice.
QString Tsxlxst::recordedAnswer(int subId) {
    q_Exercise.Close();
    q_Exercise.setSql({QStringLiteral("SELECT da FROM Exercise WHERE subId=?")}, {subId});
    q_Exercise.Open();
    const QString da = q_Exercise.IsEmpty() ? QString() : q_Exercise.text(QStringLiteral("da"));
    q_Exercise.Close();
    return da;
}

// Category practice is recorded as sequential practice; the mistakes book and the favourites keep
// their own places.
Record::Place Tsxlxst::place() const {
    switch (source_) {
    case PracticeSource::MistakeBook: return Record::Place::MistakeBook;
    case PracticeSource::Favourites: return Record::Place::Favourites;
    default: return Record::Place::Sequential;
    }
}

// Each answer is recorded with this sheet's session_, taken from Record::newSession when the sheet
// was built. The key comes from the bank's answer column of the current question.
void Tsxlxst::storeAnswer(const QString& answer, bool withInfo) {
    // the answer and its record in the learner's record: both or neither
    Transaction transaction(q_Exercise.connection());
    storeExercise(answer, withInfo);
    RecordedAnswer::Given given;
    given.session = session_;
    given.subid = q_subject.integer(QStringLiteral("subid"));
    given.type = CurSubType;
    given.da = answer;
    given.key = q_subject.text(QStringLiteral("answer"));
    given.place = place();
    RecordedAnswer::record(*q_Exercise.connection(), given);
    transaction.commit();
}

// Keeps one Exercise row per question: it tries an UPDATE first and inserts only when no row
// changed. Answering the same question a second time updates da alone. info is copied only when
// withInfo is true; otherwise the new row gets NULL.
void Tsxlxst::storeExercise(const QString& answer, bool withInfo) {
    // The question id is read from q_subject before q_Exercise is reused, while q_subject still
    // sits on the question being answered.
    const QVariant subId = q_subject.field(QStringLiteral("subid"));
    q_Exercise.Close();
    q_Exercise.setSql({QStringLiteral("UPDATE Exercise SET da=? WHERE subId=?")}, {answer, subId});
    q_Exercise.ExecSQL();
    if (q_Exercise.rowsAffected() > 0) return;
    auto column = [this](const char* name) { return q_subject.field(QLatin1String(name)); };
    q_Exercise.setSql(
        {QStringLiteral("INSERT INTO Exercise (subId,answer,da,subType,subTitle,optA,optB,optC,optD,"
                        "subPic,info,dhlj)"),
         QStringLiteral(" VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")},
        {subId, column("answer"), answer, column("subType"), column("subTitle"), column("optA"),
         column("optB"), column("optC"), column("optD"), column("subPic"),
         withInfo ? column("info") : QVariant(), column("dhlj")});
    q_Exercise.ExecSQL();
}

// For types 1 and 2, the caption becomes the stored answer and is shown as clicked. For type 3, a
// caption that is a single letter A–D toggles that letter's box, and the answer becomes the ticked
// letters. Any other type, or a caption outside A–D, stores nothing.
void Tsxlxst::SaveAnswer(const QString& caption) {
    if (q_subject.IsEmpty()) return;
    QString answer;
    if (CurSubType < 3) {
        answer = QuestionView::storedAnswer(caption);
        lblAnswer->setText(caption);
    } else if (CurSubType == 3) {
        const int index = kLetters.indexOf(caption);
        if (caption.size() != 1 || index < 0) return;
        box(index)->setChecked(!box(index)->isChecked());
        answer = QuestionView::checkedLetters(controls_.check);
        lblAnswer->setText(answer);
    } else {
        return;
    }
    storeAnswer(answer, true);
}

// The clicked box has already changed its own state, so only the ticked letters are read; the
// letter argument is not used. The answer is stored without info.
void Tsxlxst::SaveCheckedAnswer(const QString&) {
    if (CurSubType != 3 || q_subject.IsEmpty()) return;
    const QString answer = QuestionView::checkedLetters(controls_.check);
    lblAnswer->setText(answer);
    storeAnswer(answer, false);
}

void Tsxlxst::btnOptClick(int index) { SaveAnswer(optionButton(index)->text()); }
void Tsxlxst::chkOptClick(int index) { SaveCheckedAnswer(QString(kLetters[index])); }
void Tsxlxst::btnFirstClick() { nav_->firstClick(); }
void Tsxlxst::btnPriorClick() { nav_->priorClick(); }
void Tsxlxst::btnNextClick() { nav_->nextClick(); }
void Tsxlxst::btnEndClick() { nav_->lastClick(); }
void Tsxlxst::BitBtn2Click() { nav_->gotoClick(); }

// The question id goes into the global EnlargeSubId before the enlarged view is created, so that
// view can read it.
void Tsxlxst::picClick() {
    if (q_subject.IsEmpty()) return;
    EnlargeSubId = q_subject.integer(QStringLiteral("subid"));
    createWindow<Tllfdck>()->show();
}

// A failure to close the practice in the record is reported, but ending goes on. Only answered
// questions have Exercise rows, so the total counts answered questions: with three rows, two of
// them matching, total is 3, right 2, wrong 1. When nothing is wrong, the summary's review button
// is disabled.
void Tsxlxst::BitBtn1Click() {
    if (!Dialogs::ask(this, QStringLiteral("你要结束练习吗?"))) return;
    try {
        RecordedAnswer::endPractice(*q_Exercise.connection(), session_, place());
    } catch (const DbError& e) {
        Dialogs::inform(this, QStringLiteral("本次练习未能全部记入学习记录。\n原因：") + e.message());
    }
    q_Exercise.Close();
    q_Exercise.setSql({QStringLiteral("SELECT * FROM Exercise")});
    q_Exercise.Open();
    int total = 0, right = 0, wrong = 0;
    for (q_Exercise.First(); !q_Exercise.Eof(); q_Exercise.Next()) {
        ++total;
        // A row counts as right only when the stored answer text equals the key text exactly.
        if (q_Exercise.text(QStringLiteral("answer")) == q_Exercise.text(QStringLiteral("da"))) ++right;
        else ++wrong;
    }
    q_subject.Close();
    q_Exercise.Close();
    TLxzj* summary = createWindow<TLxzj>();
    summary->lblLic->setText(lblLic->text());
    summary->lblSort->setText(lblSort->text());
    summary->lblSum->setText(QString::number(total));
    summary->lblOK->setText(QString::number(right));
    summary->lblError->setText(QString::number(wrong));
    if (wrong == 0) summary->btnCkct->setEnabled(false);
    // The animation is stopped before the sheet closes.
    WebBrowser1->stop();
    close();
    summary->show();
}
