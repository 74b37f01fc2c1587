// The category chooser shared by sequential practice (Tsxlx) and the browser (Tlltk):
// the listed categories and their counts, refilling, the positional mapping and empty lists.
#include "TestBank.h"

#include "browse/F_lltk.h"
#include "browse/F_lltkst.h"
#include "practice/F_sxlx.h"
#include "practice/F_sxlxst.h"
#include "view/AnimationView.h"
#include "view/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {
// Questions of every class and subject are counted; the plan decides what is listed.
std::unique_ptr<TestBank> makeBank() {
    // Plans for C1 are added out of sortID order (3, 2, 1, 4), so a list in sortID order shows the
    // chooser sorts them.
    auto bank = std::make_unique<TestBank>();
    bank->addSort(1, QStringLiteral("法规"));
    bank->addSort(2, QStringLiteral("信号"));
    bank->addSort(3, QStringLiteral("安全"));
    bank->addSort(4, QStringLiteral("空分类"));
    bank->addSort(11, QStringLiteral("案例"));
    bank->addSort(12, QStringLiteral("常识"));
    // A plan row whose three counts are all zero.
    bank->addPlan(QStringLiteral("C1"), 1, 3, 0, 0, 0); // all zero: not listed
    bank->addPlan(QStringLiteral("C1"), 1, 2, 3, 0, 0);
    bank->addPlan(QStringLiteral("C1"), 1, 1, 5, 5, 0);
    bank->addPlan(QStringLiteral("C1"), 1, 4, 1, 0, 0); // listed, but the bank holds none
    bank->addPlan(QStringLiteral("A2"), 1, 2, 1, 1, 0);
    bank->addPlan(QStringLiteral("C1"), 3, 12, 1, 0, 0);
    // The only plan rows under exam type 3, the subject shown as subject four, are sorts 11 and
    // 12.
    bank->addPlan(QStringLiteral("C1"), 3, 11, 1, 1, 1);
    // q is reused, so type 1 and later examType 2 carry over to every later batch of questions.
    TestQuestion q;
    q.sort = 1;
    bank->addQuestions(100, 3, q);
    q.sort = 2;
    q.type = 1;
    bank->addQuestions(200, 2, q);
    q.sort = 3;
    bank->addQuestions(300, 4, q);
    q.sort = 11;
    // Sort 11 questions have exam type 2 yet still count 5 under the subject-four plan.
    q.examType = 2;
    bank->addQuestions(1100, 5, q);
    q.sort = 12;
    bank->addQuestions(1200, 1, q);
    return bank;
}

void choose(CategoryChooser& chooser, int classIndex, int examType) {
    // Choosing the last item first lets a refill be seen moving the chosen item back to position
    // 0.
    chooser.setRgpItemIndex(int(chooser.rgpItems().size()) - 1); // refilling must move back to 0
    chooser.combLic->setCurrentIndex(classIndex);
    // Exam type 3 clicks the subject-four button; any other value clicks the subject-one button.
    if (examType == 3) chooser.rdbKm3->click();
    else chooser.rdbKm1->click();
}
} // namespace

class ChooserTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AnimationView::setRenderingEnabled(false); }
    void cleanup() { closeAllWindows(); }
    void opensOnFirstClassAndSubjectOne();
    void listsPlannedCategoriesWithCounts_data();
    void listsPlannedCategoriesWithCounts();
    void openButtonTakesTheCategoryAtThatPosition_data();
    void openButtonTakesTheCategoryAtThatPosition();
    void nothingOpensWithoutQuestions_data();
    void nothingOpensWithoutQuestions();
    void returnClosesTheChooser();
    void clickingTheChosenSubjectKeepsTheList();
};

