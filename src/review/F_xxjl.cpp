/*
 * Builds the learning-record window. It holds a table of exams and sets handed in, a score chart,
 * accuracy per category with a practise button per row, the chance to pass, and buttons to the
 * mistakes book and favourites showing their sizes. The class and subject combo boxes choose what
 * the chart, accuracy table and estimate cover; classCode and subject turn them into a class code
 * and a subject number. FormShow rebuilds every part from the record. It runs at construction, on
 * each combo change, and when the window becomes active again after losing focus, so work done in
 * other windows shows up.
 */
#include "review/F_xxjl.h"

#include "data/F_ado.h"
#include "exam/Paper.h"
#include "practice/F_sxlxst.h"
#include "record/LearnerRecord.h"
#include "review/F_ctb.h"
#include "view/Artwork.h"
#include "view/Dialogs.h"
#include "view/Guard.h"
#include "view/WindowRegistry.h"
#include "view/WindowStyle.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QValueAxis>

#include <algorithm>

using WindowStyle::button;
using WindowStyle::label;

namespace {
constexpr int kWidth = 1000, kHeight = 680;
// The class groups as the vehicle-class chooser names them, and the plan each one draws by.
const QStringList kGroups = {QStringLiteral("C1、C2、C3、C4"), QStringLiteral("A2、B2"),
                             QStringLiteral("A1、A3、B1"), QStringLiteral("D、E、F")};
const QStringList kCodes = {QStringLiteral("C1"), QStringLiteral("A2"), QStringLiteral("A1"),
                            QStringLiteral("D")};
// The scores the chart shows per subject: the newest ones.
constexpr int kChartPoints = 100;

// Builds the read-only, single-row-selecting tables used by both panels, with no row numbers.
QTableWidget* table(QWidget* parent, const char* name, const QRect& geometry,
                    const QStringList& headers) {
    auto* t = new QTableWidget(0, int(headers.size()), parent);
    t->setObjectName(QLatin1String(name));
    t->setGeometry(geometry);
    t->setHorizontalHeaderLabels(headers);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setAlternatingRowColors(true);
    t->setFrameShape(QFrame::NoFrame);
    WindowStyle::setFont(t, QString(), 14);
    WindowStyle::setFont(t->horizontalHeader(), QString(), 14, true);
    t->verticalHeader()->setDefaultSectionSize(26);
    return t;
}

QTableWidgetItem* cell(const QString& text, Qt::Alignment align = Qt::AlignCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align | Qt::AlignVCenter);
    return item;
}

// 125 seconds gives 2分05秒; seconds are padded to two digits.
QString minutes(int seconds) {
    return QStringLiteral("%1分%2秒").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// 0.834 gives 83%, rounded to the nearest whole percent.
QString percent(double share) {
    return QString::number(qRound(share * 100)) + QLatin1Char('%');
}
} // namespace

