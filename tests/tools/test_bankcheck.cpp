// The bank tool: reading question sources, checking a built Exam.db, and the examtool program.
#include "TestBank.h"

#include "BankCheck.h"
#include "BankSource.h"

#include "data/BankLock.h"
#include "data/F_ado.h"
#include "data/Query.h"
#include "data/StoredText.h"
#include "record/LearnerRecord.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {
// Runs the questions parser on one text; returns the accepted questions and the problems.
struct Parsed {
    // These are the questions the parser accepted, in the order its callback received them.
    QVector<Bank::Question> questions;
    // Each problem reads "file:line: text", with t.txt as the file name, as the expected strings
    // show.
    QStringList problems;
};
// The parser takes UTF-8 bytes and reports through two callbacks. This gathers both into one
// value, so a test can check the problems and the accepted questions together.
Parsed parse(const QString& text) {
    Parsed p;
    Bank::parseQuestions(
        text.toUtf8(), QStringLiteral("t.txt"), [&](const Bank::Question& q) { p.questions << q; },
        [&](const QString& problem) { p.problems << problem; });
    return p;
}

// Joins the problems into one text for QVERIFY2 failure messages.
QString joined(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }
} // namespace

// initTestCase builds the good bank once. Every database test works on a fresh copy made by
// brokenCopy, so a damaged copy never touches the bank the other rows start from.
class BankCheckTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void goodBlocksAreAccepted_data();
    void goodBlocksAreAccepted();
    void badBlocksAreReported_data();
    void badBlocksAreReported();
    void goodBankPasses();
    void goodBankWithTheLearnersRecordPasses();
    void brokenBankIsReported_data();
    void brokenBankIsReported();
    void checkOfMissingOrForeignFile();
    void damagedFileIsReported_data();
    void damagedFileIsReported();
    void mediaLinksLeavingTheirFolderAreReported_data();
    void mediaLinksLeavingTheirFolderAreReported();
    void checkRunsWhileTheProgramHoldsTheBank();
    void examtoolCheckExitCodes();
    void examtoolEncodeDecodeRoundTrip();

private:
    // Copies the good bank with its media into a fresh folder and applies the statement (several
    // statements, when there are no parameters).
    QString brokenCopy(QTemporaryDir& dir, const QString& sql, const QVariantList& params);
    // Returns an empty string when EXAM_BUILD_DIR is unset or holds no examtool file, and the
    // tests that need the program then skip.
    QString examtool() const;

    // Owned for the whole run and released in cleanupTestCase.
    std::unique_ptr<TestBank> good_;
};

// ---- reading question sources ----

void BankCheckTest::goodBlocksAreAccepted_data() {
    // Columns: the block's type and answer lines, the expected stored type, the normalised answer
    // letter(s), and how many option fields end up non-empty.
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("options");
    // A true/false answer of 对 is stored as A and 错 as B, and no option is filled in.
    QTest::newRow("true/false, right") << QStringLiteral("type: 1\nanswer: 对") << 1 << QStringLiteral("A") << 0;
    QTest::newRow("true/false, wrong") << QStringLiteral("type: 1\nanswer: 错") << 1 << QStringLiteral("B") << 0;
    QTest::newRow("single choice of three")
        << QStringLiteral("type: 2\nA: 甲\nB: 乙\nC: 丙\nanswer: C") << 2 << QStringLiteral("C") << 3;
    QTest::newRow("multiple choice")
        << QStringLiteral("type: 3\nA: 甲\nB: 乙\nC: 丙\nD: 丁\nanswer: ABD") << 3 << QStringLiteral("ABD") << 4;
}

