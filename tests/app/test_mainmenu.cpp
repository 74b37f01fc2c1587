// The main menu: banner, buttons, the wrong-question count, leaving the program, the usage window.
#include "TestBank.h"

#include "app/F_login.h"
#include "app/F_main.h"
#include "review/F_odct.h"
#include "view/AnimationView.h"
#include "view/WindowRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Each test gets a fresh bank and a freshly shown menu from init, and cleanup deletes every
// top-level window, so windows one test opens never reach the next.
class MainMenuTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void bannerShowsTheDecodedText();
    void eightButtons_data();
    void eightButtons();
    void recordCountsMarkedQuestions_data();
    void recordCountsMarkedQuestions();
    void recordReportsDatabaseError();
    void quitAnsweredNoKeepsTheMenu();
    void quitAnsweredYesClosesTheMenu();
    void usageWindowOpensOnEveryClick();
    void enterOrSpaceInUsageWindowEndsTheProgram_data();
    void enterOrSpaceInUsageWindowEndsTheProgram();

private:
    std::unique_ptr<TestBank> bank_;
    QPointer<Tmain> menu_;
};

// Animation rendering is switched off once, before any test creates a window.
void MainMenuTest::initTestCase() { AnimationView::setRenderingEnabled(false); }

void MainMenuTest::init() {
    bank_ = std::make_unique<TestBank>();
    // As at start-up: the menu is created before the data module is used, and shown.
    menu_ = new Tmain;
    // Registers this menu as the newest Tmain, so lookups through newest<Tmain>() return it during
    // the test.
    newest<Tmain>() = menu_;
    menu_->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu_));
    // Both counts start at -1 so a test can tell whether a click wrote them: the no-errors and
    // database-error cases expect -1 to remain.
    Km1ErrorCount = Km3ErrorCount = -1;
}

void MainMenuTest::cleanup() {
    // Guarded pointers are collected first because deleting one window may delete others it owns;
    // a QPointer to a window already gone reads null, and deleting null does nothing.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) windows << w;
    for (const QPointer<QWidget>& w : windows) delete w.data();
    // The bank is released only after the windows are gone.
    bank_.reset();
}

void MainMenuTest::bannerShowsTheDecodedText() {
    QCOMPARE(menu_->Label1->text(),
             QStringLiteral("欢迎使用禾岚学途驾驶员理论考试系统，认真学习道路交通安全法律法规，安全文明驾驶，平安出行！"));
    QVERIFY(menu_->Label1->isVisible());
    QCOMPARE(menu_->Label1->geometry(), QRect(151, 653, 870, 24));
}

void MainMenuTest::eightButtons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("top");
    // Tops step by 66 from the second row on (170, 236, 302, ...), while the first row sits 68
    // above the second.
    QTest::newRow("1") << QStringLiteral("imageLearn") << QStringLiteral("理论学习") << 102;
    QTest::newRow("2") << QStringLiteral("imageExam") << QStringLiteral("模拟考试") << 170;
    QTest::newRow("3") << QStringLiteral("imageBrow1") << QStringLiteral("浏览题库") << 236;
    QTest::newRow("4") << QStringLiteral("imageBrow3") << QStringLiteral("顺序练习") << 302;
    QTest::newRow("5") << QStringLiteral("imageRecord") << QStringLiteral("我的错题") << 368;
    QTest::newRow("6") << QStringLiteral("imageUpdate") << QStringLiteral("易错试题") << 434;
    QTest::newRow("7") << QStringLiteral("imageQuit") << QStringLiteral("禾岚学途") << 500;
    QTest::newRow("8") << QStringLiteral("Image11") << QStringLiteral("退出系统") << 566;
}

void MainMenuTest::eightButtons() {
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(int, top);
    auto* button = menu_->findChild<QPushButton*>(name);
    QVERIFY2(button, qPrintable(name));
    // The text only has to end with the label, so anything before it passes; the accessible name
    // must match the label exactly.
    QVERIFY2(button->text().endsWith(label), qPrintable(button->text()));
    QCOMPARE(button->accessibleName(), label);
    QVERIFY(!button->icon().isNull());
    QVERIFY(button->isVisible());
    // The focus policy is a flag set, so this passes for any policy that includes TabFocus, such
    // as StrongFocus.
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
    QCOMPARE(button->geometry().left(), 0);
    QCOMPARE(button->geometry().top(), top);
    QCOMPARE(button->width(), 250);
}

void MainMenuTest::recordCountsMarkedQuestions_data() {
    QTest::addColumn<int>("km1");   // marked rows of examType 1
    QTest::addColumn<int>("km4");   // marked rows of examType 2
    QTest::addColumn<int>("other"); // marked rows of any other examType
    QTest::newRow("none marked") << 0 << 0 << 0;
    QTest::newRow("both subjects") << 2 << 3 << 0;
    QTest::newRow("only 科目四") << 0 << 4 << 0;
    QTest::newRow("only other exam types") << 0 << 0 << 2;
    QTest::newRow("mixed with others") << 1 << 1 << 1;
}