Txxjl::Txxjl(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("xxjl"));
    setWindowTitle(QStringLiteral("学习记录"));
    WindowStyle::fixAndCentre(this, kWidth, kHeight);
    Image1 = WindowStyle::background(
        this, "Image1", Artwork::studyBackground(kWidth, kHeight, QStringLiteral("学习记录")));

    label(this, "Label1", QStringLiteral("车型："), 16, 74, 56, 30, 17, true);
    cmbLic = new QComboBox(this);
    cmbLic->setObjectName(QStringLiteral("cmbLic"));
    cmbLic->setGeometry(72, 74, 170, 30);
    cmbLic->addItems(kGroups);
    WindowStyle::setFont(cmbLic, QString(), 16);
    label(this, "Label2", QStringLiteral("科目："), 262, 74, 56, 30, 17, true);
    cmbSubject = new QComboBox(this);
    cmbSubject->setObjectName(QStringLiteral("cmbSubject"));
    cmbSubject->setGeometry(318, 74, 110, 30);
    cmbSubject->addItems({QStringLiteral("科目一"), QStringLiteral("科目四")});
    WindowStyle::setFont(cmbSubject, QString(), 16);
    label(this, "Label3", QStringLiteral("（成绩走势、分类正确率和通过可能按所选车型和科目显示）"),
          440, 74, 548, 30, 15, false, WindowStyle::kNavy);

    // Four panels tile the window: history top left, chart top right, accuracy bottom left, and
    // the estimate bottom right above the buttons.
    QFrame* left = WindowStyle::sunkenPanel(this, "Panel1", QRect(12, 110, 484, 300), Qt::white);
    lblHistory = label(left, "lblHistory", QStringLiteral("考试和练习记录"), 10, 4, 460, 26, 16,
                       true, WindowStyle::kNavy);
    tblHistory =
        table(left, "tblHistory", QRect(4, 32, 476, 264),
              {QStringLiteral("时间"), QStringLiteral("类型"), QStringLiteral("成绩"),
               QStringLiteral("结果"), QStringLiteral("用时"), QStringLiteral("对/错/未答")});
    // The six widths add up to 476, the table's full width.
    const int historyWidths[] = {96, 110, 50, 58, 78, 84};
    for (int i = 0; i < 6; ++i)
        tblHistory->setColumnWidth(i, historyWidths[i]);

    QFrame* right = WindowStyle::sunkenPanel(this, "Panel2", QRect(504, 110, 484, 300), Qt::white);
    chartView = new QChartView(right);
    chartView->setObjectName(QStringLiteral("chartView"));
    chartView->setGeometry(4, 4, 476, 292);
    chartView->setRenderHint(QPainter::Antialiasing);

    QFrame* bottom = WindowStyle::sunkenPanel(this, "Panel3", QRect(12, 418, 484, 252), Qt::white);
    lblAccuracy =
        label(bottom, "lblAccuracy", QStringLiteral("各分类正确率（最近答题，最弱的在前）"), 10, 4,
              460, 26, 16, true, WindowStyle::kNavy);
    tblAccuracy = table(
        bottom, "tblAccuracy", QRect(4, 32, 476, 216),
        {QStringLiteral("分类"), QStringLiteral("正确率"), QStringLiteral("答题数"), QString()});
    const int accuracyWidths[] = {250, 66, 66, 76};
    for (int i = 0; i < 4; ++i)
        tblAccuracy->setColumnWidth(i, accuracyWidths[i]);
    // These rows are taller than the history rows so that the 28-pixel practise buttons fit.
    tblAccuracy->verticalHeader()->setDefaultSectionSize(32);

    QFrame* estimate =
        WindowStyle::sunkenPanel(this, "Panel4", QRect(504, 418, 484, 176), QColor(236, 244, 252));
    lblEstimateTitle = label(estimate, "lblEstimateTitle", QString(), 12, 6, 460, 28, 17, true,
                             WindowStyle::kMaroon);
    lblEstimate = label(estimate, "lblEstimate", QString(), 12, 38, 460, 132, 16);
    lblEstimate->setWordWrap(true);
    lblEstimate->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    btnMistakes = button(this, "btnMistakes", QStringLiteral("错题本"), 504, 606, 120, 44, 16);
    btnFavourites =
        button(this, "btnFavourites", QStringLiteral("我的收藏"), 630, 606, 120, 44, 16);
    btnClear = button(this, "btnClear", QStringLiteral("清除学习记录"), 756, 606, 128, 44, 16);
    btnReturn = button(this, "btnReturn", QStringLiteral("返回"), 890, 606, 98, 44, 16);

    // Either combo change rebuilds the whole window, including the history, which does not depend
    // on the combos.
    onEvent(cmbLic, &QComboBox::currentIndexChanged, this, [this] { FormShow(); });
    onEvent(cmbSubject, &QComboBox::currentIndexChanged, this, [this] { FormShow(); });
    onEvent(btnMistakes, &QPushButton::clicked, this, [this] { btnMistakesClick(); });
    onEvent(btnFavourites, &QPushButton::clicked, this, [this] { btnFavouritesClick(); });
    onEvent(btnClear, &QPushButton::clicked, this, [this] { btnClearClick(); });
    onEvent(btnReturn, &QPushButton::clicked, this, [this] { btnReturnClick(); });
    guarded(this, [this] { FormShow(); });
}

// Losing activation marks the window stale, and the next activation refreshes it once. The figures
// thus catch up with exams and practice done in other windows without reloading on unrelated
// events.
void Txxjl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (!isActiveWindow()) stale_ = true;
    else if (stale_) {
        stale_ = false;
        guarded(this, [this] { FormShow(); });
    }
}

// An index out of range, such as -1 with nothing selected, falls back to C1.
QString Txxjl::classCode() const {
    return kCodes.value(cmbLic->currentIndex(), kCodes[0]);
}
// Index 1 (科目四) gives subject 2, the number Record::Exam uses for it; any other index gives 1.
int Txxjl::subject() const {
    return cmbSubject->currentIndex() == 1 ? 2 : 1;
}

void Txxjl::FormShow() {
    showHistory();
    showChart();
    showAccuracy();
    showEstimate();
    showCounts();
}