void BankCheckTest::goodBlocksAreAccepted() {
    QFETCH(QString, block);
    QFETCH(int, type);
    QFETCH(QString, answer);
    QFETCH(int, options);
    const Parsed p = parse(QStringLiteral("# a comment\nid: 1201\nsort: 11\nq: 遇到这种情况怎么办？\n") + block +
                           QStringLiteral("\nset: 12\nerr: 6100\npic: s4-fog.jpg\nanim: fog\n"
                                          "info: 《道路交通安全法》第三十八条。\n"));
    QVERIFY2(p.problems.isEmpty(), qPrintable(joined(p.problems)));
    QCOMPARE(p.questions.size(), 1);
    const Bank::Question& q = p.questions.first();
    QCOMPARE(q.id, 1201);
    QCOMPARE(q.sort, 11);
    QCOMPARE(q.type, type);
    QCOMPARE(q.answer, answer);
    QCOMPARE(q.title, QStringLiteral("遇到这种情况怎么办？"));
    QCOMPARE(q.set, 12);
    QCOMPARE(q.errorTimes, 6100);
    QCOMPARE(q.picture, QStringLiteral("s4-fog.jpg"));
    QCOMPARE(q.animation, QStringLiteral("fog"));
    QCOMPARE(q.info, QStringLiteral("《道路交通安全法》第三十八条。"));
    QCOMPARE(q.line, 2); // the block starts after the comment
    // Counts the option strings that are not empty. For the three-option single choice this gives
    // 3, with D left empty.
    int filled = 0;
    for (const QString& o : q.options) filled += o.isEmpty() ? 0 : 1;
    QCOMPARE(filled, options);
}

// "rejected" tells whether the bad block yields no question. An unknown or repeated key is
// reported at its own line and the block is still accepted. Every other fault is reported at the
// block's first line and drops the block.
void BankCheckTest::badBlocksAreReported_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("rejected");
    const QString head = QStringLiteral("id: 7\nsort: 1\nq: 题\nerr: 6000\ninfo: 解释\n");
    QTest::newRow("missing key")
        << QStringLiteral("id: 7\nsort: 1\ntype: 1\nq: 题\nanswer: 对\nerr: 6000")
        << QStringLiteral("t.txt:1: missing 'info'") << true;
    QTest::newRow("unknown key") << head + QStringLiteral("type: 1\nanswer: 对\ncolor: red")
                                 << QStringLiteral("t.txt:8: not a 'key: value' line of a known key") << false;
    QTest::newRow("type 4") << head + QStringLiteral("type: 4\nanswer: A")
                            << QStringLiteral("t.txt:1: type 4 is not 1, 2 or 3") << true;
    QTest::newRow("multiple choice BA")
        << head + QStringLiteral("type: 3\nA: 甲\nB: 乙\nC: 丙\nD: 丁\nanswer: BA")
        << QStringLiteral("t.txt:1: multiple-choice letters must be distinct A-D in ascending order: 'BA'") << true;
    QTest::newRow("answer names an empty option")
        << head + QStringLiteral("type: 2\nA: 甲\nB: 乙\nC: 丙\nanswer: D")
        << QStringLiteral("t.txt:1: the answer names option D, which is empty") << true;
    QTest::newRow("true/false answer not 对 or 错") << head + QStringLiteral("type: 1\nanswer: 是")
                                                << QStringLiteral("t.txt:1: a true/false answer is 对 or 错, not '是'") << true;
    // 5000 lies inside 1-99999 but is reserved, so it is refused like an id outside the range.
    QTest::newRow("id 5000") << QStringLiteral("id: 5000\nsort: 1\ntype: 1\nq: 题\nanswer: 对\nerr: 6000\ninfo: 解释")
                             << QStringLiteral("t.txt:1: id 5000 is outside 1-99999 or is the reserved 5000") << true;
    QTest::newRow("duplicated key") << head + QStringLiteral("type: 1\nq: 另一题\nanswer: 对")
                                    << QStringLiteral("t.txt:7: 'q' given twice in one question") << false;
}

void BankCheckTest::badBlocksAreReported() {
    QFETCH(QString, block);
    QFETCH(QString, problem);
    QFETCH(bool, rejected);
    // A good block follows, so one bad block must not spoil the next one.
    const Parsed p = parse(block + QStringLiteral("\n\nid: 8\nsort: 1\ntype: 1\nq: 好题\nanswer: 错\nerr: 6000\ninfo: 解释\n"));
    // Only the row's own problem is looked up, so other problems the same block causes do not fail
    // the test.
    QVERIFY2(p.problems.contains(problem), qPrintable(joined(p.problems)));
    QVERIFY(!p.questions.isEmpty());
    QCOMPARE(p.questions.last().id, 8);
    // A rejected bad block leaves only the good block, id 8. Otherwise both blocks are accepted
    // and id 8 comes last.
    if (rejected) QCOMPARE(p.questions.size(), 1);
}

// ---- checking a built bank ----