void MainMenuTest::recordCountsMarkedQuestions() {
    QFETCH(int, km1);
    QFETCH(int, km4);
    QFETCH(int, other);
    // Unmarked questions of both subjects never count.
    TestQuestion q;
    q.examType = 1;
    bank_->addQuestions(1, 5, q);
    q.examType = 2;
    bank_->addQuestions(101, 5, q);
    q.errorSign = 1;
    q.examType = 1;
    bank_->addQuestions(201, km1, q);
    q.examType = 2;
    bank_->addQuestions(301, km4, q);
    q.examType = 3;
    bank_->addQuestions(401, other, q);

    // The list of windows before the click lets the no-errors case show that the click opened
    // nothing.
    const QList<QWidget*> before = QApplication::topLevelWidgets();
    MessageRecorder messages;
    QTest::mouseClick(menu_->imageRecord, Qt::LeftButton);
    const QString none = QStringLiteral("您还没有模拟考试的错题！");
    // Only the 'none marked' row takes this branch; 'only other exam types' sums to 2, so it
    // expects no notice and both counts at 0, though no type-1 or type-2 row is marked.
    if (km1 + km4 + other == 0) {
        QCOMPARE(messages.texts, QStringList{none});
        QCOMPARE(messages.kinds, QList<Dialogs::Kind>{Dialogs::Kind::Inform});
        QCOMPARE(Km1ErrorCount, -1); // left alone
        QCOMPARE(Km3ErrorCount, -1);
        QCOMPARE(QApplication::topLevelWidgets().size(), before.size()); // nothing opened
    } else {
        QVERIFY2(!messages.texts.contains(none), qPrintable(messages.texts.join(QLatin1Char('|'))));
        QCOMPARE(Km1ErrorCount, km1);
        // Km3ErrorCount is compared with km4, the examType 2 count; for 'mixed with others' both
        // counts are 1 and the examType 3 row is in neither.
        QCOMPARE(Km3ErrorCount, km4);
    }
    // The menu's query must be closed after the click on either branch.
    QVERIFY(!menu_->uni_sql.active());
    QVERIFY(menu_->isVisible());
}

void MainMenuTest::recordReportsDatabaseError() {
    TestQuestion q;
    q.errorSign = 1;
    bank_->addQuestion(q);
    // Without the table, the menu's query fails with SQLite's own error text, which is checked
    // below.
    bank_->exec(QStringLiteral("DROP TABLE subject"));
    QSignalSpy closed(menu_.data(), &Tmain::closed);
    MessageRecorder messages;
    QTest::mouseClick(menu_->imageRecord, Qt::LeftButton);
    QCOMPARE(messages.kinds, QList<Dialogs::Kind>{Dialogs::Kind::Error});
    QVERIFY2(messages.last().contains(QStringLiteral("no such table: subject")), qPrintable(messages.last()));
    QCOMPARE(Km1ErrorCount, -1);
    QVERIFY(menu_->isVisible());
    QCOMPARE(closed.count(), 0);
    // The menu still works afterwards.
    QTest::mouseClick(menu_->imageRecord, Qt::LeftButton);
    // A second click gives a second message, which shows the failure left the menu able to run the
    // query again.
    QCOMPARE(messages.kinds.size(), 2);
}

void MainMenuTest::quitAnsweredNoKeepsTheMenu() {
    QSignalSpy closed(menu_.data(), &Tmain::closed);
    // The false passed to the recorder stands for the answer no to the question.
    MessageRecorder messages(false);
    QTest::mouseClick(menu_->Image11, Qt::LeftButton);
    QCOMPARE(messages.texts, QStringList{QStringLiteral("你确实要退出本程序吗?")});
    QCOMPARE(messages.kinds, QList<Dialogs::Kind>{Dialogs::Kind::Ask});
    QCOMPARE(closed.count(), 0);
    QVERIFY(menu_->isVisible());
}

void MainMenuTest::quitAnsweredYesClosesTheMenu() {
    QSignalSpy closed(menu_.data(), &Tmain::closed);
    MessageRecorder messages(true);
    QTest::mouseClick(menu_->Image11, Qt::LeftButton);
    QCOMPARE(messages.kinds, QList<Dialogs::Kind>{Dialogs::Kind::Ask});
    QCOMPARE(closed.count(), 1);
    QVERIFY(!menu_->isVisible());
}

void MainMenuTest::usageWindowOpensOnEveryClick() {
    QTest::mouseClick(menu_->imageQuit, Qt::LeftButton);
    const QPointer<Tlogin> first = newest<Tlogin>();
    QVERIFY(first);
    QTest::mouseClick(menu_->imageQuit, Qt::LeftButton);
    const QPointer<Tlogin> second = newest<Tlogin>();
    QVERIFY(second);
    // Two clicks give two distinct windows, and both stay open.
    QVERIFY(first != second);
    QVERIFY(first->isVisible() && second->isVisible());
    QCOMPARE(second->windowTitle(), QStringLiteral("禾岚学途三天包过使用说明"));
    QCOMPARE(second->size(), QSize(970, 683));
    QVERIFY(menu_->isVisible()); // the menu stays beneath
}

void MainMenuTest::enterOrSpaceInUsageWindowEndsTheProgram_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void MainMenuTest::enterOrSpaceInUsageWindowEndsTheProgram() {
    QFETCH(int, key);
    QSignalSpy closed(menu_.data(), &Tmain::closed);
    QTest::mouseClick(menu_->imageQuit, Qt::LeftButton);
    const QPointer<Tlogin> login = newest<Tlogin>();
    QVERIFY(login);
    QVERIFY(QTest::qWaitForWindowActive(login));
    // The hidden close button holds the focus, so the key goes to it.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(login->btnClose));
    // The close button lies wholly outside the window's rect, so it takes keys without being seen.
    QVERIFY(!login->rect().intersects(login->btnClose->geometry()));
    MessageRecorder messages;
    // The key goes to the window handle and so reaches the widget with focus, the close button.
    QTest::keyClick(login->windowHandle(), Qt::Key(key));
    // QTRY_VERIFY polls, since the window need not be destroyed within the key press itself.
    QTRY_VERIFY(login.isNull()); // closed and destroyed
    QCOMPARE(closed.count(), 1);
    QVERIFY(!menu_->isVisible());
    QVERIFY(messages.texts.isEmpty()); // no confirmation
}

QTEST_MAIN(MainMenuTest)
#include "test_mainmenu.moc"