void Txxjl::showHistory() {
    // Capped at kHistoryRows, newest first, with both subjects mixed.
    const QVector<Record::Exam> exams = Record::history(*sharedConnection(), kHistoryRows);
    tblHistory->setRowCount(int(exams.size()));
    for (int r = 0; r < exams.size(); ++r) {
        const Record::Exam& e = exams[r];
        const QString subject =
            e.subject == 1 ? QStringLiteral("科目一") : QStringLiteral("科目四");
        const QString kind = e.mockExam() ? subject + QStringLiteral("考试")
                                          : subject + QStringLiteral("第%1套").arg(e.setNo);
        tblHistory->setItem(r, 0, cell(e.at.toString(QStringLiteral("MM-dd HH:mm"))));
        tblHistory->setItem(r, 1, cell(kind));
        tblHistory->setItem(r, 2, cell(QString::number(e.score)));
        QTableWidgetItem* verdict =
            cell(e.passed ? QStringLiteral("合格") : QStringLiteral("不合格"));
        verdict->setForeground(e.passed ? QColor(0, 128, 0) : QColor(200, 0, 0));
        tblHistory->setItem(r, 3, verdict);
        tblHistory->setItem(r, 4, cell(minutes(e.seconds)));
        tblHistory->setItem(
            r, 5, cell(QStringLiteral("%1/%2/%3").arg(e.right).arg(e.wrong).arg(e.unanswered)));
    }
    // The label reads as the latest kHistoryRows whenever the list is full.
    lblHistory->setText(exams.isEmpty() ? QStringLiteral("考试和练习记录（还没有交卷的考试或练习）")
                    : exams.size() == kHistoryRows ? QStringLiteral("考试和练习记录（最近%1次，最新的在前）").arg(kHistoryRows)
                                                   : QStringLiteral("考试和练习记录（最新的在前）"));
}

void Txxjl::showChart() {
    auto* chart = new QChart;
    chart->setTitle(cmbSubject->currentText() + QStringLiteral("成绩走势"));
    chart->setTitleFont(QFont(font().family(), 11, QFont::Bold));
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* scores = new QLineSeries;
    scores->setName(QStringLiteral("成绩"));
    auto* points = new QScatterSeries;
    points->setMarkerSize(7);
    // the newest scores of the chosen subject, oldest first along the time axis
    QVector<Record::Exam> exams;
    // Prepending turns the newest-first history into oldest first. After kChartPoints are taken,
    // older exams are skipped. Only exams among the kHistoryRows newest of both subjects can
    // appear.
    for (const Record::Exam& e : Record::history(*sharedConnection(), kHistoryRows))
        if (e.subject == subject() && exams.size() < kChartPoints) exams.prepend(e);
    // one step per exam along the axis, so that a day of several exams reads as well as a month of
    // them
    const int shown = int(exams.size());
    for (int i = 0; i < shown; ++i) {
        scores->append(i + 1, exams[i].score);
        points->append(i + 1, exams[i].score);
    }
    auto* pass = new QLineSeries;
    pass->setName(QStringLiteral("合格线 %1分").arg(Paper::kPassMark));
    pass->setPen(QPen(QColor(210, 30, 30), 2, Qt::DashLine));
    // At least two steps keep the axis range and the pass line from collapsing: with no exam or
    // one exam the axis still runs from 1 to 2.
    const int steps = std::max(shown, 2);
    pass->append(1, Paper::kPassMark);
    pass->append(steps, Paper::kPassMark);
    chart->addSeries(scores);
    chart->addSeries(points);
    chart->addSeries(pass);
    auto* order = new QValueAxis;
    order->setRange(1, steps);
    order->setLabelFormat(QStringLiteral("%d"));
    order->setTickCount(std::min(steps, 6));
    order->setTitleText(shown ? QStringLiteral("第几次（%1 至 %2）")
                                    .arg(exams.first().at.toString(QStringLiteral("MM-dd")),
                                         exams.last().at.toString(QStringLiteral("MM-dd")))
                              : QStringLiteral("第几次"));
    auto* score = new QValueAxis;
    score->setRange(0, 100);
    score->setTickCount(6);
    score->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(order, Qt::AlignBottom);
    chart->addAxis(score, Qt::AlignLeft);
    // Every series, the pass line included, goes on both axes, so they share one scale.
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(order);
        s->attachAxis(score);
    }
    // The dots repeat the line's points, so their legend entry is hidden.
    chart->legend()->markers(points).first()->setVisible(false);
    if (shown == 0) chart->setTitle(chart->title() + QStringLiteral("（还没有成绩）"));
    // QChartView gives up ownership of the chart it replaces, so the old one is deleted after the
    // swap.
    QChart* old = chartView->chart();
    chartView->setChart(chart);
    delete old;
}