void BankCheckTest::initTestCase() {
    // The smallest bank that satisfies every rule: one category per subject, full plans for the
    // four classes in both subjects, and the visible practice sets 1-5 (100 each) and 11-20 (50 each).
    good_ = std::make_unique<TestBank>();
    // The counts passed to addPlan for one class and subject add up to the totals the check
    // demands: 40+60 = 100 for C1, A2 and A1 in subject one, 20+30 = 50 for D, and 20+20+10 = 50
    // in subject four.
    TestBank& bank = *good_;
    bank.addSort(1, QStringLiteral("道路交通安全法律、法规和规章"));
    bank.addSort(11, QStringLiteral("安全行车常识"));
    for (const QString& lic : {QStringLiteral("C1"), QStringLiteral("A2"), QStringLiteral("A1")})
        bank.addPlan(lic, 1, 1, 40, 60, 0);
    bank.addPlan(QStringLiteral("D"), 1, 1, 20, 30, 0);
    for (const QString& lic : {QStringLiteral("C1"), QStringLiteral("A2"), QStringLiteral("A1"), QStringLiteral("D")})
        bank.addPlan(lic, 3, 11, 20, 20, 10);

    TestQuestion trueFalse;
    trueFalse.type = 1;
    // True/false questions carry no options, so all four are cleared.
    trueFalse.a = trueFalse.b = trueFalse.c = trueFalse.d = QString();
    // Single choice keeps TestQuestion's default type and changes only the answer, to B.
    TestQuestion single;
    single.answer = QStringLiteral("B");
    TestQuestion multiple;
    multiple.type = 3;
    multiple.answer = QStringLiteral("ACD");
    // 科目一: sets 1-2 true/false, 3-5 single choice; ids 1-500.
    for (int set = 1; set <= 5; ++set) {
        // Set s holds ids (s-1)*100+1 to s*100. Set 3, the first single-choice set, therefore
        // begins at 201, the question given the picture below.
        TestQuestion q = set <= 2 ? trueFalse : single;
        q.sort = 1;
        q.examType = 1;
        q.set = set;
        bank.addQuestions((set - 1) * 100 + 1, 100, q);
    }
    // 科目四: sets 11-12 true/false, 13-14 single, 15-20 multiple choice; ids 1001-1500.
    for (int set = 11; set <= 20; ++set) {
        // Set s holds ids 1001+(s-11)*50 onward. This puts true/false at 1001-1100, single choice
        // at 1101-1200 and multiple choice at 1201-1500, which the broken-bank rows address by id.
        TestQuestion q = set <= 12 ? trueFalse : set <= 14 ? single : multiple;
        q.sort = 11;
        q.examType = 2;
        q.set = set;
        bank.addQuestions(1001 + (set - 11) * 50, 50, q);
    }
    bank.writePicture(QStringLiteral("sign.jpg"), 16, 10);
    bank.writeFile(QStringLiteral("flash/fog.html"), "<html></html>");
    // Both pages are written and copied with the bank. The link rows show the check ties each of
    // them to question 1001, whose dhlj is "fog".
    bank.writeFile(QStringLiteral("flash/fogx.html"), "<html></html>");
    bank.exec(QStringLiteral("UPDATE subject SET subpic = ? WHERE subid = ?"), {QStringLiteral("sign.jpg"), 201});
    bank.exec(QStringLiteral("UPDATE subject SET dhlj = ? WHERE subid = ?"), {QStringLiteral("fog"), 1001});
    // Media values that name nothing are not media.
    bank.exec(QStringLiteral("UPDATE subject SET subpic = ? WHERE subid = ?"), {QStringLiteral("NULL"), 202});
    // The text "NULL" and a value of only spaces must count as no media. Otherwise the good bank
    // would be missing upload/NULL and a blank-named flash page.
    bank.exec(QStringLiteral("UPDATE subject SET dhlj = ? WHERE subid = ?"), {QStringLiteral("  "), 1002});
}

void BankCheckTest::cleanupTestCase() { good_.reset(); }

