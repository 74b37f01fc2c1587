// The learner's record as a learner meets it: two mock exams and a practice set handed in on
// the exam sheet, then the record window with the history newest first, the chart, the weakest
// category first and its practice, the pass estimate, the mistakes book and the favourites;
// clearing after a confirmation; the link of the main menu.
#include "../exam/ExamFixture.h"

#include "app/F_main.h"
#include "data/AppError.h"
#include "exam/F_ksqr.h"
#include "exam/F_mnks.h"
#include "exam/F_xxts.h"
#include "practice/F_sxlxst.h"
#include "record/LearnerRecord.h"
#include "review/F_ctb.h"
#include "review/F_xxjl.h"
#include "view/FavouriteStar.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace ExamFixture;

namespace {
const QString kStrong = QStringLiteral("道路交通安全法律、法规和规章");
const QString kWeak = QStringLiteral("道路交通信号及其含义");

// A screenshot for looking at, when SHOT_DIR names a folder.
void shoot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("SHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Questions 1 … 50 of category 1 and 51 … 100 of category 2, all with key A, in practice set 1;
// the C1 plan draws 50 single choices from each.
void fillBank(TestBank& bank) {
    bank.addSort(1, kStrong);
    bank.addSort(2, kWeak);
    bank.addPlan(QStringLiteral("C1"), 1, 1, 0, 50, 0);
    bank.addPlan(QStringLiteral("C1"), 1, 2, 0, 50, 0);
    loadPaper(bank, 100, [](int i, TestQuestion& q) { q.sort = i <= 50 ? 1 : 2; });
}

// Hands in a paper of set 1 on a sheet of `tag`, answering on the sheet: `right[k]` questions
// of category k+1 right and `wrong[k]` wrong, from the first of the category on.
void takePaper(TestBank& bank, int tag, int setNo, const int right[2], const int wrong[2]) {
    Query s(&bank.module().UniConn), n(&bank.module().UniConn);
    Paper::emptyPaper(n);
    QCOMPARE(Paper::startSetPaper(s, n, 1, 100), 100);
    Tmnks* sheet = createWindow<Tmnks>();
    sheet->LB_cx->setText(QStringLiteral("C1"));
    sheet->Tag = tag;
    sheet->SetNo = setNo;
    sheet->show();
    for (int k = 0; k < 2; ++k)
        for (int i = 1; i <= right[k] + wrong[k]; ++i) {
            const int no = k * 50 + i;
            SheetState.CurrentNo = no;
            sheet->ShowQuestion(no);
            if (i <= right[k])
                sheet->btnOptAClick();
            else
                sheet->btnOptBClick();
        }
    sheet->btEndClick();
    newest<Tksqr>()->Button1Click();
    QVERIFY(newest<Txxts>());
    newest<Txxts>()->Button1Click();
    settle();
}
} // namespace

class RecordWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { closeAll(); }
    void examsAndASetShowUpInTheRecord();
    void clearingAsksFirst_data();
    void clearingAsksFirst();
    void favouritesAreStarredAndPractised();
    void aBankWithoutTheRecordReadsEmpty();
    void practiceSetsHaveTheStar_data();
    void practiceSetsHaveTheStar();
    void theMainMenuLinkOpensTheRecord();
};

