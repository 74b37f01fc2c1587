// The category chooser of sequential practice and of the question-bank browser.
#include "practice/F_sxlx.h"

#include "data/F_ado.h"
#include "practice/F_sxlxst.h"
#include "view/Artwork.h"
#include "view/Dialogs.h"
#include "view/Guard.h"
#include "view/WindowAccess.h"
#include "view/WindowRegistry.h"
#include "view/WindowStyle.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// The window's fixed size, also handed to the background artwork so the painted picture matches
// the window exactly.
constexpr int kWidth = 1000;
constexpr int kHeight = 680;
// The class codes of the class groups, by their position in combLic.
const char* const kClassCodes[] = {"C1", "A2", "A1", "D"};
} // namespace

// Builds every widget first, then loads the lists through FormCreate, and only then connects the
// signals. Because FormCreate runs before the connections exist, its setCurrentIndex and
// setChecked calls fire no handlers. It fills the category list itself, once; with the connections
// made first, checking rdbKm1 would refill the list again.
CategoryChooser::CategoryChooser(ChooserKind kind, QWidget* parent)
    : QWidget(parent), kind_(std::move(kind)) {
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
    // Only a kind that asks for it stays above other windows.
    if (kind_.stayOnTop) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setWindowTitle(kind_.caption);
    WindowStyle::fixAndCentre(this, kWidth, kHeight);

    // The background carries the kind's own heading, so the two choosers differ in their artwork
    // as well as in their caption.
    Image2 = WindowStyle::background(this, "Image2", Artwork::studyBackground(kWidth, kHeight, kind_.heading));

    Label2 = WindowStyle::label(this, "Label2", QStringLiteral("所学车型："), 120, 98, 110, 34, 19, true,
                                WindowStyle::kNavy);
    combLic = new QComboBox(this);
    combLic->setObjectName(QStringLiteral("combLic"));
    combLic->addItems({QStringLiteral("C1、C2、C3、C4"), QStringLiteral("A2、B2"),
                       QStringLiteral("A1、A3、B1"), QStringLiteral("D、E、F")});
    combLic->setGeometry(232, 98, 210, 34);
    WindowStyle::setFont(combLic, QString(), 18);

    rdbKm1 = new QRadioButton(QStringLiteral("科目一试题"), this);
    rdbKm1->setObjectName(QStringLiteral("rdbKm1"));
    rdbKm1->setGeometry(500, 98, 150, 34);
    WindowStyle::setFont(rdbKm1, QString(), 19, true);
    rdbKm3 = new QRadioButton(QStringLiteral("科目四试题"), this);
    rdbKm3->setObjectName(QStringLiteral("rdbKm3"));
    rdbKm3->setGeometry(670, 98, 150, 34);
    WindowStyle::setFont(rdbKm3, QString(), 19, true);

    // the category list: one column of radio buttons in a sunken frame
    rgpArea = new QScrollArea(this);
    rgpArea->setObjectName(QStringLiteral("rgpArea"));
    rgpArea->setGeometry(120, 156, 760, 420);
    rgpArea->setFrameShape(QFrame::Panel);
    rgpArea->setFrameShadow(QFrame::Sunken);
    rgpArea->setWidgetResizable(true);
    // rgp is created without a parent; setWidget below hands it to the scroll area, which then
    // owns and deletes it.
    rgp = new QFrame;
    rgp->setObjectName(QStringLiteral("rgp"));
    rgp->setAutoFillBackground(true);
    QPalette pal = rgp->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 255));
    rgp->setPalette(pal);
    auto* column = new QVBoxLayout(rgp);
    column->setContentsMargins(36, 22, 20, 22);
    column->setSpacing(14);
    // The stretch is added before any item. FillSortList inserts each radio button just ahead of
    // this last entry, so the buttons stack from the top and the spare space stays at the bottom.
    column->addStretch(1);
    rgpArea->setWidget(rgp);
    // The exclusive group lets only one category be checked. Each button's id equals its position
    // in rgpItems_, so checkedId gives the list position directly, or -1 when nothing is checked.
    rgpGroup_ = new QButtonGroup(this);
    rgpGroup_->setExclusive(true);

    btnBrow = WindowStyle::button(this, "btnBrow", kind_.openText, 300, 600, 170, 46, 19);
    btnReturn = WindowStyle::button(this, "btnReturn", QStringLiteral("返回主界面"), 530, 600, 170, 46, 19);

    guarded(this, [this] { FormCreate(); });

    combLic->setAccessibleName(QStringLiteral("车型"));
    rgpArea->setAccessibleName(QStringLiteral("题目类别"));
    WindowAccess::tabChain({combLic, rdbKm1, rdbKm3, btnBrow, btnReturn});
    onEvent(combLic, &QComboBox::currentIndexChanged, this, [this] { combLicChange(); });
    // a subject's click action runs when it becomes chosen; clicking the chosen one changes nothing
    onEvent(rdbKm1, &QRadioButton::toggled, this, [this] { if (rdbKm1->isChecked()) rdbKm1Click(); });
    onEvent(rdbKm3, &QRadioButton::toggled, this, [this] { if (rdbKm3->isChecked()) rdbKm3Click(); });
    onEvent(btnBrow, &QPushButton::clicked, this, [this] { btnBrowClick(); });
    onEvent(btnReturn, &QPushButton::clicked, this, [this] { btnReturnClick(); });
}