// Returns an empty path when any of the four files fails to copy, and every caller verifies the
// path before checking. An empty sql gives an untouched copy.
QString BankCheckTest::brokenCopy(QTemporaryDir& dir, const QString& sql, const QVariantList& params) {
    const QDir out(dir.path());
    out.mkpath(QStringLiteral("upload"));
    out.mkpath(QStringLiteral("flash"));
    const QDir from(good_->folder());
    for (const QString& name : {QStringLiteral("Exam.db"), QStringLiteral("upload/sign.jpg"),
                               QStringLiteral("flash/fog.html"), QStringLiteral("flash/fogx.html")})
        if (!QFile::copy(from.filePath(name), out.filePath(name))) return {};
    const QString path = out.filePath(QStringLiteral("Exam.db"));
    if (!sql.isEmpty()) {
        Connection conn;
        conn.open(path);
        if (params.isEmpty()) {
            // Without parameters the text goes to conn.exec, which lets one row run several
            // statements, such as the table rebuild below.
            conn.exec(sql);
        } else {
            Query q(&conn);
            // With parameters the statement runs once through a Query with the values bound in
            // order.
            q.setSql({sql}, params);
            q.ExecSQL();
        }
    }
    return path;
}

void BankCheckTest::goodBankPasses() {
    QTemporaryDir dir;
    const QString path = brokenCopy(dir, QString(), {});
    QVERIFY(!path.isEmpty());
    const QStringList problems = Bank::checkDatabase(path);
    QVERIFY2(problems.isEmpty(), qPrintable(joined(problems)));
}

// The learner's record lives in tables of its own beside the bank; a bank that has them, with
// answers, a handed-in exam, the mistakes book and favourites in them, is as good as one without.
void BankCheckTest::goodBankWithTheLearnersRecordPasses() {
    // Record tables written by Record's own functions are added to a copy, and the check must
    // still report nothing.
    QTemporaryDir dir;
    const QString path = brokenCopy(dir, QString(), {});
    QVERIFY(!path.isEmpty());
    {
        Connection conn;
        conn.open(path);
        // With its other fields left at their defaults, this answer on question 201 counts as a
        // mistake: the mistakes book then holds exactly one entry.
        Record::Answer wrong;
        wrong.session = 1;
        wrong.subid = 201;
        Record::recordAnswer(conn, wrong);
        Record::Exam exam;
        exam.licId = QStringLiteral("C1");
        Record::recordExam(conn, exam);
        Record::setFavourite(conn, 1001, true);
        QCOMPARE(Record::mistakes(conn).size(), 1);
    }
    const QStringList problems = Bank::checkDatabase(path);
    QVERIFY2(problems.isEmpty(), qPrintable(joined(problems)));
}