void RecordWindowsTest::examsAndASetShowUpInTheRecord() {
    TestBank bank;
    MessageRecorder rec;
    fillBank(bank);
    const int first[2] = {45, 30}, firstWrong[2] = {3, 15};
    takePaper(bank, 3, 0, first, firstWrong);
    const QString estimateAfterOne = createWindow<Txxjl>()->lblEstimate->text();
    newest<Txxjl>()->close();
    const int second[2] = {48, 40}, secondWrong[2] = {2, 10};
    takePaper(bank, 3, 0, second, secondWrong);
    const int set[2] = {20, 10}, setWrong[2] = {0, 5};
    takePaper(bank, 1, 2, set, setWrong);

    Txxjl* record = createWindow<Txxjl>();
    record->show();
    QVERIFY(QTest::qWaitForWindowExposed(record));
    shoot(record, QStringLiteral("record"));
    // the history, newest first
    QCOMPARE(record->tblHistory->rowCount(), 3);
    QCOMPARE(record->tblHistory->item(0, 1)->text(), QStringLiteral("科目一第2套"));
    QCOMPARE(record->tblHistory->item(0, 2)->text(), QStringLiteral("30"));
    QCOMPARE(record->tblHistory->item(1, 1)->text(), QStringLiteral("科目一考试"));
    QCOMPARE(record->tblHistory->item(1, 2)->text(), QStringLiteral("88"));
    QCOMPARE(record->tblHistory->item(1, 5)->text(), QStringLiteral("88/12/0"));
    QCOMPARE(record->tblHistory->item(2, 2)->text(), QStringLiteral("75"));
    QCOMPARE(record->tblHistory->item(2, 3)->text(), QStringLiteral("不合格"));
    // the chart: the three scores of subject one and the pass line
    const QList<QAbstractSeries*> series = record->chartView->chart()->series();
    QCOMPARE(static_cast<QLineSeries*>(series[0])->count(), 3);
    QCOMPARE(static_cast<QLineSeries*>(series[2])->at(0).y(), 90.0);
    // the weakest category first, practised from its button
    QCOMPARE(record->tblAccuracy->rowCount(), 2);
    QCOMPARE(record->tblAccuracy->item(0, 0)->text(), kWeak);
    QCOMPARE(record->tblAccuracy->item(1, 0)->text(), kStrong);
    // the estimate rests on more answers now and says so
    QVERIFY2(estimateAfterOne.contains(QStringLiteral("约")), qPrintable(estimateAfterOne));
    QVERIFY(record->lblEstimate->text().contains(QStringLiteral("约")));
    QVERIFY(record->lblEstimate->text() != estimateAfterOne);
    // the wrong answers in the mistakes book: 46-50 of category 1 (46-48 right once since),
    // and 61-65 and 81-100 of category 2
    QCOMPARE(record->btnMistakes->text(), QStringLiteral("错题本（30）"));
    qobject_cast<QPushButton*>(record->tblAccuracy->cellWidget(0, 3))->click();
    Tsxlxst* practice = newest<Tsxlxst>();
    QVERIFY(practice);
    QCOMPARE(practice->lblSort->text(), kWeak);
    QCOMPARE(practice->lbl1->text(), QStringLiteral("共【 50 】题"));
    practice->close();

    record->btnMistakesClick();
    Tctb* book = newest<Tctb>();
    QVERIFY(book);
    book->show();
    QVERIFY(QTest::qWaitForWindowExposed(book));
    shoot(book, QStringLiteral("mistakes"));
    QCOMPARE(book->tblQuestions->rowCount(), 30);
    QCOMPARE(book->lblCount->text(), QStringLiteral("共 30 题"));
    QCOMPARE(book->tblQuestions->item(0, 0)->data(Qt::UserRole).toInt(),
             46); // wrong in the first exam,
    QCOMPARE(book->tblQuestions->item(0, 3)->text(),
             QStringLiteral("1/3次")); // right in the second
    book->btnPractiseClick();
    practice = newest<Tsxlxst>();
    QCOMPARE(practice->source(), PracticeSource::MistakeBook);
    QCOMPARE(practice->lbl1->text(), QStringLiteral("共【 30 】题"));
    shoot(practice, QStringLiteral("mistakes-practice"));
}

void RecordWindowsTest::clearingAsksFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("confirmed") << true;
    QTest::newRow("declined") << false;
}

