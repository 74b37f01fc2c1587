// The question browser: type filters and counts, navigation, automatic paging driven by calling
// the timer handler, "停止", the number boxes, leaving, and a category without questions.
#include "TestBank.h"

#include "browse/F_lltk.h"
#include "browse/F_lltkst.h"
#include "view/AnimationView.h"
#include "view/F_fdck.h"
#include "view/PictureBox.h"
#include "view/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
// Category 1: three true/false and two single-choice questions. Category 2: multiple choice
// only. Category 3: none.
std::unique_ptr<TestBank> makeBank() {
    auto bank = std::make_unique<TestBank>();
    bank->addSort(1, QStringLiteral("法规"));
    bank->addSort(2, QStringLiteral("多选"));
    bank->addSort(3, QStringLiteral("空分类"));
    TestQuestion q;
    q.sort = 1;
    q.type = 1;
    q.title = QStringLiteral("判断");
    // addQuestions appends each id to the title, giving true/false questions 判断1..判断3 with ids
    // 1..3. The single-choice questions 单选4 and 单选5 get ids 4 and 5.
    bank->addQuestions(1, 3, q);
    q.type = 2;
    q.title = QStringLiteral("单选");
    q.answer = QStringLiteral("C");
    bank->addQuestions(4, 2, q);
    // The title is not reset, so category 2 holds 单选10 and 单选11, of type 3 with answer AB.
    q.sort = 2;
    q.type = 3;
    q.answer = QStringLiteral("AB");
    bank->addQuestions(10, 2, q);
    return bank;
}

Tlltkst* openBrowser(int sortId) {
    // The globals are set before the window is built. The name is always "法规", so even category 3
    // shows as "法规(0)".
    BrowseSortId = sortId;
    BrowseSortName = QStringLiteral("法规");
    Tlltkst* browser = createWindow<Tlltkst>();
    browser->show();
    return browser;
}

// Calls the timer handler directly, so no time passes. In the paging rows each call counts as one
// second of the seconds box.
void tick(Tlltkst* browser, int times) {
    for (int i = 0; i < times; ++i) browser->Timer1Timer();
}

} // namespace

class BrowserTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AnimationView::setRenderingEnabled(false); }
    void cleanup() { closeAllWindows(); }
    void opensOnTheWholeCategory();
    void listsComeInStorageOrder();
    void typeButtonsFollowTheCategory_data();
    void typeButtonsFollowTheCategory();
    void typeFiltersReplaceTheList_data();
    void typeFiltersReplaceTheList();
    void automaticPagingTurnsAfterTheSeconds_data();
    void automaticPagingTurnsAfterTheSeconds();
    void stopEndsPagingAndAutoRestartsTheCount();
    void emptyBoxesMoveNothing();
    void categoryWithoutQuestionsDoesNotFail();
    void leavingSwitchesTheTimerOff();
    void longTextsAreNotCut();
};

void BrowserTest::listsComeInStorageOrder() {
    // the drawing index on (sortid, subtype, errorTimes) must not reorder the lists
    auto bank = makeBank();
    // errorTimes falls as subid rises: id 2 gets 98, id 4 gets 96 and id 5 gets 95. Moving ids 2,
    // 4 and 5 into category 3 with subtypes 2, 1 and 2 means an order taken from the (sortid,
    // subtype, errorTimes) index would give 4, 5, 2. Storage order gives 2, 4, 5.
    bank->exec(QStringLiteral("UPDATE subject SET errorTimes = 100 - subid"));
    bank->exec(QStringLiteral("UPDATE subject SET sortid = 3, subtype = 2 WHERE subid = 2"));
    bank->exec(QStringLiteral("UPDATE subject SET sortid = 3, subtype = 1 WHERE subid = 4"));
    bank->exec(QStringLiteral("UPDATE subject SET sortid = 3, subtype = 2 WHERE subid = 5"));
    Tlltkst* browser = openBrowser(3);
    QList<int> order;
    // The comma expression reads subid first, then advances i and clicks Next, so each pass
    // records the question shown before the click.
    for (int i = 0; i < 3; ++i, browser->btnNext->click()) order << browser->q_subject.integer("subid");
    QCOMPARE(order, (QList<int>{2, 4, 5}));
    // Filtering on 选择题 (subtype 2) leaves ids 2 and 5, still in storage order.
    browser->rbnXzt->click();
    order.clear();
    for (int i = 0; i < 2; ++i, browser->btnNext->click()) order << browser->q_subject.integer("subid");
    QCOMPARE(order, (QList<int>{2, 5}));
}