void BankCheckTest::brokenBankIsReported_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QString>("problem");
    const QString setAnswer = QStringLiteral("UPDATE subject SET answer = ? WHERE subid = ?");
    const QString setTitle = QStringLiteral("UPDATE subject SET subtitle = ? WHERE subid = ?");
    const QString setPicture = QStringLiteral("UPDATE subject SET subpic = ? WHERE subid = ?");

    // Subtracting one from pdt in the C1 subject-one plan turns 100 into 99.
    QTest::newRow("科目一 plan short of 100")
        << QStringLiteral("UPDATE ratio SET pdt = pdt - 1 WHERE licId = ? AND examType = ?")
        << QVariantList{QStringLiteral("C1"), 1} << QStringLiteral("plan of class C1, examType 1 adds up to 99, not 100");
    // Adding one to dxt in D's examType 3 plan turns 20+20+10 = 50 into 51.
    QTest::newRow("科目四 plan over 50")
        << QStringLiteral("UPDATE ratio SET dxt = dxt + 1 WHERE licId = ? AND examType = ?")
        << QVariantList{QStringLiteral("D"), 3} << QStringLiteral("plan of class D, examType 3 adds up to 51, not 50");
    // The multiple-choice questions of category 11 are ids 1201-1500. Setting errorTimes to 5000
    // on all those above 1205 leaves only 1201-1205 above 5000, five questions where the plan
    // wants 10.
    QTest::newRow("plan row that cannot be filled")
        << QStringLiteral("UPDATE subject SET errorTimes = ? WHERE sortid = ? AND subtype = ? AND subid > ?")
        << QVariantList{5000, 11, 3, 1205}
        << QStringLiteral("plan row C1/examType 3/category 11 wants 10 questions of type 3 with errorTimes above 5000, the bank has 5");
    // Moving question 1 to examType 2 puts questions of both subjects into category 1.
    QTest::newRow("category of both subjects")
        << QStringLiteral("UPDATE subject SET examType = ? WHERE subid = ?") << QVariantList{2, 1}
        << QStringLiteral("category 1 holds questions of both subjects");
    // Question 1 is true/false, where only A or B is valid.
    QTest::newRow("true/false answer C") << setAnswer << QVariantList{QStringLiteral("C"), 1}
                                         << QStringLiteral("question 1: true/false answer 'C' is not A or B");
    QTest::newRow("multiple-choice letters out of order")
        << setAnswer << QVariantList{QStringLiteral("DA"), 1201}
        << QStringLiteral("question 1201: multiple-choice answer 'DA' is not 2-4 letters A-D in ascending order");
    QTest::newRow("answer naming an empty option")
        << QStringLiteral("UPDATE subject SET answer = ?, optd = NULL WHERE subid = ?") << QVariantList{QStringLiteral("D"), 1101}
        << QStringLiteral("question 1101: the answer names option D, which is empty");
    // Putting "ZZ" in front of a properly encoded title leaves a text that is not hex, and the
    // check quotes the offending pair.
    QTest::newRow("title not hex") << setTitle << QVariantList{QStringLiteral("ZZ") + EncodeStoredText(QStringLiteral("题")), 1}
                                   << QStringLiteral("question 1: title is not valid hex: 'ZZ' is not a valid hexadecimal value");
    // encodeBytes turns raw bytes into valid hex, so only the GBK decoding of these bytes can
    // fail.
    QTest::newRow("title not GBK") << setTitle << QVariantList{StoredText::encodeBytes("\xD6\xD0\x81\x20"), 1}
                                   << QStringLiteral("question 1: title does not decode to GBK text");
    QTest::newRow("title cut off inside a character")
        << setTitle << QVariantList{StoredText::encodeBytes("\xD6\xD0\xCE"), 1}
        << QStringLiteral("question 1: title does not decode to GBK text");
    // sybz holds a question's practice set. Taking question 1 out of set 1 leaves 99 of the 100
    // required.
    QTest::newRow("practice set short")
        << QStringLiteral("UPDATE subject SET sybz = 0 WHERE subid = ?") << QVariantList{1}
        << QStringLiteral("practice set 1 holds 99 questions, not 100");
    // Set 21 is not one of the visible sets, yet one question placed there is still counted
    // against the 50 a subject-four set must hold.
    QTest::newRow("hidden practice set begun")
        << QStringLiteral("UPDATE subject SET sybz = 21 WHERE subid = ?") << QVariantList{1001}
        << QStringLiteral("practice set 21 holds 1 questions, not 50");
    QTest::newRow("missing picture") << setPicture << QVariantList{QStringLiteral("nosuch.jpg"), 1}
                                     << QStringLiteral("question 1: picture upload/nosuch.jpg is missing");
    QTest::newRow("picture leaving its folder") << setPicture << QVariantList{QStringLiteral("../Exam.db"), 1}
                                                << QStringLiteral("question 1: picture name '../Exam.db' leaves the upload folder");
    QTest::newRow("missing animation page")
        << QStringLiteral("UPDATE subject SET dhlj = ? WHERE subid = ?") << QVariantList{QStringLiteral("rain"), 1001}
        << QStringLiteral("question 1001: animation page flash/rain.html is missing");
    // values the program reads as whole numbers but cannot
    const QString outside = QStringLiteral(" is outside the whole numbers the program reads (-2147483648 to 2147483647)");
    // 3000001001 is above 2147483647. The row is still found and named by its full number.
    QTest::newRow("question number beyond the integers read")
        << QStringLiteral("UPDATE subject SET subid = ? WHERE subid = ?") << QVariantList{Q_INT64_C(3000001001), 1}
        << QStringLiteral("question 3000001001: subid 3000001001") + outside;
    // -2147483649 is one below the lowest int.
    QTest::newRow("negative question number beyond the integers read")
        << QStringLiteral("UPDATE subject SET subid = ? WHERE subid = ?") << QVariantList{Q_INT64_C(-2147483649), 2}
        << QStringLiteral("question -2147483649: subid -2147483649") + outside;
    // 4294967296 is 2^32, outside the range even though it fits in 64 bits.
    QTest::newRow("plan count beyond the integers read")
        << QStringLiteral("UPDATE ratio SET dxt = ? WHERE licId = ? AND examType = ?")
        << QVariantList{Q_INT64_C(4294967296), QStringLiteral("C1"), 1}
        << QStringLiteral("plan row C1/examType 1/category 1: dxt 4294967296") + outside;
    QTest::newRow("plan category as text")
        << QStringLiteral("UPDATE ratio SET sortId = ? WHERE licId = ? AND examType = ?")
        << QVariantList{QStringLiteral("eleven"), QStringLiteral("D"), 3}
        << QStringLiteral("plan row D/examType 3/category eleven: sortId 'eleven' is not a whole number");
    QTest::newRow("subject as text") << QStringLiteral("UPDATE subject SET examType = ? WHERE subid = ?")
                                     << QVariantList{QStringLiteral("一"), 5}
                                     << QStringLiteral("question 5: examType '一' is not a whole number");
    // SQLite's CREATE TABLE … AS SELECT copies the columns but no constraints, so the rebuilt
    // table accepts a NULL subid. The check reports such a row as question NULL.
    QTest::newRow("question without a number")
        << QStringLiteral("ALTER TABLE subject RENAME TO old; CREATE TABLE subject AS SELECT * FROM old;"
                          " DROP TABLE old; UPDATE subject SET subid = NULL WHERE subid = 7")
        << QVariantList{} << QStringLiteral("question NULL: subid is empty");
    QTest::newRow("missing table") << QStringLiteral("DROP TABLE Exercise") << QVariantList{}
                                   << QStringLiteral("table Exercise is missing");
    QTest::newRow("missing column") << QStringLiteral("ALTER TABLE notes DROP COLUMN da") << QVariantList{}
                                    << QStringLiteral("table notes has no column da");
}

