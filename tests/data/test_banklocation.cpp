// Where the bank lives: portable, named on the command line, or the installed bank copied to the
// learner's data folder and renewed with the learner's state carried over by question id.
#include "TestBank.h"

#include "app/BankStart.h"
#include "data/BankLocation.h"
#include "data/Query.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Chooses and carries out the choice, as a start does.
BankLocation::Choice start(const BankLocation::Places& places, QString* message = nullptr) {
    // choose only picks a folder and an action; prepare then carries the action out, so both are
    // called in this order, as a start would. A non-empty string from prepare is a failure
    // message.
    BankLocation::Choice c = BankLocation::choose(places);
    if (!c.folder.isEmpty()) {
        const QString failed = BankLocation::prepare(c);
        if (!failed.isEmpty()) {
            c.message = failed;
            // Clearing the folder makes a failed preparation read like no bank at all, which is
            // how the failure tests check it: an empty folder together with the message.
            c.folder.clear();
        }
    }
    // The message is handed back on success too, so a caller that passes a pointer always gets
    // whatever choose or prepare left in it.
    if (message) *message = c.message;
    return c;
}

// Opens its own Connection on the file, so it reads what is on disk rather than through the bank
// module. The query must name its result column v, and an empty result gives a null QVariant.
QVariant valueIn(const QString& dbPath, const QString& sql) {
    Connection c;
    c.open(dbPath);
    Query q(&c);
    q.setSql({sql});
    q.Open();
    return q.IsEmpty() ? QVariant() : q.field(QStringLiteral("v"));
}

// Like valueIn, but for statements without a result; the renewal test uses it to play the
// learner's changes straight into the copied database.
void execIn(const QString& dbPath, const QString& sql) {
    Connection c;
    c.open(dbPath);
    c.exec(sql);
}
} // namespace

class BankLocationTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aWritableBankBesideTheProgramIsUsed();
    void aBankNamedOnTheCommandLine_data();
    void aBankNamedOnTheCommandLine();
    void theInstalledBankIsCopiedOnTheFirstStart();
    void aNewerInstalledBankRenewsTheCopyAndKeepsTheLearnersState();
    void theSameVersionLeavesTheCopyAlone();
    void noBankAnywhere();
    void aCopyThatCannotBeWritten();
    void theBankOption_data();
    void theBankOption();

private:
    BankLocation::Places places() const;
    // The learner's copy is always named Exam.db inside the data folder.
    QString userDb() const { return QDir(user_->path()).filePath(QStringLiteral("Exam.db")); }

    // init makes all three afresh for each test and cleanup drops them, so no test sees another's
    // files.
    std::unique_ptr<TestBank> installed_;
    std::unique_ptr<QTemporaryDir> program_, user_;
};

// The installed bank: version 1, five questions, a picture and a page.
void BankLocationTest::init() {
    installed_ = std::make_unique<TestBank>();
    installed_->addSort(1, QStringLiteral("分类"));
    installed_->addQuestions(1, 5, TestQuestion());
    // The bankinfo version is what decides between using and renewing the copy; it starts at 1
    // here, and the renewal test raises it to 2.
    installed_->exec(Schema::bankInfoStatement());
    installed_->exec(QStringLiteral("INSERT INTO bankinfo (name, value) VALUES ('version', '1')"));
    // The copy test later expects this picture under upload/ and the page under flash/ in the
    // learner's folder.
    installed_->writePicture(QStringLiteral("sign.jpg"), 16, 10);
    installed_->writeFile(QStringLiteral("flash/fog.html"), "<html></html>");
    program_ = std::make_unique<QTemporaryDir>();
    user_ = std::make_unique<QTemporaryDir>();
    // The QTemporaryDir still owns the path, so whatever a copy later creates there is removed
    // with it.
    QDir(user_->path()).removeRecursively(); // the learner's data folder does not exist yet
}

void BankLocationTest::cleanup() {
    installed_.reset();
    program_.reset();
    user_.reset();
}

BankLocation::Places BankLocationTest::places() const {
    // The second place is left empty, so no bank is named on the command line; tests that need one
    // set explicitBank themselves.
    return {program_->path(), QString(), installed_->folder(), user_->path()};
}

void BankLocationTest::aWritableBankBesideTheProgramIsUsed() {
    // With a writable Exam.db beside the program, that bank is used in place and the learner's
    // data folder is never created.
    QVERIFY(QFile::copy(installed_->dbPath(), QDir(program_->path()).filePath(QStringLiteral("Exam.db"))));
    const BankLocation::Choice c = start(places());
    QCOMPARE(c.folder, program_->path());
    QVERIFY(c.action == BankLocation::Choice::Action::Use);
    QVERIFY(!QDir(user_->path()).exists());
}