void BrowserTest::opensOnTheWholeCategory() {
    auto bank = makeBank();
    Tlltkst* browser = openBrowser(1);
    QCOMPARE(browser->size(), QSize(1004, 688));
    QCOMPARE(browser->pic->size(), QSize(379, 248));
    // lbl1 counts the questions in the current list, and lblSort counts the whole category. Both
    // show 5 here because no filter is chosen.
    QCOMPARE(browser->lbl1->text(), QStringLiteral("共【5】题"));
    QCOMPARE(browser->lblSort->text(), QStringLiteral("法规(5)"));
    QCOMPARE(browser->lbl2->text(), QStringLiteral("第【1】题"));
    QCOMPARE(browser->Edit2->text(), QStringLiteral("1"));
    QCOMPARE(browser->lblTitle->text(), QStringLiteral("1、判断1"));
    QCOMPARE(browser->lblOpta->text(), QStringLiteral("正确√"));
    QCOMPARE(browser->lblInfo->text(), QStringLiteral("难点分析：\n   解释"));
    QCOMPARE(browser->txtS->text(), QStringLiteral("20"));
    // The timer runs from the moment the browser opens, but paging is off: Auto is enabled and
    // Stop is not.
    QVERIFY(browser->Timer1->isActive());
    QVERIFY(browser->btnAuto->isEnabled() && browser->txtS->isEnabled());
    QVERIFY(!browser->btnStop->isEnabled());
    for (QRadioButton* r : {browser->rbnXzt, browser->rbnPdt, browser->rbnDxt}) QVERIFY(!r->isChecked());
    // End goes to question 5. At the last question Next and End are disabled, while First and
    // Prior stay enabled.
    browser->btnEnd->click();
    QCOMPARE(browser->lblTitle->text(), QStringLiteral("5、单选5"));
    QCOMPARE(browser->lblOptc->text(), QStringLiteral("C、选项C√"));
    QVERIFY(!browser->btnNext->isEnabled() && !browser->btnEnd->isEnabled());
    QVERIFY(browser->btnFirst->isEnabled() && browser->btnPrior->isEnabled());
    // A click on the picture records the current subid in EnlargeSubId and opens a Tllfdck.
    browser->picClick();
    QCOMPARE(EnlargeSubId, 5);
    QVERIFY(newest<Tllfdck>());
}

void BrowserTest::typeButtonsFollowTheCategory_data() {
    QTest::addColumn<int>("sortId");
    // The string holds one digit per button, in the order rbnXzt, rbnPdt, rbnDxt. Category 1 has
    // subtypes 1 and 2 only, which gives "110".
    QTest::addColumn<QString>("enabled"); // 选择题, 判断题, 多选题
    QTest::newRow("no multiple choice") << 1 << "110";
    QTest::newRow("multiple choice only") << 2 << "001";
    QTest::newRow("no questions") << 3 << "000";
}

void BrowserTest::typeButtonsFollowTheCategory() {
    QFETCH(int, sortId);
    QFETCH(QString, enabled);
    auto bank = makeBank();
    Tlltkst* browser = openBrowser(sortId);
    QString actual;
    for (QRadioButton* r : {browser->rbnXzt, browser->rbnPdt, browser->rbnDxt}) actual += r->isEnabled() ? '1' : '0';
    QCOMPARE(actual, enabled);
}