void BankCheckTest::brokenBankIsReported() {
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = brokenCopy(dir, sql, params);
    QVERIFY(!path.isEmpty());
    const QStringList problems = Bank::checkDatabase(path);
    QVERIFY2(problems.contains(problem), qPrintable(joined(problems)));
}

// A missing file gives exactly one "does not exist" problem. A file of 2048 'x' bytes gives
// exactly one problem, a database error.
void BankCheckTest::checkOfMissingOrForeignFile() {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("Exam.db"));
    QCOMPARE(Bank::checkDatabase(missing), QStringList{missing + QStringLiteral(" does not exist")});
    QFile junk(missing);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(2048, 'x'));
    junk.close();
    const QStringList problems = Bank::checkDatabase(missing);
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().startsWith(QStringLiteral("database error: ")), qPrintable(problems.first()));
    QVERIFY(QFile::exists(missing)); // never replaced or created by a check
}

// A page of the file overwritten (a bad copy, a broken disk): the tables the check reads stay
// readable, the damage is elsewhere.
void BankCheckTest::damagedFileIsReported_data() {
    QTest::addColumn<QString>("object"); // whose first page is hit
    QTest::addColumn<int>("offset");     // in that page
    QTest::addColumn<QByteArray>("bytes");
    // The first page of the named table or index is hit directly, while sqlite_master and the
    // other tables the check reads stay intact.
    QTest::newRow("the paper table overwritten") << QStringLiteral("notes") << 0 << QByteArray(512, 'Z');
    QTest::newRow("the index of the marks overwritten") << QStringLiteral("subject_mark") << 0 << QByteArray(512, 'Z');
    // Offset 7 of a b-tree page header holds its count of fragmented free bytes, so a single wrong
    // byte there damages the page without garbling it.
    QTest::newRow("a wrong free-space count in the index of the marks")
        << QStringLiteral("subject_mark") << 7 << QByteArray("\x0f", 1);
}