// Closes both queries and attaches them to the shared connection before any SQL runs. It then
// resets the choice to the first class group and the first subject, and fills the list once.
void CategoryChooser::FormCreate() {
    q_sort.Close();
    q_subject.Close();
    q_sort.attach(sharedConnection());
    q_subject.attach(sharedConnection());
    combLic->setCurrentIndex(0);
    // The subject is kept as 1 for rdbKm1 and 3 for rdbKm3; this value is bound to ratio.examType
    // in FillSortList.
    ChosenExamType = 1;
    rdbKm1->setChecked(true);
    rdbKm3->setChecked(false);
    FillSortList();
}

// Maps the combo position to a class code; for example, position 2 gives "A1". A position outside
// 0–3, such as -1 when nothing is selected, falls back to the first code, "C1".
QString CategoryChooser::classCode() const {
    const int i = combLic->currentIndex();
    return i >= 0 && i < 4 ? QString::fromLatin1(kClassCodes[i]) : QString::fromLatin1(kClassCodes[0]);
}

void CategoryChooser::combLicChange() { FillSortList(); }

// Reached from the toggled handler only when rdbKm1 has become checked, so ChosenExamType becomes
// 1. Setting both buttons from that value keeps them consistent even when this is called directly;
// then the list is rebuilt for the new subject.
void CategoryChooser::rdbKm1Click() {
    ChosenExamType = rdbKm1->isChecked() ? 1 : 3;
    rdbKm1->setChecked(ChosenExamType == 1);
    rdbKm3->setChecked(ChosenExamType == 3);
    FillSortList();
}

void CategoryChooser::rdbKm3Click() {
    ChosenExamType = rdbKm3->isChecked() ? 3 : 1;
    rdbKm1->setChecked(ChosenExamType == 1);
    rdbKm3->setChecked(ChosenExamType == 3);
    FillSortList();
}

// Counts one category's questions with q_subject, leaving q_sort on its current row.
// kind_.countSql is bound to the sortId alone. With countRows false, as for Tsxlx's "count(*) as
// recn" statement, the count is read from the recn column; otherwise it is the number of rows
// returned.
int CategoryChooser::countQuestions(int sortId) {
    q_subject.Close();
    q_subject.setSql({kind_.countSql}, {sortId});
    q_subject.Open();
    const int n = kind_.countRows ? q_subject.RecordCount() : q_subject.integer(QStringLiteral("recn"));
    q_subject.Close();
    return n;
}