void BrowserTest::typeFiltersReplaceTheList_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("firstTitle");
    QTest::addColumn<QString>("type");
    QTest::newRow("判断题") << "rbnPdt" << "共【3】题" << "1、判断1" << "【判断题】";
    QTest::newRow("选择题") << "rbnXzt" << "共【2】题" << "1、单选4" << "【单选题】";
}

void BrowserTest::typeFiltersReplaceTheList() {
    QFETCH(QString, button);
    QFETCH(QString, count);
    QFETCH(QString, firstTitle);
    QFETCH(QString, type);
    auto bank = makeBank();
    Tlltkst* browser = openBrowser(1);
    browser->btnNext->click(); // the filter starts again at its first question
    // The button is looked up by its object name, so each row's first column must match a child's
    // objectName.
    browser->findChild<QRadioButton*>(button)->click();
    QCOMPARE(browser->lbl1->text(), count);
    QCOMPARE(browser->lblSort->text(), QStringLiteral("法规(5)")); // keeps the total
    QCOMPARE(browser->lblTitle->text(), firstTitle);
    QCOMPARE(browser->lbl3->text(), type);
    QCOMPARE(browser->lbl2->text(), QStringLiteral("第【1】题"));
    // navigation and the jump work within the filtered list
    MessageRecorder messages;
    // One past the filtered list, for example 4 for the three true/false questions, is refused
    // with a message and leaves the position at 1.
    browser->Edit2->setText(QString::number(browser->q_subject.RecordCount() + 1));
    browser->btnGoto->click();
    QCOMPARE(messages.last(), QStringLiteral("超出范围！"));
    QCOMPARE(browser->q_subject.RecNo(), 1);
    browser->btnEnd->click();
    QCOMPARE(browser->q_subject.RecNo(), browser->q_subject.RecordCount());
    // clicking the chosen type again changes nothing
    browser->findChild<QRadioButton*>(button)->click();
    QCOMPARE(browser->q_subject.RecNo(), browser->q_subject.RecordCount());
    QCOMPARE(browser->lbl1->text(), count);
}

void BrowserTest::automaticPagingTurnsAfterTheSeconds_data() {
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("position");
    // Columns: seconds typed, start position, timer calls, expected position. With 20 s, 59 calls
    // turn the page at call 20 and call 40, moving 1 to 3. With 3 s, 9 calls from question 4 turn
    // three times: 4→5→1→2.
    QTest::newRow("20 s: not yet after 19") << "20" << 1 << 19 << 1;
    QTest::newRow("20 s: turns after 20") << "20" << 1 << 20 << 2;
    QTest::newRow("20 s: every 20 after that") << "20" << 1 << 59 << 3;
    QTest::newRow("last question turns to the first") << "20" << 5 << 20 << 1;
    QTest::newRow("3 s loops through the list") << "3" << 4 << 9 << 2;
    QTest::newRow("0 s never turns") << "0" << 2 << 1000 << 2;
}

void BrowserTest::automaticPagingTurnsAfterTheSeconds() {
    QFETCH(QString, seconds);
    QFETCH(int, start);
    QFETCH(int, ticks);
    QFETCH(int, position);
    auto bank = makeBank();
    Tlltkst* browser = openBrowser(1);
    browser->Edit2->setText(QString::number(start));
    browser->btnGoto->click();
    tick(browser, 30); // the timer does nothing while automatic paging is off
    QCOMPARE(browser->q_subject.RecNo(), start);
    browser->txtS->setText(seconds);
    browser->btnAuto->click();
    // While paging runs, Auto and the seconds box are locked, and Stop is the only way out.
    QVERIFY(!browser->btnAuto->isEnabled() && !browser->txtS->isEnabled());
    QVERIFY(browser->btnStop->isEnabled());
    tick(browser, ticks);
    QCOMPARE(browser->q_subject.RecNo(), position);
    QCOMPARE(browser->lbl2->text(), QStringLiteral("第【%1】题").arg(position));
}

