// The question browser.
#include "browse/F_lltkst.h"

#include "browse/F_lltk.h"
#include "data/F_ado.h"
#include "view/AnimationView.h"
#include "view/MediaArea.h"
#include "view/Artwork.h"
#include "view/Dialogs.h"
#include "view/F_fdck.h"
#include "view/FavouriteStar.h"
#include "view/Guard.h"
#include "view/PageNavigator.h"
#include "view/PictureBox.h"
#include "view/QuestionReader.h"
#include "view/SheetKeys.h"
#include "view/WindowAccess.h"
#include "view/WindowRegistry.h"
#include "view/WindowStyle.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <climits>

using WindowStyle::button;
using WindowStyle::label;

namespace {
constexpr int kWidth = 1004;
constexpr int kHeight = 688;
// The options: the first one's top, and the gap that puts one-line options one every 62 pixels.
constexpr int kOptionsTop = 96, kOptionGap = 36;
// The explanation's side margin, its bold font size and its gap below the options or the media.
constexpr int kMargin = 16, kInfoSize = 18, kInfoGap = 14;

// Coloured button text that still greys out while the button is disabled.
void setEnabledTextColor(QWidget* widget, const QColor& color) {
    // Only the Active and Inactive colour groups get the colour; the Disabled group keeps the
    // style's grey.
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Active, QPalette::ButtonText, color);
    pal.setColor(QPalette::Inactive, QPalette::ButtonText, color);
    widget->setPalette(pal);
}

} // namespace