// Lists only the categories whose ratio row for the chosen subject and class code plans at least
// one question of some type, ordered by sortID. The radio buttons are rebuilt in the same order as
// q_sort's rows; btnBrowClick relies on that order to find a category's row from a button's
// position.
void CategoryChooser::FillSortList() {
    const QString code = classCode();
    q_sort.Close();
    q_sort.setSql({QStringLiteral("SELECT sort.sortID,sort.sortName From sort "),
                   QStringLiteral("INNER JOIN ratio ON sort.sortID=ratio.sortID "),
                   QStringLiteral("WHERE (ratio.pdt+ratio.xzt+ratio.dxt>0) and (ratio.examType=?)"
                                  " and (licid=?) ORDER BY sort.sortID")},
                  {ChosenExamType, code});
    q_sort.Open();
    // Each old button leaves the group before it is deleted, so the group never keeps a pointer to
    // a destroyed button.
    for (QRadioButton* item : rgpItems_) {
        rgpGroup_->removeButton(item);
        delete item;
    }
    rgpItems_.clear();
    auto* column = static_cast<QVBoxLayout*>(rgp->layout());
    for (q_sort.First(); !q_sort.Eof(); q_sort.Next()) {
        // One count query runs per listed category, so filling the list costs one extra query for
        // each row of q_sort.
        const int n = countQuestions(q_sort.integer(QStringLiteral("sortId")));
        auto* item = new QRadioButton(
            q_sort.text(QStringLiteral("sortName")) + QStringLiteral(" (") + QString::number(n) +
                QStringLiteral(" 题)"),
            rgp);
        // Object names follow position: rgpItem0, rgpItem1 and so on.
        item->setObjectName(QStringLiteral("rgpItem%1").arg(rgpItems_.size()));
        WindowStyle::setFont(item, QString(), 19);
        // The count is stored on the button so that btnBrowClick can refuse an empty category
        // without querying again.
        item->setProperty("questionCount", n);
        rgpGroup_->addButton(item, int(rgpItems_.size()));
        column->insertWidget(column->count() - 1, item);
        rgpItems_ << item;
    }
    // Checks the first category. When the list is empty this does nothing, and rgpItemIndex stays
    // -1.
    setRgpItemIndex(0);
}

QStringList CategoryChooser::rgpItems() const {
    QStringList texts;
    for (const QRadioButton* item : rgpItems_) texts << item->text();
    return texts;
}

int CategoryChooser::rgpItemIndex() const { return rgpGroup_->checkedId(); }

// An index outside the list is ignored, leaving the current check unchanged.
void CategoryChooser::setRgpItemIndex(int index) {
    if (index >= 0 && index < rgpItems_.size()) rgpItems_[index]->setChecked(true);
}

// Refuses when nothing is checked or no category is listed, and again when the chosen category has
// zero questions. Otherwise it puts q_sort on the chosen row by rewinding and stepping forward by
// the button's position: position 2 means First, then MoveBy(2), which lands on the third row. It
// then hands that row's id and name to the kind's open action.
void CategoryChooser::btnBrowClick() {
    const int index = rgpItemIndex();
    if (index < 0 || q_sort.IsEmpty()) {
        Dialogs::inform(this, QStringLiteral("该车型和科目下没有可选的试题分类。"));
        return;
    }
    if (rgpItems_[index]->property("questionCount").toInt() == 0) {
        Dialogs::inform(this, QStringLiteral("该分类下没有试题。"));
        return;
    }
    q_sort.First();
    q_sort.MoveBy(index);
    const int sortId = q_sort.integer(QStringLiteral("sortId"));
    const QString sortName = q_sort.text(QStringLiteral("sortName"));
    kind_.open(*this, sortId, sortName);
}

// Closes q_sort before closing the window, the same order the open action uses.
void CategoryChooser::btnReturnClick() {
    q_sort.Close();
    close();
}

// Sequential practice counts questions with count(*) read from recn. Its open action stores the
// chosen category in PracticeSortId and PracticeSortName before creating the sheet, because the
// sheet's constructor runs FormCreate and reads those values right away. Setting them after
// createWindow would load the previous category.
Tsxlx::Tsxlx(QWidget* parent)
    : CategoryChooser(
          {QStringLiteral("禾岚学途驾驶员理论模拟考试系统顺序练习"), false, QStringLiteral("顺序练习"),
           QStringLiteral("顺序练习 · 选择车型、科目和试题分类"),
           QStringLiteral("SELECT count(*) as recn FROM subject WHERE sortid=?"), false,
           [](CategoryChooser& chooser, int sortId, const QString& sortName) {
               PracticeSortId = sortId;
               PracticeSortName = sortName;
               Tsxlxst* sheet = createWindow<Tsxlxst>();
               // The class group text is copied only after the sheet exists, since the label is
               // one of the sheet's widgets.
               sheet->lblLic->setText(chooser.combLic->currentText());
               sheet->show();
               chooser.q_sort.Close();
               chooser.close();
           }},
          parent) {
    setObjectName(QStringLiteral("sxlx"));
}