void BankLocationTest::aBankNamedOnTheCommandLine_data() {
    QTest::addColumn<QString>("bank");
    QTest::addColumn<bool>("found");
    // Tags stand for temporary folders that are only known when the test runs; the test maps them
    // to paths, and any other text is passed through as a path.
    QTest::newRow("a bank folder") << QStringLiteral("installed") << true;
    QTest::newRow("a folder without Exam.db") << QStringLiteral("program") << false;
    QTest::newRow("no such folder") << QStringLiteral("/nonexistent/bank") << false;
}

void BankLocationTest::aBankNamedOnTheCommandLine() {
    QFETCH(QString, bank);
    QFETCH(bool, found);
    BankLocation::Places p = places();
    p.explicitBank = bank == QLatin1String("installed") ? installed_->folder()
                     : bank == QLatin1String("program") ? program_->path()
                                                        : bank;
    const BankLocation::Choice c = start(p);
    if (found) {
        // A named bank is reported as an absolute path, so the comparison uses the absolute form
        // of the folder.
        QCOMPARE(c.folder, QFileInfo(installed_->folder()).absoluteFilePath());
    } else {
        QVERIFY(c.folder.isEmpty());
        // Both a folder without Exam.db and a folder that does not exist give the same message
        // opening.
        QVERIFY2(c.message.startsWith(QStringLiteral("找不到指定的题库：")), qPrintable(c.message));
    }
    QVERIFY(!QDir(user_->path()).exists()); // a named bank is never copied
}

void BankLocationTest::theInstalledBankIsCopiedOnTheFirstStart() {
    const BankLocation::Choice c = start(places());
    QCOMPARE(c.folder, user_->path());
    QVERIFY(c.action == BankLocation::Choice::Action::Copy);
    // All five questions from init must reach the copy, along with the picture and the page.
    QCOMPARE(valueIn(userDb(), QStringLiteral("SELECT count(*) AS v FROM subject")).toInt(), 5);
    QVERIFY(QFile::exists(QDir(user_->path()).filePath(QStringLiteral("upload/sign.jpg"))));
    QVERIFY(QFile::exists(QDir(user_->path()).filePath(QStringLiteral("flash/fog.html"))));
    // A successful copy must leave no Exam.db.new behind in the learner's folder.
    QVERIFY(!QFile::exists(userDb() + QStringLiteral(".new")));
    // The second start uses the copy as it is.
    const BankLocation::Choice again = start(places());
    QCOMPARE(again.folder, user_->path());
    QVERIFY(again.action == BankLocation::Choice::Action::Use);
}

void BankLocationTest::aNewerInstalledBankRenewsTheCopyAndKeepsTheLearnersState() {
    QVERIFY(start(places()).action == BankLocation::Choice::Action::Copy);
    // The learner marks questions 1 and 3, has a paper and a practice, a book and a history.
    execIn(userDb(), QStringLiteral("UPDATE subject SET errorSign = 1 WHERE subid IN (1, 3)"));
    // Note 5000 belongs to no question in either bank; the expected result after renewal shows
    // that notes are kept whatever their id.
    execIn(userDb(), QStringLiteral("INSERT INTO notes (subid, answer, da) VALUES (3, 'A', 'B'), (5000, 1, '')"));
    execIn(userDb(), QStringLiteral("INSERT INTO Exercise (subId, answer, da) VALUES (2, 'A', 'A')"));
    // mistakeBook and learnAnswer are made by the learner's side, not by the installed bank, so
    // they exist only in the copy.
    execIn(userDb(), QStringLiteral("CREATE TABLE mistakeBook (subid INTEGER PRIMARY KEY, rightInARow INTEGER)"));
    execIn(userDb(), QStringLiteral("INSERT INTO mistakeBook VALUES (1, 2), (3, 0)"));
    execIn(userDb(), QStringLiteral("CREATE TABLE learnAnswer (id INTEGER PRIMARY KEY, subid INTEGER, isRight INTEGER)"));
    execIn(userDb(), QStringLiteral("INSERT INTO learnAnswer (subid, isRight) VALUES (1, 0), (3, 0), (3, 1)"));

    // The new installed bank drops question 3, adds question 6 and is version 2.
    installed_->exec(QStringLiteral("DELETE FROM subject WHERE subid = 3"));
    // The new bank then holds questions 1, 2, 4, 5 and 6.
    installed_->addQuestions(6, 1, TestQuestion());
    installed_->exec(QStringLiteral("UPDATE bankinfo SET value = '2' WHERE name = 'version'"));
    // A picture added to the installed bank must reach the renewed copy's upload folder.
    installed_->writePicture(QStringLiteral("new.jpg"), 16, 10);

    const BankLocation::Choice c = start(places());
    QCOMPARE(c.folder, user_->path());
    QVERIFY(c.action == BankLocation::Choice::Action::Renew);
    // Version 2 in the copy shows it was replaced by the newer installed bank rather than left
    // alone.
    QCOMPARE(BankLocation::bankVersion(userDb()), 2);
    // errorSign is carried over by question id: 1 keeps its mark, while 3 left the bank, so only
    // "1" remains.
    QCOMPARE(valueIn(userDb(), QStringLiteral("SELECT group_concat(subid) AS v FROM subject WHERE errorSign = 1")).toString(),
             QStringLiteral("1"));
    // Questions 1, 2, 4, 5 and the new 6 make five.
    QCOMPARE(valueIn(userDb(), QStringLiteral("SELECT count(*) AS v FROM subject")).toInt(), 5);
    // Notes are kept for every id, even 3, which left the bank, and 5000, which was never in it;
    // subid || da gives "3B" and "5000".
    QCOMPARE(valueIn(userDb(), QStringLiteral("SELECT group_concat(subid || da) AS v FROM notes")).toString(),
             QStringLiteral("3B,5000"));
    QCOMPARE(valueIn(userDb(), QStringLiteral("SELECT subId AS v FROM Exercise")).toInt(), 2);
    // mistakeBook keeps only the rows whose question is still there: 1:2 stays and 3:0 goes.
    QCOMPARE(valueIn(userDb(), QStringLiteral("SELECT group_concat(subid || ':' || rightInARow) AS v FROM mistakeBook")).toString(),
             QStringLiteral("1:2"));
    // learnAnswer keeps all three rows, including the two for question 3.
    QCOMPARE(valueIn(userDb(), QStringLiteral("SELECT count(*) AS v FROM learnAnswer")).toInt(), 3);
    QVERIFY(QFile::exists(QDir(user_->path()).filePath(QStringLiteral("upload/new.jpg"))));
}

