/*
 * Shows one of two lists from the learner's record, the mistakes book or the favourites; list_
 * fixes which one at construction. FormShow reads the list from the bank and refills the table. It
 * runs at construction and again on every show, so counts changed by a practice appear updated.
 * Each row keeps its subid on the first column's item; btnRemoveClick reads it to unstar that
 * question and then reloads.
 */
#include "review/F_ctb.h"

#include "data/F_ado.h"
#include "data/Query.h"
#include "data/StoredText.h"
#include "practice/F_sxlxst.h"
#include "record/LearnerRecord.h"
#include "view/Artwork.h"
#include "view/Dialogs.h"
#include "view/Guard.h"
#include "view/QuestionView.h"
#include "view/WindowRegistry.h"
#include "view/WindowStyle.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using WindowStyle::button;
using WindowStyle::label;

namespace {
constexpr int kWidth = 860, kHeight = 600;
} // namespace

Tctb::Tctb(QWidget* parent, QuestionList list)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), list_(list) {
    // Fixed for the window's life: the object name, title, hint, fourth column and buttons shown
    // all follow from it.
    const bool mistakes = list == QuestionList::MistakeBook;
    setObjectName(mistakes ? QStringLiteral("ctb") : QStringLiteral("wdsc"));
    setWindowTitle(mistakes ? QStringLiteral("错题本") : QStringLiteral("我的收藏"));
    WindowStyle::fixAndCentre(this, kWidth, kHeight);
    Image1 = WindowStyle::background(this, "Image1",
                                     Artwork::studyBackground(kWidth, kHeight, windowTitle()));

    lblCount = label(this, "lblCount", QString(), 16, 72, 300, 30, 18, true, WindowStyle::kMaroon);
    lblHint = label(this, "lblHint",
                    mistakes ? QStringLiteral("答错的题目自动记入错题本，以后连续答对三次即移出。")
                             : QStringLiteral("在浏览题库和顺序练习中点“☆ 收藏”即可收藏题目。"),
                    320, 72, 524, 30, 15, false, WindowStyle::kNavy);
    lblHint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    QFrame* panel = WindowStyle::sunkenPanel(this, "Panel1", QRect(12, 108, 836, 418), Qt::white);
    // The fourth column shows right answers in a row for the mistakes book, and the day a question
    // was starred for favourites.
    const QString last = mistakes ? QStringLiteral("连续答对") : QStringLiteral("收藏");
    tblQuestions = new QTableWidget(0, 4, panel);
    tblQuestions->setObjectName(QStringLiteral("tblQuestions"));
    tblQuestions->setGeometry(4, 4, 828, 410);
    tblQuestions->setHorizontalHeaderLabels(
        {QStringLiteral("题目"), QStringLiteral("分类"), QStringLiteral("题型"), last});
    tblQuestions->verticalHeader()->setDefaultSectionSize(28);
    tblQuestions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblQuestions->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblQuestions->setSelectionMode(QAbstractItemView::SingleSelection);
    tblQuestions->setAlternatingRowColors(true);
    tblQuestions->setFrameShape(QFrame::NoFrame);
    WindowStyle::setFont(tblQuestions, QString(), 14);
    WindowStyle::setFont(tblQuestions->horizontalHeader(), QString(), 14, true);
    const int widths[] = {470, 170, 70, 80};
    for (int i = 0; i < 4; ++i)
        tblQuestions->setColumnWidth(i, widths[i]);

    btnPractise = button(this, "btnPractise",
                         mistakes ? QStringLiteral("练习错题本") : QStringLiteral("练习收藏的题目"),
                         12, 540, 170, 44, 16);
    btnRemove = button(this, "btnRemove", QStringLiteral("取消收藏"), 194, 540, 130, 44, 16);
    // The button is built in both modes, so FormShow can always enable or disable it; it is hidden
    // for the mistakes book.
    btnRemove->setVisible(!mistakes);
    btnReturn = button(this, "btnReturn", QStringLiteral("返回"), 728, 540, 120, 44, 16);
    onEvent(btnPractise, &QPushButton::clicked, this, [this] { btnPractiseClick(); });
    onEvent(btnRemove, &QPushButton::clicked, this, [this] { btnRemoveClick(); });
    onEvent(btnReturn, &QPushButton::clicked, this, [this] { btnReturnClick(); });
    guarded(this, [this] { FormShow(); });
}

void Tctb::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    guarded(this, [this] { FormShow(); }); // back from a practice: the counts have moved
}