Tlltkst::Tlltkst(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("lltkst"));
    setWindowTitle(QStringLiteral("禾岚学途驾校理论考试系统--试题浏览"));
    WindowStyle::fixAndCentre(this, kWidth, kHeight);

    Image1 = WindowStyle::background(this, "Image1", Artwork::studyBackground(kWidth, kHeight, QStringLiteral("浏览题库")));

    buildTopRows();
    buildQuestionPanel();
    buildAutoBar();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    // The navigator works on q_subject through four callbacks: the row count, the current 1-based
    // row, a move to row n and a redraw. The move goes to First and then n − 1 steps on, so n = 5
    // moves four rows past the first.
    nav_ = new PageNavigator(
        this, {btnFirst, btnPrior, btnNext, btnEnd, btnGoto, Edit2},
        {[this] { return q_subject.RecordCount(); }, [this] { return q_subject.RecNo(); },
         [this](int n) {
             q_subject.First();
             q_subject.MoveBy(n - 1);
         },
         [this] { ShowQuestion(); }});
    // Keeps typed input in the seconds box to digits; btnAutoClick still checks the text for
    // anything that gets past the filter.
    new DigitFilter(txtS);

    // a filter runs when its type becomes chosen; clicking the chosen one keeps the position
    onEvent(rbnXzt, &QRadioButton::toggled, this, [this] { if (rbnXzt->isChecked()) rbnXztClick(); });
    onEvent(rbnPdt, &QRadioButton::toggled, this, [this] { if (rbnPdt->isChecked()) rbnPdtClick(); });
    onEvent(rbnDxt, &QRadioButton::toggled, this, [this] { if (rbnDxt->isChecked()) rbnDxtClick(); });
    onEvent(btnAuto, &QPushButton::clicked, this, [this] { btnAutoClick(); });
    onEvent(btnStop, &QPushButton::clicked, this, [this] { btnStopClick(); });
    onEvent(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    onEvent(pic, &PictureBox::clicked, this, [this] { picClick(); });
    onEvent(btnMain, &QPushButton::clicked, this, [this] { btnMainClick(); });
    onEvent(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    installKeys();

    // FormCreate runs inside the constructor, so BrowseSortId and BrowseSortName must be set
    // before this window is created.
    guarded(this, [this] { FormCreate(); });
}

void Tlltkst::buildTopRows() {
    Label3 = label(this, "Label3", QStringLiteral("车型："), 16, 72, 56, 30, 17, true);
    lblLic = label(this, "lblLic", QString(), 70, 72, 150, 30, 17, true, QuestionView::kRed);
    lblSort = label(this, "lblSort", QString(), 222, 72, 420, 30, 17, true, QuestionView::kGreen);
    lbl1 = label(this, "lbl1", QString(), 650, 72, 120, 30, 17, true, WindowStyle::kNavy);
    lbl2 = label(this, "lbl2", QString(), 770, 72, 120, 30, 17, true, WindowStyle::kNavy);
    lbl2->setAlignment(Qt::AlignCenter);
    lbl3 = label(this, "lbl3", QString(), 890, 72, 110, 30, 17, true, WindowStyle::kNavy);

    Label1 = label(this, "Label1", QStringLiteral("按题型浏览："), 16, 110, 118, 32, 17, true);
    QRadioButton** types[] = {&rbnXzt, &rbnPdt, &rbnDxt};
    const char* names[] = {"rbnXzt", "rbnPdt", "rbnDxt"};
    const QString texts[] = {QStringLiteral("选择题"), QStringLiteral("判断题"), QStringLiteral("多选题")};
    for (int i = 0; i < 3; ++i) {
        *types[i] = new QRadioButton(texts[i], this);
        (*types[i])->setObjectName(QLatin1String(names[i]));
        (*types[i])->setGeometry(134 + i * 96, 110, 92, 32);
        WindowStyle::setFont(*types[i], QString(), 17);
    }
    // Multiple choice starts disabled. FormCreate enables each type button only when the sort has
    // a question of that type.
    rbnDxt->setEnabled(false);

    btnFirst = button(this, "btnFirst", QStringLiteral("第一题"), 436, 108, 84, 36);
    btnPrior = button(this, "btnPrior", QStringLiteral("上一题"), 526, 108, 84, 36);
    btnNext = button(this, "btnNext", QStringLiteral("下一题"), 616, 108, 84, 36);
    btnEnd = button(this, "btnEnd", QStringLiteral("最末题"), 706, 108, 84, 36);
    btnGoto = button(this, "btnGoto", QStringLiteral("跳转"), 806, 108, 64, 36);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(876, 111, 52, 30);
    Edit2->setMaxLength(3);
    Edit2->setAlignment(Qt::AlignCenter);
    WindowStyle::setFont(Edit2, QString(), 16);
    Label7 = label(this, "Label7", QStringLiteral("题"), 934, 111, 30, 30, 16);
}

void Tlltkst::buildQuestionPanel() {
    Panel2 = WindowStyle::sunkenPanel(this, "Panel2", QRect(12, 152, 980, 444), Qt::white);
    lblTitle = label(Panel2, "lblTitle", QString(), 16, 10, 948, 80, 21, true, WindowStyle::kNavy);
    lblTitle->setWordWrap(true);
    lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel** options[] = {&lblOpta, &lblOptb, &lblOptc, &lbloptd};
    const char* names[] = {"lblOpta", "lblOptb", "lblOptc", "lbloptd"};
    // The options start 62 pixels apart; layoutQuestion restacks them for each question.
    for (int i = 0; i < 4; ++i) {
        *options[i] = label(Panel2, names[i], QString(), 16, 96 + i * 62, 550, 58, 18);
        (*options[i])->setWordWrap(true);
        (*options[i])->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // The media box sits against the right edge: x = 980 − 16 − 379 = 585, and it reaches down to
    // 96 + 248 = 344.
    const MediaArea area = MediaArea::create(Panel2, QRect(980 - 16 - 379, 96, 379, 248),
                                             {/*centred*/ true, /*proportional*/ false}, /*clickable*/ true);
    pic = area.pic;
    group = area.group;
    WebBrowser1 = area.browser;
    lblInfo = label(Panel2, "lblInfo", QString(), 16, 352, 948, 84, 18, true, QuestionView::kGreen);
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    controls_.title = lblTitle;
    controls_.setOptions(lblOpta, lblOptb, lblOptc, lbloptd);
    controls_.typeLabel = lbl3;
    controls_.info = lblInfo;
    controls_.setMedia(pic, group, WebBrowser1);
}

void Tlltkst::buildAutoBar() {
    Panel3 = WindowStyle::sunkenPanel(this, "Panel3", QRect(12, 604, 980, 70), QColor(236, 244, 252));
    Label5 = label(Panel3, "Label5", QStringLiteral("自动浏览："), 16, 18, 100, 34, 17, true);
    txtS = new QLineEdit(QStringLiteral("20"), Panel3);
    txtS->setObjectName(QStringLiteral("txtS"));
    txtS->setGeometry(116, 20, 44, 30);
    txtS->setMaxLength(2);
    txtS->setAlignment(Qt::AlignCenter);
    WindowStyle::setFont(txtS, QString(), 16);
    Label6 = label(Panel3, "Label6", QStringLiteral("秒"), 166, 18, 30, 34, 17);
    btnAuto = button(Panel3, "btnAuto", QStringLiteral("自动"), 204, 14, 90, 40, 17);
    setEnabledTextColor(btnAuto, QuestionView::kGreen);
    btnStop = button(Panel3, "btnStop", QStringLiteral("停止"), 304, 14, 90, 40, 17);
    setEnabledTextColor(btnStop, QuestionView::kRed);
    btnStop->setEnabled(false);
    btnMain = button(Panel3, "btnMain", QStringLiteral("其他分类"), 730, 14, 112, 40, 17);
    BitBtn6 = button(Panel3, "BitBtn6", QStringLiteral("主页面"), 852, 14, 112, 40, 17);
    btnFavourite = new FavouriteStar(Panel3, 560, 14, 130, 40);
}

void Tlltkst::installKeys() {
    // Only the buttons that exist at this point are passed to WindowAccess::button; the reader
    // button made next is not among them.
    for (QPushButton* b : findChildren<QPushButton*>())
        WindowAccess::button(b);
    QPushButton* speak = QuestionReader::button(Panel3, QRect(404, 14, 110, 40), [this] {
        return QuestionReader::questionText(lblTitle, {lblOpta, lblOptb, lblOptc, lbloptd});
    });
    SheetKeys::hint(Panel3, QRect(524, 8, 200, 54), /*answering*/ false, !speak->isHidden());
    new SheetKeys(this, {{}, btnPrior, btnNext, speak});
    Edit2->setAccessibleName(QStringLiteral("题号"));
    txtS->setAccessibleName(QStringLiteral("自动浏览秒数"));
    pic->setAccessibleName(QStringLiteral("试题图片"));
    // Places the reader button between the stop button and the other-categories button in the tab
    // order.
    QWidget::setTabOrder(btnStop, speak);
    QWidget::setTabOrder(speak, btnMain);
}

void Tlltkst::FormCreate() {
    // The timer ticks for the window's whole life, but Timer1Timer does nothing while btnAuto is
    // enabled.
    Timer1->start();
    q_subject.Close();
    q_subject.attach(sharedConnection());
    // The array is ordered by subType, not by screen position: 1 is true/false, 2 is single choice
    // and 3 is multiple choice.
    QRadioButton* const byType[] = {rbnPdt, rbnXzt, rbnDxt}; // subType 1, 2, 3
    for (int type = 1; type <= 3; ++type) {
        // one row tells whether the type is there
        q_subject.setSql({QStringLiteral("SELECT * FROM subject WHERE sortid=? AND subType=? LIMIT 1")},
                         {BrowseSortId, type});
        q_subject.Open();
        // An empty probe disables that type. This same step enables the multiple-choice button
        // when the sort has such questions.
        byType[type - 1]->setEnabled(!q_subject.IsEmpty());
    }
    // the bank's storage order (rowid), whatever index the engine picks
    q_subject.setSql({QStringLiteral("SELECT * FROM subject WHERE sortid=?"), QStringLiteral(" ORDER BY rowid")},
                     {BrowseSortId});
    q_subject.Open();
    const int count = q_subject.RecordCount();
    lbl1->setText(QStringLiteral("共【%1】题").arg(count));
    // No type button is chosen at first, so the whole sort is listed. lblSort keeps this total
    // even after a type filter.
    lblSort->setText(BrowseSortName + QStringLiteral("(") + QString::number(count) + QStringLiteral(")"));
    // The list starts at its first row; on an empty sort ShowQuestion shows the empty state
    // instead.
    q_subject.First();
    ShowQuestion();
}

// Clears every question field, hides the media, shows the star for subid 0 and lets the navigator
// set its buttons for the empty list.
void Tlltkst::showEmptyList() {
    lbl2->setText(QStringLiteral("第【0】题"));
    lbl3->clear();
    Edit2->clear();
    lblTitle->setText(QStringLiteral("该分类下没有试题。"));
    for (QLabel* option : controls_.opt) option->clear();
    lblInfo->clear();
    btnFavourite->showFor(0);
    pic->clear();
    pic->hide();
    group->hide();
    nav_->updateButtons();
}

void Tlltkst::ShowQuestion() {
    if (q_subject.IsEmpty()) {
        showEmptyList();
        return;
    }
    // RecNo is the row's 1-based place in the current list; it is shown in lbl2 and in the goto
    // box.
    const int n = q_subject.RecNo();
    // The question is shown with no choices made. layoutQuestion must come after this call, since
    // it reads whether showRevealed left the picture or the media group visible.
    QuestionView::showRevealed(controls_, QuestionChoices(), QuestionRow::read(q_subject), n);
    layoutQuestion();
    btnFavourite->showFor(q_subject.integer(QStringLiteral("subid")));
    lbl2->setText(QStringLiteral("第【%1】题").arg(n));
    Edit2->setText(QString::number(n));
    nav_->updateButtons();
}

void Tlltkst::layoutQuestion() {
    // The options with even gaps; the explanation in one readable size, in the room they leave:
    // across the panel below the options and the media, or, when it needs more lines than that
    // room holds, in the column under the options beside the media, the options closer together
    // when it needs that too.
    const int bottom = Panel2->height() - 8;
    // With no media, mediaBottom is 0 and only the across place is used.
    const bool media = !pic->isHidden() || !group->isHidden();
    const int mediaBottom = media ? pic->y() + pic->height() : 0;
    WindowStyle::setFont(lblInfo, QString(), kInfoSize, true);
    // The explanation fits a place when its wrapped height at that width is no more than the room
    // from the place's top to the panel's bottom.
    auto fits = [&](const QRect& r) { return lblInfo->heightForWidth(r.width()) <= bottom - r.top(); };
    QRect place;
    // Tries the options 36 apart, then 14, then 6, and stops at the first spacing where the chosen
    // place fits. When none fits, the 6-pixel result stays and the font is shrunk below.
    for (const int gap : {kOptionGap, kInfoGap, 6}) {
        const int optionsBottom = WindowStyle::stackEvenly({lblOpta, lblOptb, lblOptc, lbloptd}, kOptionsTop,
                                                           pic->y() + pic->height(), gap);
        // Across starts under whichever of the options and the media ends lower. Its width is the
        // panel less both margins: 980 − 32 = 948.
        const QRect across(kMargin, qMax(optionsBottom, mediaBottom) + kInfoGap, Panel2->width() - 2 * kMargin, 0);
        // Beside is as wide as the room left of the media: 585 − 32 = 553 for the box placed in
        // buildQuestionPanel.
        const QRect beside(kMargin, optionsBottom + kInfoGap, pic->x() - 2 * kMargin, 0);
        place = media && !fits(across) ? beside : across;
        if (fits(place)) break;
    }
    // The label always reaches the panel's bottom, 444 − 8 = 436, whatever its text needs.
    lblInfo->setGeometry(place.left(), place.top(), place.width(), bottom - place.top());
    // only a text longer than any bank's gets smaller type
    WindowStyle::fitFontToHeight({lblInfo});
}

void Tlltkst::filterByType(int subType) {
    q_subject.Close();
    // Keeps the storage order used in FormCreate. Only the count in lbl1 changes; lblSort still
    // shows the whole sort.
    q_subject.setSql({QStringLiteral("SELECT * FROM subject WHERE (subType=?) and (sortid=?)"), QStringLiteral(" ORDER BY rowid")},
                     {subType, BrowseSortId});
    q_subject.Open();
    lbl1->setText(QStringLiteral("共【%1】题").arg(q_subject.RecordCount()));
    q_subject.First();
    ShowQuestion();
}

void Tlltkst::rbnPdtClick() { filterByType(1); }
void Tlltkst::rbnXztClick() { filterByType(2); }
void Tlltkst::rbnDxtClick() { filterByType(3); }

void Tlltkst::btnFirstClick() { nav_->firstClick(); }
void Tlltkst::btnPriorClick() { nav_->priorClick(); }
void Tlltkst::btnNextClick() { nav_->nextClick(); }
void Tlltkst::btnEndClick() { nav_->lastClick(); }
void Tlltkst::btnGotoClick() { nav_->gotoClick(); }

void Tlltkst::btnAutoClick() {
    // The trimmed seconds text must be non-empty and all digits, and the list must not be empty.
    const QString seconds = txtS->text().trimmed();
    if (seconds.isEmpty()) {
        Dialogs::inform(this, QStringLiteral("请先输入自动浏览的秒数！"));
        return;
    }
    // a pasted text gets past the key filter; paging on it would never turn a page
    for (const QChar c : seconds)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            Dialogs::inform(this, QStringLiteral("只能输入数字"));
            return;
        }
    if (q_subject.IsEmpty()) {
        Dialogs::inform(this, QStringLiteral("该分类下没有试题。"));
        return;
    }
    // Disabling btnAuto is what switches paging on, because Timer1Timer checks it. The count
    // restarts from 0, so the first page turn comes a full interval later.
    AutoSeconds = 0;
    btnAuto->setEnabled(false);
    txtS->setEnabled(false);
    btnStop->setEnabled(true);
}

void Tlltkst::btnStopClick() {
    btnAuto->setEnabled(true);
    txtS->setEnabled(true);
    btnStop->setEnabled(false);
}

void Tlltkst::Timer1Timer() {
    if (btnAuto->isEnabled()) return; // automatic paging is off
    // Counts whole seconds since the last turn; the cap keeps the increment from overflowing.
    if (AutoSeconds < INT_MAX) ++AutoSeconds;
    bool ok = false;
    // The box is disabled during paging, so the interval read on each tick stays the one paging
    // started with. For example, 20 turns a page on every twentieth tick.
    const int seconds = txtS->text().trimmed().toInt(&ok);
    if (!ok || AutoSeconds != seconds) return;
    if (!q_subject.IsEmpty()) {
        // Past the last row it wraps to the first: with 5 rows, at RecNo 5 the test 5 > 5 fails,
        // so First is taken.
        if (q_subject.RecordCount() > q_subject.RecNo()) q_subject.Next();
        else q_subject.First();
    }
    ShowQuestion();
    AutoSeconds = 0;
}

void Tlltkst::picClick() {
    if (q_subject.IsEmpty()) return;
    // The enlargement window is created after EnlargeSubId holds this question's subid.
    EnlargeSubId = q_subject.integer(QStringLiteral("subid"));
    createWindow<Tllfdck>()->show();
}

void Tlltkst::btnMainClick() {
    // No tick reaches Timer1Timer after this. A fresh chooser is opened before this window closes.
    Timer1->stop();
    createWindow<Tlltk>()->show();
    close();
}

// Closes only this window; the main menu, open for the whole run, stays.
void Tlltkst::BitBtn6Click() {
    Timer1->stop();
    close();
}