void BankCheckTest::damagedFileIsReported() {
    QFETCH(QString, object);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = brokenCopy(dir, QString(), {});
    QVERIFY(!path.isEmpty());
    qint64 page = 0, pageSize = 0;
    {
        Connection conn;
        conn.open(path);
        Query q(&conn);
        // rootpage in sqlite_master is the first page of that table or index.
        q.setSql({QStringLiteral("SELECT rootpage AS n FROM sqlite_master WHERE name = ?")}, {object});
        q.Open();
        page = q.field(QStringLiteral("n")).toLongLong();
        q.setSql({QStringLiteral("PRAGMA page_size")});
        q.Open();
        pageSize = q.field(QStringLiteral("page_size")).toLongLong();
    }
    // Page numbers start at 1, so the page begins at byte (page-1)*pageSize. Requiring page > 1
    // keeps the write off the file header page.
    QVERIFY(page > 1 && pageSize > 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek((page - 1) * pageSize + offset));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();
    const QStringList problems = Bank::checkDatabase(path);
    // The damage must be reported exactly once, on a single line, whatever other problems the
    // broken page causes.
    const auto damaged = std::count_if(problems.begin(), problems.end(), [](const QString& p) {
        return p.startsWith(QStringLiteral("the file is damaged: ")) && !p.contains(QLatin1Char('\n'));
    });
    QVERIFY2(damaged == 1, qPrintable(joined(problems)));
}

void BankCheckTest::mediaLinksLeavingTheirFolderAreReported_data() {
    QTest::addColumn<QString>("media");  // the file replaced by a link
    QTest::addColumn<QString>("target"); // the link's target; %OUTSIDE% = a file in another folder
    // When this column is empty the check must report nothing at all. Otherwise it must report
    // exactly this one problem.
    QTest::addColumn<QString>("problem"); // "" = the bank passes
    QTest::newRow("picture linked to a file elsewhere")
        << QStringLiteral("upload/sign.jpg") << QStringLiteral("%OUTSIDE%")
        << QStringLiteral("question 201: picture upload/sign.jpg is a link that leaves the upload folder");
    QTest::newRow("page linked to the bank itself")
        << QStringLiteral("flash/fogx.html") << QStringLiteral("../Exam.db")
        << QStringLiteral("question 1001: animation page flash/fogx.html is a link that leaves the flash folder");
    QTest::newRow("page linked to the root folder")
        << QStringLiteral("flash/fog.html") << QStringLiteral("/")
        << QStringLiteral("question 1001: animation page flash/fog.html is a link that leaves the flash folder");
    QTest::newRow("picture linked to another picture beside it")
        << QStringLiteral("upload/sign.jpg") << QStringLiteral("copy.jpg") << QString();
}

void BankCheckTest::mediaLinksLeavingTheirFolderAreReported() {
    QFETCH(QString, media);
    QFETCH(QString, target);
    QFETCH(QString, problem);
    QTemporaryDir dir, outside;
    const QString path = brokenCopy(dir, QString(), {});
    QVERIFY(!path.isEmpty());
    const QDir root(dir.path());
    // copy.jpg is a real picture beside sign.jpg. The passing row links to it, showing that a link
    // is refused only when it leaves the folder.
    QVERIFY(QFile::copy(root.filePath(QStringLiteral("upload/sign.jpg")), root.filePath(QStringLiteral("upload/copy.jpg"))));
    QVERIFY(QFile::copy(root.filePath(QStringLiteral("upload/sign.jpg")), outside.filePath(QStringLiteral("sign.jpg"))));
    // The placeholder becomes an absolute path into a second temporary folder outside the bank.
    target.replace(QStringLiteral("%OUTSIDE%"), outside.filePath(QStringLiteral("sign.jpg")));
    QVERIFY(QFile::remove(root.filePath(media)));
    // The media file is deleted first, because QFile::link does not replace an existing file.
    QVERIFY(QFile::link(target, root.filePath(media)));
    const QStringList problems = Bank::checkDatabase(path);
    if (problem.isEmpty()) QVERIFY2(problems.isEmpty(), qPrintable(joined(problems)));
    else QCOMPARE(problems, QStringList{problem});
}

// The program holds its bank for as long as it runs; the read-only check still works on it.
void BankCheckTest::checkRunsWhileTheProgramHoldsTheBank() {
    QTemporaryDir dir;
    const QString path = brokenCopy(dir, QString(), {});
    QVERIFY(!path.isEmpty());
    // The lock stays held until the test ends. Both the in-process check and the examtool run must
    // succeed on a bank held this way.
    BankLock program(path);
    QCOMPARE(int(program.lock()), int(BankLock::Result::Locked));
    QVERIFY2(Bank::checkDatabase(path).isEmpty(), qPrintable(joined(Bank::checkDatabase(path))));
    const QString tool = examtool();
    // This runs after the in-process check, so that part is still tested when examtool is not
    // built.
    if (tool.isEmpty()) QSKIP("examtool is not built (EXAM_BUILD_DIR)");
    QProcess p;
    p.start(tool, {QStringLiteral("check"), path});
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitCode(), 0);
    // The lock file named after the bank must still exist once the check process has finished.
    QVERIFY(QFile::exists(path + QStringLiteral(".lock"))); // still held
}