void Tctb::FormShow() {
    Connection& c = *sharedConnection();
    const bool mistakes = list_ == QuestionList::MistakeBook;
    Query q(&c);
    // Both queries use the same column aliases, so one loop reads either. The inner join drops
    // entries whose question the bank no longer has. The left join keeps questions with no
    // category and shows an empty name. Ties in addedAt fall back to subid or rowid.
    q.setSql({mistakes
                  ? QStringLiteral(
                        "SELECT s.subid AS subid, s.subtitle AS subtitle, s.subtype AS subtype,"
                        " coalesce(o.sortName, '') AS sortName, m.rightInARow AS extra"
                        " FROM mistakeBook m JOIN subject s ON s.subid = m.subid"
                        " LEFT JOIN sort o ON o.sortID = s.sortid ORDER BY m.addedAt, m.subid")
                  : QStringLiteral(
                        "SELECT s.subid AS subid, s.subtitle AS subtitle, s.subtype AS subtype,"
                        " coalesce(o.sortName, '') AS sortName, f.addedAt AS extra"
                        " FROM favourite f JOIN subject s ON s.subid = f.subid"
                        " LEFT JOIN sort o ON o.sortID = s.sortid ORDER BY f.addedAt, f.rowid")});
    // This query returns the same columns and no rows, so the loop below runs unchanged without
    // reading tables that do not exist.
    if (!Record::hasTables(c)) // nothing recorded yet: an empty list
        q.setSql({QStringLiteral(
            "SELECT subid, subtitle, subtype, '' AS sortName, 0 AS extra FROM subject WHERE 0")});
    q.Open();
    // r counts the rows actually filled and gives the total shown in lblCount.
    tblQuestions->setRowCount(q.RecordCount());
    int r = 0;
    for (q.First(); !q.Eof(); q.Next(), ++r) {
        // Decodes the stored title and collapses its whitespace onto one line; the tooltip keeps
        // the whole text.
        auto* title =
            new QTableWidgetItem(DecodeStoredText(q.text(QStringLiteral("subtitle"))).simplified());
        title->setData(Qt::UserRole, q.integer(QStringLiteral("subid")));
        title->setToolTip(title->text());
        tblQuestions->setItem(r, 0, title);
        tblQuestions->setItem(r, 1, new QTableWidgetItem(q.text(QStringLiteral("sortName"))));
        // Removes two characters, given by code point, from the bracketed type text so it fits the
        // narrow column.
        auto* type =
            new QTableWidgetItem(QuestionView::bracketTypeText(q.integer(QStringLiteral("subtype")))
                                     .remove(QChar(0x3010))
                                     .remove(QChar(0x3011)));
        type->setTextAlignment(Qt::AlignCenter);
        tblQuestions->setItem(r, 2, type);
        // For the mistakes book, extra is rightInARow: 2 shows as 2/3次 against kRetireAfter. For
        // favourites, extra is addedAt in seconds since the epoch, shown as month and day.
        const QString extra =
            mistakes ? QStringLiteral("%1/%2次")
                           .arg(q.integer(QStringLiteral("extra")))
                           .arg(Record::kRetireAfter)
                     : QDateTime::fromSecsSinceEpoch(q.field(QStringLiteral("extra")).toLongLong())
                           .toString(QStringLiteral("MM-dd"));
        auto* last = new QTableWidgetItem(extra);
        last->setTextAlignment(Qt::AlignCenter);
        tblQuestions->setItem(r, 3, last);
    }
    lblCount->setText(QStringLiteral("共 %1 题").arg(r));
    // An empty list disables both buttons.
    btnPractise->setEnabled(r > 0);
    btnRemove->setEnabled(r > 0);
}

void Tctb::btnPractiseClick() {
    const PracticeSource source = list_ == QuestionList::MistakeBook ? PracticeSource::MistakeBook
                                                                     : PracticeSource::Favourites;
    // The sheet has no parent and learns which list to practise from source. Its class label reads
    // 不限, since neither list is kept per vehicle class.
    Tsxlxst* sheet = createWindow<Tsxlxst>(nullptr, source);
    sheet->lblLic->setText(QStringLiteral("不限"));
    sheet->show();
}

void Tctb::btnRemoveClick() {
    const int row = tblQuestions->currentRow();
    // currentRow is -1 when no row is current.
    if (row < 0) {
        Dialogs::inform(this, QStringLiteral("请先在列表中选中要取消收藏的题目。"));
        return;
    }
    // Unstars the question by its stored subid, then reloads so the row disappears and the count
    // drops by one.
    Record::setFavourite(*sharedConnection(),
                         tblQuestions->item(row, 0)->data(Qt::UserRole).toInt(), false);
    FormShow();
}