void Txxjl::showAccuracy() {
    // Rows keep the weakest-first order categoryAccuracy returns. The percentage shown is plain
    // right over total, and a category with no answers shows 0%.
    const QVector<Record::Accuracy> all = Record::categoryAccuracy(*sharedConnection(), subject());
    tblAccuracy->setRowCount(int(all.size()));
    for (int r = 0; r < all.size(); ++r) {
        const Record::Accuracy& a = all[r];
        // A category with an empty name shows as 分类 followed by its sortId.
        const QString name = a.name.isEmpty() ? QStringLiteral("分类%1").arg(a.sortId) : a.name;
        tblAccuracy->setItem(r, 0, cell(name, Qt::AlignLeft));
        tblAccuracy->setItem(r, 1, cell(percent(a.total ? double(a.right) / a.total : 0.0)));
        tblAccuracy->setItem(r, 2, cell(QString::number(a.total)));
        // Made without a parent; setCellWidget hands it to the table, and the next fill replaces
        // it.
        QPushButton* practise =
            button(nullptr, "btnPractise", QStringLiteral("练习"), 0, 0, 70, 28, 14);
        practise->setAccessibleName(QStringLiteral("练习") + name);
        // sortId and name are copied into the lambda, so each button keeps its own category.
        const int sortId = a.sortId;
        onEvent(practise, &QPushButton::clicked, this,
                [this, sortId, name] { practiseCategory(sortId, name); });
        tblAccuracy->setCellWidget(r, 3, practise);
    }
    lblAccuracy->setText(
        all.isEmpty()
            ? QStringLiteral("各分类正确率（还没有%1的答题）").arg(cmbSubject->currentText())
            : QStringLiteral("各分类正确率（最近%1次答题，最弱的在前）")
                  .arg(Record::kRecentAnswers));
}

void Txxjl::showEstimate() {
    // The subject alone picks the plan; the class comes from classCode.
    const int plan = subject() == 1 ? Paper::kPlanSubjectOne : Paper::kPlanSubjectFour;
    const PassEstimate::Result r = Record::passChance(*sharedConnection(), classCode(), plan);
    const QString exam = classCode() + cmbSubject->currentText() + QStringLiteral("模拟考试");
    lblEstimateTitle->setText(QStringLiteral("现在参加%1的通过可能").arg(exam));
    // The minimum shown comes from a default Options, which is what passChance receives here.
    if (!r.enoughData) {
        lblEstimate->setText(
            QStringLiteral(
                "答题数据还不够，暂时无法估计。\n目前这套题目的范围内有 %1 次答题，至少需要 %2 次。"
                "多做几次模拟考试或顺序练习后再来看。")
                .arg(r.answers)
                .arg(PassEstimate::Options().minimumAnswers));
        return;
    }
    // For example, 0.72, 0.55 and 0.86 on 600 answers read 约 72%（大致在 55%～86% 之间）, followed by 600
    // as the answer count.
    lblEstimate->setText(QStringLiteral("约 %1（大致在 %2～%3 之间）。\n依据最近的 %4 "
                                        "次答题，按每个分类、每种题型的正确率模拟抽题估算；"
                                        "答题越多，估计越准。")
                             .arg(percent(r.probability), percent(r.low), percent(r.high))
                             .arg(r.answers));
}

void Txxjl::showCounts() {
    // The full sizes of the mistakes book and the favourites, across every class and subject.
    btnMistakes->setText(
        QStringLiteral("错题本（%1）").arg(Record::mistakes(*sharedConnection()).size()));
    btnFavourites->setText(
        QStringLiteral("我的收藏（%1）").arg(Record::favourites(*sharedConnection()).size()));
}

void Txxjl::practiseCategory(int sortId, const QString& name) {
    // The category goes into the shared PracticeSortId and PracticeSortName before the sheet is
    // created; the sheet's class label takes the chosen group's text.
    PracticeSortId = sortId;
    PracticeSortName = name;
    Tsxlxst* sheet = createWindow<Tsxlxst>();
    sheet->lblLic->setText(cmbLic->currentText());
    sheet->show();
}

void Txxjl::btnMistakesClick() {
    createWindow<Tctb>(nullptr, QuestionList::MistakeBook)->show();
}
void Txxjl::btnFavouritesClick() {
    createWindow<Tctb>(nullptr, QuestionList::Favourites)->show();
}

void Txxjl::btnClearClick() {
    if (!Dialogs::ask(this, QStringLiteral("确实要清除全部学习记录吗？考试和练习记录、答题记录和错"
                                           "题本都将清空，收藏的题目保留。")))
        return;
    // The favourites survive the clear; FormShow then redraws every part from the emptied record
    // before the notice appears.
    Record::clear(*sharedConnection());
    FormShow();
    Dialogs::inform(this, QStringLiteral("学习记录已清除。"));
}