void RecordWindowsTest::clearingAsksFirst() {
    QFETCH(bool, yes);
    TestBank bank;
    MessageRecorder rec(yes);
    fillBank(bank);
    const int right[2] = {40, 40}, wrong[2] = {5, 5};
    takePaper(bank, 3, 0, right, wrong);
    Record::setFavourite(bank.module().UniConn, 7, true);
    Txxjl* record = createWindow<Txxjl>();
    record->btnClearClick();
    QVERIFY(rec.texts.first().startsWith(QStringLiteral("确实要清除全部学习记录吗？")));
    QCOMPARE(record->tblHistory->rowCount(), yes ? 0 : 1);
    QCOMPARE(record->tblAccuracy->rowCount(), yes ? 0 : 2);
    QCOMPARE(record->btnMistakes->text(),
             yes ? QStringLiteral("错题本（0）") : QStringLiteral("错题本（10）"));
    QCOMPARE(record->btnFavourites->text(), QStringLiteral("我的收藏（1）")); // kept either way
    QCOMPARE(record->lblEstimate->text().startsWith(QStringLiteral("答题数据还不够")), yes);
}

void RecordWindowsTest::favouritesAreStarredAndPractised() {
    TestBank bank;
    MessageRecorder rec;
    fillBank(bank);
    PracticeSortId = 2;
    PracticeSortName = kWeak;
    Tsxlxst* sheet = createWindow<Tsxlxst>();
    sheet->show();
    sheet->btnNextClick(); // question 52
    QCOMPARE(sheet->btnFavourite->text(), QStringLiteral("☆ 收藏"));
    sheet->btnFavourite->click();
    QCOMPARE(sheet->btnFavourite->text(), QStringLiteral("★ 已收藏"));
    QCOMPARE(Record::favourites(bank.module().UniConn), QVector<int>{52});
    shoot(sheet, QStringLiteral("practice-star"));
    sheet->btnPriorClick();
    QCOMPARE(sheet->btnFavourite->text(), QStringLiteral("☆ 收藏"));
    sheet->close();

    Tctb* list = createWindow<Tctb>(nullptr, QuestionList::Favourites);
    list->show();
    QCOMPARE(list->tblQuestions->rowCount(), 1);
    QCOMPARE(list->tblQuestions->item(0, 1)->text(), kWeak);
    shoot(list, QStringLiteral("favourites"));
    list->btnPractiseClick();
    Tsxlxst* practice = newest<Tsxlxst>();
    QCOMPARE(practice->source(), PracticeSource::Favourites);
    QCOMPARE(practice->lbl1->text(), QStringLiteral("共【 1 】题"));
    QCOMPARE(practice->btnFavourite->text(), QStringLiteral("★ 已收藏"));
    practice->close();
    list->tblQuestions->selectRow(0);
    list->btnRemoveClick();
    QCOMPARE(list->tblQuestions->rowCount(), 0);
    QVERIFY(Record::favourites(bank.module().UniConn).isEmpty());
}

// Reading the record never creates its tables: a bank without them shows an empty record, on
// a read-only bank too, where the star shows but cannot change and a write fails.
void RecordWindowsTest::aBankWithoutTheRecordReadsEmpty() {
    TestBank bank;
    MessageRecorder rec;
    fillBank(bank);
    Connection& conn = bank.module().UniConn;
    for (const bool readOnly : {false, true}) {
        if (readOnly) conn.open(bank.dbPath(), Connection::Access::ReadOnly);
        Txxjl* record = createWindow<Txxjl>();
        record->show();
        QCOMPARE(record->tblHistory->rowCount(), 0);
        QCOMPARE(record->tblAccuracy->rowCount(), 0);
        QCOMPARE(record->btnMistakes->text(), QStringLiteral("错题本（0）"));
        QCOMPARE(record->btnFavourites->text(), QStringLiteral("我的收藏（0）"));
        QVERIFY(record->lblEstimate->text().startsWith(QStringLiteral("答题数据还不够")));
        for (const QuestionList list : {QuestionList::MistakeBook, QuestionList::Favourites}) {
            Tctb* book = createWindow<Tctb>(nullptr, list);
            book->show();
            QCOMPARE(book->tblQuestions->rowCount(), 0);
        }
        FavouriteStar star(nullptr, 0, 0, 130, 38);
        star.showFor(52);
        QCOMPARE(star.text(), QStringLiteral("☆ 收藏"));
        QCOMPARE(star.isEnabled(), !readOnly);
        QVERIFY2(rec.texts.isEmpty(), qPrintable(rec.last()));
        QVERIFY(!Record::hasTables(conn));
        closeAll();
    }
    QVERIFY_THROWS_EXCEPTION(DbError, Record::setFavourite(conn, 52, true));
    QVERIFY(!Record::hasTables(conn));
}