void BrowserTest::stopEndsPagingAndAutoRestartsTheCount() {
    auto bank = makeBank();
    Tlltkst* browser = openBrowser(1);
    browser->txtS->setText(QStringLiteral("10"));
    browser->btnAuto->click();
    // Nine of the ten seconds pass, then Stop. The fifty calls after it must not move the page.
    tick(browser, 9);
    browser->btnStop->click();
    QVERIFY(browser->btnAuto->isEnabled() && browser->txtS->isEnabled());
    QVERIFY(!browser->btnStop->isEnabled());
    tick(browser, 50);
    QCOMPARE(browser->q_subject.RecNo(), 1);
    browser->btnAuto->click(); // counting starts again from 0
    // After the restart a full ten calls are needed again: nine leave question 1, the tenth moves
    // to 2. The earlier nine do not carry over.
    tick(browser, 9);
    QCOMPARE(browser->q_subject.RecNo(), 1);
    tick(browser, 1);
    QCOMPARE(browser->q_subject.RecNo(), 2);
}

void BrowserTest::emptyBoxesMoveNothing() {
    auto bank = makeBank();
    Tlltkst* browser = openBrowser(1);
    MessageRecorder messages;
    // With the seconds box empty, Auto is refused with a message and stays enabled, and no number
    // of timer calls moves the page.
    browser->txtS->clear();
    browser->btnAuto->click();
    QCOMPARE(messages.last(), QStringLiteral("请先输入自动浏览的秒数！"));
    QVERIFY(browser->btnAuto->isEnabled());
    tick(browser, 100);
    QCOMPARE(browser->q_subject.RecNo(), 1);
    browser->txtS->setText(QStringLiteral("2a")); // pasted past the key filter
    browser->btnAuto->click();
    QCOMPARE(messages.last(), QStringLiteral("只能输入数字"));
    QVERIFY(browser->btnAuto->isEnabled() && !browser->btnStop->isEnabled());
    // Dropping the "只能输入数字" entry leaves only the first message in front, which mid(1) below
    // skips.
    messages.texts.removeLast();

    // Starting from question 2, an empty box, 0 and 6 (outside 1..5) must each leave the position
    // at 2. The empty box gets its own message; the two out-of-range numbers get "超出范围！".
    browser->btnNext->click();
    for (const QString& typed : {QString(), QStringLiteral("0"), QStringLiteral("6")}) {
        browser->Edit2->setText(typed);
        browser->btnGoto->click();
        QCOMPARE(browser->q_subject.RecNo(), 2);
    }
    QCOMPARE(messages.texts.mid(1), (QStringList{QStringLiteral("请先输入要跳转的题号！"),
                                                 QStringLiteral("超出范围！"), QStringLiteral("超出范围！")}));
    // both number boxes take digits only
    messages.texts.clear();
    browser->txtS->setText(QStringLiteral("1"));
    // A minus sign and a period are each refused with one message and leave the text unchanged. A
    // digit is accepted and appended, giving "15".
    QTest::keyClick(browser->txtS, Qt::Key_Minus);
    QTest::keyClick(browser->Edit2, Qt::Key_Period);
    QCOMPARE(browser->txtS->text(), QStringLiteral("1"));
    QCOMPARE(messages.texts, (QStringList{QStringLiteral("只能输入数字"), QStringLiteral("只能输入数字")}));
    QTest::keyClick(browser->txtS, Qt::Key_5);
    QCOMPARE(browser->txtS->text(), QStringLiteral("15"));
}