void ChooserTest::opensOnFirstClassAndSubjectOne() {
    auto bank = makeBank();
    Tsxlx* chooser = createWindow<Tsxlx>();
    QCOMPARE(chooser->combLic->currentIndex(), 0);
    QCOMPARE(chooser->ChosenExamType, 1);
    QVERIFY(chooser->rdbKm1->isChecked());
    QVERIFY(!chooser->rdbKm3->isChecked());
    QCOMPARE(chooser->rgpItemIndex(), 0);
    QCOMPARE(chooser->windowTitle(), QStringLiteral("禾岚学途驾驶员理论模拟考试系统顺序练习"));
    QCOMPARE(chooser->btnBrow->text(), QStringLiteral("顺序练习"));
    QVERIFY(!(chooser->windowFlags() & Qt::WindowStaysOnTopHint));
    // The practice chooser opens at 1000 by 680 and is not kept on top; the browser below is.
    QCOMPARE(chooser->size(), QSize(1000, 680));

    Tlltk* browser = createWindow<Tlltk>();
    QCOMPARE(browser->windowTitle(), QStringLiteral("禾岚学途驾校理论考试系统--试题浏览"));
    QCOMPARE(browser->btnBrow->text(), QStringLiteral("浏览题库"));
    QVERIFY(browser->windowFlags() & Qt::WindowStaysOnTopHint);
}

void ChooserTest::listsPlannedCategoriesWithCounts_data() {
    QTest::addColumn<int>("classIndex");
    QTest::addColumn<int>("examType");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("C1 subject one: zero plan left out, empty category counted 0")
        << 0 << 1
        << QStringList{QStringLiteral("法规 (3 题)"), QStringLiteral("信号 (2 题)"), QStringLiteral("空分类 (0 题)")};
    // Class index 1 is A2, whose only subject-one plan is sort 2.
    QTest::newRow("A2 subject one") << 1 << 1 << QStringList{QStringLiteral("信号 (2 题)")};
    QTest::newRow("C1 subject four, in sortID order")
        << 0 << 3 << QStringList{QStringLiteral("案例 (5 题)"), QStringLiteral("常识 (1 题)")};
    // Class index 3 has no plan row at all, so the list is empty.
    QTest::newRow("D has no plan") << 3 << 1 << QStringList{};
}

void ChooserTest::listsPlannedCategoriesWithCounts() {
    QFETCH(int, classIndex);
    QFETCH(int, examType);
    QFETCH(QStringList, items);
    auto bank = makeBank();
    // both choosers list the same categories with the same counts
    CategoryChooser* choosers[] = {createWindow<Tsxlx>(), createWindow<Tlltk>()};
    for (CategoryChooser* chooser : choosers) {
        // leave the start state first, so every row refills at least once
        chooser->combLic->setCurrentIndex(2);
        choose(*chooser, classIndex, examType);
        QCOMPARE(chooser->ChosenExamType, examType);
        QCOMPARE(chooser->rdbKm3->isChecked(), examType == 3);
        QCOMPARE(chooser->rgpItems(), items);
        // An empty list leaves no item chosen, shown as -1.
        QCOMPARE(chooser->rgpItemIndex(), items.isEmpty() ? -1 : 0);
    }
}

void ChooserTest::openButtonTakesTheCategoryAtThatPosition_data() {
    QTest::addColumn<bool>("browser");
    QTest::addColumn<int>("examType");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("sortId");
    QTest::addColumn<QString>("sortName");
    QTest::newRow("practice, first item") << false << 1 << 0 << 1 << QStringLiteral("法规");
    QTest::newRow("practice, second item") << false << 1 << 1 << 2 << QStringLiteral("信号");
    // The second item under subject four is 常识, sort 12, because 11 sorts first.
    QTest::newRow("practice, subject four") << false << 3 << 1 << 12 << QStringLiteral("常识");
    QTest::newRow("browser, first item") << true << 1 << 0 << 1 << QStringLiteral("法规");
    QTest::newRow("browser, subject four") << true << 3 << 0 << 11 << QStringLiteral("案例");
}