void RecordWindowsTest::practiceSetsHaveTheStar_data() {
    QTest::addColumn<int>("tag");
    QTest::newRow("practice set") << 1;
    QTest::newRow("mock exam") << 3;
}

// A practice set on the exam sheet stars its questions; a mock exam looks like the exam terminal.
void RecordWindowsTest::practiceSetsHaveTheStar() {
    QFETCH(int, tag);
    TestBank bank;
    MessageRecorder rec;
    fillBank(bank);
    Query s(&bank.module().UniConn), n(&bank.module().UniConn);
    Paper::emptyPaper(n);
    QCOMPARE(Paper::startSetPaper(s, n, 1, 100), 100);
    Tmnks* sheet = createWindow<Tmnks>();
    sheet->LB_cx->setText(QStringLiteral("C1"));
    sheet->Tag = tag;
    sheet->SetNo = 1;
    sheet->show();
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    if (tag > 2) {
        QVERIFY(!sheet->btnFavourite);
        QVERIFY(sheet->findChildren<FavouriteStar*>().isEmpty());
        return;
    }
    FavouriteStar* star = sheet->btnFavourite;
    QVERIFY(star && star->isVisible());
    shoot(sheet, QStringLiteral("set-star"));
    // over none of the sheet's own controls
    const QRect place(star->mapTo(sheet, QPoint(0, 0)), star->size());
    for (QWidget* w : sheet->findChildren<QWidget*>()) {
        if (w == star || !w->isVisible() || w->isAncestorOf(star) ||
            w->parentWidget() == sheet->WebBrowser1)
            continue;
        const QRect other(w->mapTo(sheet, QPoint(0, 0)), w->size());
        QVERIFY2(!other.intersects(place), qPrintable(w->objectName()));
    }
    const int second =
        bank.value(QStringLiteral("SELECT subid AS v FROM notes WHERE noteId = 2")).toInt();
    sheet->btnNextClick();
    QCOMPARE(star->text(), QStringLiteral("☆ 收藏"));
    star->click();
    QCOMPARE(star->text(), QStringLiteral("★ 已收藏"));
    QCOMPARE(Record::favourites(bank.module().UniConn), QVector<int>{second});
    sheet->btnNextClick();
    QCOMPARE(star->text(), QStringLiteral("☆ 收藏"));
    sheet->StringGrid1Click(2, 1); // back to question 2 on the grid
    QCOMPARE(star->text(), QStringLiteral("★ 已收藏"));
    QVERIFY(rec.texts.isEmpty());
}

void RecordWindowsTest::theMainMenuLinkOpensTheRecord() {
    TestBank bank;
    MessageRecorder rec;
    fillBank(bank);
    Tmain* menu = createWindow<Tmain>();
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    shoot(menu, QStringLiteral("main-menu"));
    // beside the eight buttons, not over them
    for (QPushButton* b : {menu->imageLearn, menu->imageExam, menu->imageBrow1, menu->imageBrow3,
                           menu->imageRecord, menu->imageUpdate, menu->imageQuit, menu->Image11})
        QVERIFY(!b->geometry().intersects(menu->lnkRecord->geometry()));
    QVERIFY(menu->lnkRecord->isVisible());
    menu->lnkRecord->click();
    QVERIFY(newest<Txxjl>());
    newest<Txxjl>()->close();
    settle();
    QVERIFY(!newest<Txxjl>());
    menu->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(menu));
    QTest::keyClick(menu->windowHandle(), Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(newest<Txxjl>()); // a button's shortcut clicks it after a short animation
}

QTEST_MAIN(RecordWindowsTest)
#include "test_recordwindows.moc"