// ---- the examtool program ----

QString BankCheckTest::examtool() const {
    const QString folder = qEnvironmentVariable("EXAM_BUILD_DIR");
    const QString path = QDir(folder).filePath(QStringLiteral("examtool"));
    return !folder.isEmpty() && QFile::exists(path) ? path : QString();
}

namespace {
// code stays -1 when the process did not finish within two minutes or did not exit normally, so
// such a run fails every exit-code comparison.
struct Run {
    int code = -1;
    QString out, err;
};
Run run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) return r;
    r.code = p.exitCode();
    // Output is read as UTF-8 and trimmed, so endsWith and equality checks ignore a trailing
    // newline.
    r.out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    r.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return r;
}
} // namespace

// The exit codes under test: 0 with "no problems found", 1 when problems are found or the file is
// missing, and 2 when no file is given.
void BankCheckTest::examtoolCheckExitCodes() {
    const QString tool = examtool();
    if (tool.isEmpty()) QSKIP("examtool is not built (EXAM_BUILD_DIR)");
    QTemporaryDir goodDir, brokenDir;
    const QString good = brokenCopy(goodDir, QString(), {});
    const QString broken = brokenCopy(brokenDir, QStringLiteral("UPDATE subject SET answer = ? WHERE subid = ?"),
                                      {QStringLiteral("C"), 1});
    QVERIFY(!good.isEmpty() && !broken.isEmpty());

    const Run ok = run(tool, {QStringLiteral("check"), good});
    QCOMPARE(ok.code, 0);
    QVERIFY2(ok.out.endsWith(QStringLiteral("no problems found")), qPrintable(ok.out));
    const Run bad = run(tool, {QStringLiteral("check"), broken});
    QCOMPARE(bad.code, 1);
    QVERIFY2(bad.out.contains(QStringLiteral("error: question 1: true/false answer 'C' is not A or B")), qPrintable(bad.out));
    // The broken copy differs from the good bank by one answer only, so the count line reads
    // exactly one problem.
    QVERIFY2(bad.out.endsWith(QStringLiteral("1 problem(s)")), qPrintable(bad.out));
    QCOMPARE(run(tool, {QStringLiteral("check"), goodDir.filePath(QStringLiteral("none.db"))}).code, 1);
    QCOMPARE(run(tool, {QStringLiteral("check")}).code, 2); // usage
}

// Encoding a mixed text with the tool must match EncodeStoredText, and decoding must give the text
// back. Invalid hex, bytes that are not GBK and an emoji must each end with exit code 1.
void BankCheckTest::examtoolEncodeDecodeRoundTrip() {
    const QString tool = examtool();
    if (tool.isEmpty()) QSKIP("examtool is not built (EXAM_BUILD_DIR)");
    const QString text = QStringLiteral("红灯停，绿灯行（Stop）");
    const Run encoded = run(tool, {QStringLiteral("encode"), text});
    QCOMPARE(encoded.code, 0);
    QCOMPARE(encoded.out, EncodeStoredText(text)); // the tool and the program share the key
    const Run decoded = run(tool, {QStringLiteral("decode"), encoded.out});
    QCOMPARE(decoded.code, 0);
    QCOMPARE(decoded.out, text);
    const Run badHex = run(tool, {QStringLiteral("decode"), QStringLiteral("41GG")});
    QCOMPARE(badHex.code, 1);
    // The error text must quote the pair that is not hex.
    QVERIFY2(badHex.err.contains(QStringLiteral("'GG'")), qPrintable(badHex.err));
    const Run notGbk = run(tool, {QStringLiteral("decode"), StoredText::encodeBytes("\x81\x20")});
    QCOMPARE(notGbk.code, 1);
    QCOMPARE(run(tool, {QStringLiteral("encode"), QStringLiteral("😀")}).code, 1);
}

QTEST_MAIN(BankCheckTest)
#include "test_bankcheck.moc"