void ChooserTest::openButtonTakesTheCategoryAtThatPosition() {
    QFETCH(bool, browser);
    QFETCH(int, examType);
    QFETCH(int, item);
    QFETCH(int, sortId);
    QFETCH(QString, sortName);
    auto bank = makeBank();
    MessageRecorder messages;
    // Both are set to -1 first, so matching values afterwards prove the click wrote them.
    PracticeSortId = BrowseSortId = -1;
    CategoryChooser* chooser = browser ? static_cast<CategoryChooser*>(createWindow<Tlltk>())
                                       : static_cast<CategoryChooser*>(createWindow<Tsxlx>());
    chooser->show();
    choose(*chooser, 0, examType);
    chooser->setRgpItemIndex(item);
    chooser->btnBrow->click();
    QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.last()));
    // The chooser hides once its sheet or browser has opened.
    QVERIFY(!chooser->isVisible());
    if (browser) {
        QCOMPARE(BrowseSortId, sortId);
        QCOMPARE(BrowseSortName, sortName);
        QVERIFY(newest<Tlltkst>());
        // Class index 0 shows as the four classes C1 to C4 in the opened window.
        QCOMPARE(newest<Tlltkst>()->lblLic->text(), QStringLiteral("C1、C2、C3、C4"));
        // The browser's sort label only has to start with the name; the practice sheet's label
        // must equal it.
        QVERIFY(newest<Tlltkst>()->lblSort->text().startsWith(sortName));
    } else {
        QCOMPARE(PracticeSortId, sortId);
        QCOMPARE(PracticeSortName, sortName);
        QVERIFY(newest<Tsxlxst>());
        QCOMPARE(newest<Tsxlxst>()->lblLic->text(), QStringLiteral("C1、C2、C3、C4"));
        QCOMPARE(newest<Tsxlxst>()->lblSort->text(), sortName);
        QVERIFY(newest<Tsxlxst>()->isVisible());
    }
}

void ChooserTest::nothingOpensWithoutQuestions_data() {
    QTest::addColumn<bool>("browser");
    QTest::addColumn<int>("classIndex");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("message");
    const QString noList = QStringLiteral("该车型和科目下没有可选的试题分类。");
    const QString noQuestions = QStringLiteral("该分类下没有试题。");
    // Class index 3 has an empty list, so opening gives the no-list message.
    QTest::newRow("practice, empty list") << false << 3 << 0 << noList;
    QTest::newRow("browser, empty list") << true << 3 << 0 << noList;
    // Item 2 of C1 subject one is 空分类, planned but holding no questions.
    QTest::newRow("practice, category without questions") << false << 0 << 2 << noQuestions;
    QTest::newRow("browser, category without questions") << true << 0 << 2 << noQuestions;
}

void ChooserTest::nothingOpensWithoutQuestions() {
    QFETCH(bool, browser);
    QFETCH(int, classIndex);
    QFETCH(int, item);
    QFETCH(QString, message);
    auto bank = makeBank();
    MessageRecorder messages;
    CategoryChooser* chooser = browser ? static_cast<CategoryChooser*>(createWindow<Tlltk>())
                                       : static_cast<CategoryChooser*>(createWindow<Tsxlx>());
    chooser->show();
    chooser->combLic->setCurrentIndex(classIndex);
    chooser->setRgpItemIndex(item);
    chooser->btnBrow->click();
    // Exactly one message, the chooser stays open and neither window was created.
    QCOMPARE(messages.texts, QStringList{message});
    QVERIFY(chooser->isVisible());
    QVERIFY(!newest<Tsxlxst>());
    QVERIFY(!newest<Tlltkst>());
}

void ChooserTest::returnClosesTheChooser() {
    auto bank = makeBank();
    QPointer<Tsxlx> chooser = createWindow<Tsxlx>();
    chooser->show();
    chooser->btnReturn->click();
    // Delivers pending deferred deletes, so the QPointer reads null only if closing deleted the
    // chooser.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!chooser);
}

void ChooserTest::clickingTheChosenSubjectKeepsTheList() {
    auto bank = makeBank();
    Tsxlx* chooser = createWindow<Tsxlx>();
    chooser->show();
    chooser->setRgpItemIndex(1);
    // Subject one is already chosen at start, so this click must not refill.
    chooser->rdbKm1->click(); // already chosen: no refill, the category stays chosen
    QCOMPARE(chooser->rgpItemIndex(), 1);
    chooser->setRgpItemIndex(1);
    chooser->rdbKm3->click(); // a change refills and starts at the first category
    QCOMPARE(chooser->rgpItemIndex(), 0);
    // The subject-four list starts with 案例, sort 11.
    QCOMPARE(chooser->rgpItems().first(), QStringLiteral("案例 (5 题)"));
    chooser->setRgpItemIndex(1);
    // A second click on the subject now chosen must leave item 1 chosen as well.
    chooser->rdbKm3->click();
    QCOMPARE(chooser->rgpItemIndex(), 1);
    QCOMPARE(chooser->ChosenExamType, 3);
}

QTEST_MAIN(ChooserTest)
#include "test_chooser.moc"