void BrowserTest::categoryWithoutQuestionsDoesNotFail() {
    auto bank = makeBank();
    MessageRecorder messages;
    Tlltkst* browser = openBrowser(3);
    QCOMPARE(browser->lbl1->text(), QStringLiteral("共【0】题"));
    QCOMPARE(browser->lblSort->text(), QStringLiteral("法规(0)"));
    QCOMPARE(browser->lblTitle->text(), QStringLiteral("该分类下没有试题。"));
    for (QPushButton* b : {browser->btnFirst, browser->btnPrior, browser->btnNext, browser->btnEnd})
        QVERIFY(!b->isEnabled());
    // Opening an empty category raises no box; it only shows "该分类下没有试题。" in the title.
    QVERIFY(messages.texts.isEmpty());
    browser->btnAuto->click();
    QCOMPARE(messages.last(), QStringLiteral("该分类下没有试题。"));
    QVERIFY(browser->btnAuto->isEnabled());
    // Timer calls, Next and a click on the picture must all do nothing on an empty list, and no
    // enlarge window may open.
    tick(browser, 40);
    browser->btnNextClick();
    browser->picClick();
    QVERIFY(!newest<Tllfdck>());
    QCOMPARE(browser->lblTitle->text(), QStringLiteral("该分类下没有试题。"));
}

void BrowserTest::leavingSwitchesTheTimerOff() {
    auto bank = makeBank();
    Tlltkst* browser = openBrowser(1);
    // BitBtn6 closes the browser with its timer stopped and opens no chooser.
    browser->BitBtn6->click();
    QVERIFY(!browser->Timer1->isActive());
    QVERIFY(!browser->isVisible());
    QVERIFY(!newest<Tlltk>());
    closeAllWindows();

    browser = openBrowser(1);
    browser->btnAuto->click();
    // Leaving with Main while paging runs also stops the timer. It shows the chooser with its
    // first licence entry selected.
    browser->btnMain->click();
    QVERIFY(!browser->Timer1->isActive());
    QVERIFY(!browser->isVisible());
    QVERIFY(newest<Tlltk>() && newest<Tlltk>()->isVisible());
    QCOMPARE(newest<Tlltk>()->combLic->currentIndex(), 0);
}

void BrowserTest::longTextsAreNotCut() {
    // the longest title and explanation of the bank once ran past the bottom of their labels
    auto bank = makeBank();
    TestQuestion q;
    // Category 3 is empty in the base bank, so the long question is first in the list and the
    // short one second.
    q.sort = 3;
    q.type = 3;
    q.answer = QStringLiteral("ABD");
    q.title = QStringLiteral("驾驶人崔某持有C1驾驶证，凌晨驾驶一辆核定载质量2吨的轻型货车，装载4.5吨货物，在限速每小时60公里"
                             "的公路上以每小时90公里行驶，撞伤一名骑自行车的人后驾车离开了现场。崔某有哪些违法行为？");
    q.info = QStringLiteral("《道路交通安全法实施条例》第四十六条规定，通过铁路道口、急弯路、窄路、窄桥，掉头、转弯、下陡坡，"
                            "能见度在50米以内，在冰雪、泥泞道路上行驶，以及牵引发生故障的机动车时，最高速度不得超过每小时"
                            "30公里。高速公路有最低车速要求，第七十八条规定最低不得低于每小时60公里，3条以上车道的最左侧"
                            "车道最低为每小时110公里。");
    q.id = 500;
    bank->addQuestion(q);
    q.id = 501;
    q.title = QStringLiteral("短题");
    q.info = QStringLiteral("短解释");
    bank->addQuestion(q);
    Tlltkst* browser = openBrowser(3);
    // The font size is read while the long question is shown, before any navigation.
    const int builtSize = browser->lblInfo->font().pixelSize();
    for (QLabel* label : {browser->lblTitle, browser->lblInfo}) {
        // heightForWidth at the label's own width no larger than its height means the wrapped text
        // fits. The font must also stay at least 12 px.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->objectName()));
        QVERIFY(label->font().pixelSize() >= 12);
    }
    browser->btnNext->click();
    QCOMPARE(browser->lblInfo->font().pixelSize(), 18);
    // the long explanation is not shrunk either: it gets the room the options leave free
    QCOMPARE(builtSize, 18);
}

QTEST_MAIN(BrowserTest)
#include "test_lltkst.moc"