void BankLocationTest::theSameVersionLeavesTheCopyAlone() {
    QVERIFY(start(places()).action == BankLocation::Choice::Action::Copy);
    execIn(userDb(), QStringLiteral("UPDATE subject SET errorSign = 1 WHERE subid = 2"));
    // The installed bank changes but stays at version 1; had the copy been renewed, question 2's
    // mark would have been lost, so the mark surviving shows the copy was used as it is.
    installed_->exec(QStringLiteral("DELETE FROM subject WHERE subid = 2"));
    const BankLocation::Choice c = start(places());
    QVERIFY(c.action == BankLocation::Choice::Action::Use);
    QCOMPARE(valueIn(userDb(), QStringLiteral("SELECT errorSign AS v FROM subject WHERE subid = 2")).toInt(), 1);
}

void BankLocationTest::noBankAnywhere() {
    BankLocation::Places p = places();
    p.installedFolder = program_->path(); // no Exam.db there either
    const BankLocation::Choice c = start(p);
    QVERIFY(c.folder.isEmpty());
    // With no Exam.db beside the program, none named and none installed, there is no folder and
    // this message is given.
    QVERIFY2(c.message.startsWith(QStringLiteral("找不到题库文件 Exam.db。")), qPrintable(c.message));
}

void BankLocationTest::aCopyThatCannotBeWritten() {
    // The data folder's place is taken by a file: the copy cannot be made, and says where.
    QFile blocker(user_->path());
    // An empty file at the data folder's path means no folder can be made there.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const BankLocation::Choice c = start(places());
    QVERIFY(c.folder.isEmpty());
    // The message opens with the path that could not be written, so the learner sees where the
    // copy failed.
    QVERIFY2(c.message.startsWith(QStringLiteral("无法把题库复制到 %1").arg(user_->path())), qPrintable(c.message));
    // The blocking file is removed, so only a free path remains for cleanup.
    QFile::remove(user_->path());
}

void BankLocationTest::theBankOption_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<bool>("missing");
    // Each list begins with the program's own name, as the command line would.
    QTest::newRow("none") << QStringList{QStringLiteral("theoryexam")} << QString() << false;
    QTest::newRow("two words") << QStringList{QStringLiteral("theoryexam"), QStringLiteral("--bank"), QStringLiteral("/b")}
                               << QStringLiteral("/b") << false;
    QTest::newRow("one word") << QStringList{QStringLiteral("theoryexam"), QStringLiteral("--bank=/b c")}
                              << QStringLiteral("/b c") << false;
    QTest::newRow("no folder after it") << QStringList{QStringLiteral("theoryexam"), QStringLiteral("--bank")} << QString()
                                        << true;
    // The first word is the program's name, so "--bank=/x" there is not read as the option; the
    // other words are unrelated options.
    QTest::newRow("the program's own name is no option")
        << QStringList{QStringLiteral("--bank=/x"), QStringLiteral("-platform"), QStringLiteral("offscreen")} << QString()
        << false;
}

void BankLocationTest::theBankOption() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, bank);
    QFETCH(bool, missing);
    // The flag starts out opposite to the expected value, so the comparison fails if bankArgument
    // never sets it.
    bool missingValue = !missing;
    QCOMPARE(BankStart::bankArgument(arguments, &missingValue), bank);
    QCOMPARE(missingValue, missing);
}

QTEST_MAIN(BankLocationTest)
#include "test_banklocation.moc"
