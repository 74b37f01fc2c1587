// The bank's quality check: each kind of finding on a small bank, allowances, and examtool quality.
#include "TestBank.h"

#include "BankQuality.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

namespace {
// A stem of random common characters: two such stems share almost no bigram.
QString randomStem(QRandomGenerator& random) {
    QString s;
    // Appends fourteen code points, each 0x4E00 plus a value from bounded(0x51A5), which lies in
    // [0, 0x51A5); the full-width question mark then makes the stem read as a question.
    for (int i = 0; i < 14; ++i) s.append(QChar(char16_t(0x4E00 + random.bounded(0x51A5))));
    return s + QStringLiteral("？");
}

// Reduces findings to their key strings so that tests can check for one key with contains() and
// print every key when a check fails.
QStringList keys(const QVector<Bank::Finding>& findings) {
    QStringList out;
    for (const Bank::Finding& f : findings) out << f.key;
    return out;
}
} // namespace

// Each slot runs against a fresh bank built by init() and dropped by cleanup(), so a change made
// by one test never reaches the next.
class BankQualityTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cleanBankHasNoFinding();
    void findings_data();
    void findings();
    void samePictureUnderTwoNames_data();
    void samePictureUnderTwoNames();
    void oneFactAskedThreeTimesIsACluster();
    void keysThatLeanOneWay_data();
    void keysThatLeanOneWay();
    void similarityIgnoresPunctuation();
    void allowancesAreRead();
    void examtoolQualityHonoursAllowances();

private:
    // Gives a question left with id 0 the next free id, and replaces the placeholder title 题目 with
    // a random stem so that such questions are not reported as duplicates of each other.
    void add(TestQuestion q);
    std::unique_ptr<TestBank> bank_;
    // A fixed seed makes the random stems, and so the findings they produce, the same on every
    // run.
    QRandomGenerator random_{20261213};
    int nextId_ = 1;
};

void BankQualityTest::add(TestQuestion q) {
    // Ids follow the order of insertion. In init() the true/false questions get the odd ids 1..47,
    // the single-choice questions get the even ids 2..48, and the multiple-choice questions get
    // 49..68. The SQL in the data rows relies on this.
    if (q.id == 0) q.id = nextId_++;
    if (q.title == QStringLiteral("题目")) q.title = randomStem(random_);
    bank_->addQuestion(q);
}

// Two categories, both planned, 24 true/false and 24 single-choice questions in 科目一 and
// 20 multiple-choice questions in 科目四, every key spread evenly, each with a sourced explanation.
void BankQualityTest::init() {
    bank_ = std::make_unique<TestBank>();
    nextId_ = 1;
    bank_->addSort(1, QStringLiteral("道路交通安全法律、法规和规章"));
    bank_->addSort(11, QStringLiteral("安全行车常识"));
    bank_->addPlan(QStringLiteral("C1"), 1, 1, 40, 60, 0);
    bank_->addPlan(QStringLiteral("C1"), 3, 11, 20, 20, 10);
    const QString info = QStringLiteral("《道路交通安全法》规定，机动车不得这样做。");
    for (int i = 0; i < 24; ++i) {
        TestQuestion tf;
        tf.type = 1;
        // True/false questions carry no options, so all four are cleared.
        tf.a = tf.b = tf.c = tf.d = QString();
        // Alternating the key gives an even split: 12 questions answer A and 12 answer B.
        tf.answer = i % 2 ? QStringLiteral("A") : QStringLiteral("B");
        tf.info = info;
        add(tf);
        TestQuestion single;
        // Cycling through A to D gives each key to exactly 6 of the 24 questions.
        single.answer = QString(QChar('A' + i % 4));
        // Distinct random options keep each question's options from matching one another.
        single.a = randomStem(random_);
        single.b = randomStem(random_);
        single.c = randomStem(random_);
        single.d = randomStem(random_);
        single.info = info;
        add(single);
    }
    for (int i = 0; i < 20; ++i) {
        TestQuestion multi;
        multi.type = 3;
        multi.sort = 11;
        multi.examType = 2;
        // The five patterns repeat every five questions, so each key is used 4 times. By letter
        // count that is 8 with two letters, 8 with three and 4 with four.
        multi.answer = QStringList{QStringLiteral("AB"), QStringLiteral("ABC"), QStringLiteral("ABCD"),
                                   QStringLiteral("BD"), QStringLiteral("ACD")}[i % 5];
        multi.info = info;
        add(multi);
    }
}

void BankQualityTest::cleanup() { bank_.reset(); }

// Every "nothing new" case below relies on this baseline; if init() alone produced findings, those
// cases could not be checked.
void BankQualityTest::cleanBankHasNoFinding() {
    const QStringList found = keys(Bank::qualityFindings(bank_->dbPath()));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void BankQualityTest::findings_data() {
    // Rows take ids 1001 and 1002 by their position, which is why the expected keys name those
    // ids.
    QTest::addColumn<QVariantList>("rows"); // pairs of (title, info) for true/false questions of 科目一
    QTest::addColumn<QString>("sql");       // applied after the rows
    QTest::addColumn<QString>("expected");  // a key that must be found; "" = nothing new
    const QString info = QStringLiteral("《道路交通安全法实施条例》第五十一条。");
    const QString stem = QStringLiteral("在没有交通信号灯控制的交叉路口，转弯的机动车应当让直行的车辆先行。");
    QTest::newRow("the same question twice")
        << QVariantList{stem, info, stem, info} << QString() << QStringLiteral("duplicate 1001 1002");
    QTest::newRow("the same fact reworded")
        << QVariantList{stem, info, QStringLiteral("在没有交通信号灯控制的交叉路口，转弯的机动车要让直行的车辆先行。"), info}
        << QString() << QStringLiteral("near-duplicate 1001 1002");
    // The update links 1001 to p1001.jpg (red) and 1002 to p1002.jpg (blue), so the two identical
    // stems ask about different pictures.
    QTest::newRow("one stem on two different pictures is no duplicate")
        << QVariantList{QStringLiteral("这个标志是何含义？"), info, QStringLiteral("这个标志是何含义？"), info}
        << QStringLiteral("UPDATE subject SET subpic = 'p' || subid || '.jpg' WHERE subid > 1000") << QString();
    // An explanation that is only whitespace counts as missing.
    QTest::newRow("no explanation") << QVariantList{stem, QStringLiteral("  ")} << QString()
                                    << QStringLiteral("explanation 1001");
    QTest::newRow("a rule without its source")
        << QVariantList{stem, QStringLiteral("转弯的车辆不得妨碍直行车辆。")} << QString() << QStringLiteral("source 1001");
    QTest::newRow("a piece of advice needs no source")
        << QVariantList{stem, QStringLiteral("转弯前先减速，看清路口情况。")} << QString() << QString();
    // Question 2 is a single-choice question from init(); blanking its fourth option leaves it
    // with three.
    QTest::newRow("single choice with three options") << QVariantList{}
        << QStringLiteral("UPDATE subject SET optd = '' WHERE subid = 2") << QStringLiteral("options 2");
    QTest::newRow("a category no plan draws") << QVariantList{}
        << QStringLiteral("INSERT INTO sort (sortID, sortName) VALUES (7, '摩托车专用知识')")
        << QStringLiteral("unplanned-category 7");
}

void BankQualityTest::findings() {
    QFETCH(QVariantList, rows);
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    // Rows are read in (title, info) pairs; a trailing unpaired element is ignored.
    for (int i = 0; i + 1 < rows.size(); i += 2) {
        TestQuestion q;
        q.id = 1001 + i / 2;
        q.type = 1;
        q.title = rows[i].toString();
        q.info = rows[i + 1].toString();
        q.a = q.b = q.c = q.d = QString();
        add(q);
        QImage picture(160, 100, QImage::Format_RGB32);
        // The first row's picture is red and the second's is blue, so two rows never share pixels.
        picture.fill(i == 0 ? Qt::red : Qt::blue);
        QVERIFY(picture.save(QDir(bank_->folder()).filePath(QStringLiteral("upload/p%1.jpg").arg(q.id))));
    }
    // The SQL runs after the rows and pictures exist, so it can link questions to those pictures.
    if (!sql.isEmpty()) bank_->exec(sql);
    // Pictures written for rows that end up without one would be unused: drop them.
    for (int i = 0; i + 1 < rows.size(); i += 2)
        if (bank_->value(QStringLiteral("SELECT count(*) AS v FROM subject WHERE subpic = ?"),
                         {QStringLiteral("p%1.jpg").arg(1001 + i / 2)}).toInt() == 0)
            QFile::remove(QDir(bank_->folder()).filePath(QStringLiteral("upload/p%1.jpg").arg(1001 + i / 2)));
    const QStringList found = keys(Bank::qualityFindings(bank_->dbPath()));
    if (expected.isEmpty())
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    else
        QVERIFY2(found.contains(expected), qPrintable(found.join(QLatin1Char('\n'))));
}

// The second row has the same non-matching pixels as the third, yet it is expected to be found.
// There the match must come from the names, which are equal after their s1-/s4- prefixes.
void BankQualityTest::samePictureUnderTwoNames_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("samePixels");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one file copied") << QStringLiteral("a.jpg") << QStringLiteral("b.jpg") << true
                                     << QStringLiteral("same-picture a.jpg b.jpg");
    QTest::newRow("one sign drawn for two subjects")
        << QStringLiteral("s1-no-horn.jpg") << QStringLiteral("s4-no-horn.jpg") << false
        << QStringLiteral("same-picture s1-no-horn.jpg s4-no-horn.jpg");
    QTest::newRow("two different pictures") << QStringLiteral("a.jpg") << QStringLiteral("b.jpg") << false
                                            << QString();
}

void BankQualityTest::samePictureUnderTwoNames() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, samePixels);
    QFETCH(QString, expected);
    QImage a(160, 100, QImage::Format_RGB32);
    a.fill(Qt::white);
    // b starts as a copy of a and is only changed inside the 80×60 rectangle.
    QImage b = a;
    for (int y = 20; y < 80; ++y)
        for (int x = 40; x < 120; ++x) {
            a.setPixel(x, y, qRgb(200, 0, 0));
            // For different pixels, the rectangle's upper half (y < 50) turns blue and its lower
            // half matches the white background.
            b.setPixel(x, y, samePixels ? qRgb(200, 0, 0) : (y < 50 ? qRgb(0, 0, 200) : qRgb(255, 255, 255)));
        }
    QVERIFY(a.save(QDir(bank_->folder()).filePath(QStringLiteral("upload/") + first)));
    QVERIFY(b.save(QDir(bank_->folder()).filePath(QStringLiteral("upload/") + second)));
    // Questions 1 and 3 are both true/false questions from init().
    bank_->exec(QStringLiteral("UPDATE subject SET subpic = ? WHERE subid = 1"), {first});
    bank_->exec(QStringLiteral("UPDATE subject SET subpic = ? WHERE subid = 3"), {second});
    const QStringList found = keys(Bank::qualityFindings(bank_->dbPath()));
    if (expected.isEmpty())
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    else
        QVERIFY2(found.contains(expected), qPrintable(found.join(QLatin1Char('\n'))));
}

void BankQualityTest::oneFactAskedThreeTimesIsACluster() {
    const QString info = QStringLiteral("《道路交通安全法》第四十七条。");
    for (const QString& title : {QStringLiteral("机动车行经人行横道时，应当减速行驶；遇行人正在通过时，应当停车让行。"),
                                 QStringLiteral("机动车行经人行横道时应当减速，遇行人正在通过时应当停车让行。"),
                                 QStringLiteral("机动车行经人行横道，应当减速行驶；遇行人正在通过人行横道，应当停车让行。")}) {
        TestQuestion q;
        q.type = 1;
        q.a = q.b = q.c = q.d = QString();
        q.title = title;
        q.info = info;
        add(q);
    }
    const QStringList found = keys(Bank::qualityFindings(bank_->dbPath()));
    // A cluster is keyed by its first question. The three questions take the next three ids, so
    // for example 69, 70 and 71 give "cluster 69".
    QVERIFY2(found.contains(QStringLiteral("cluster %1").arg(nextId_ - 3)), qPrintable(found.join(QLatin1Char('\n'))));
}

void BankQualityTest::keysThatLeanOneWay_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("single choice mostly A")
        << QStringLiteral("UPDATE subject SET answer = 'A' WHERE subtype = 2 AND subid % 8 <> 0")
        << QStringList{QStringLiteral("spread single-choice 1 A"), QStringLiteral("spread single-choice 1 B"),
                       QStringLiteral("spread single-choice 1 C")};
    QTest::newRow("true/false mostly right")
        << QStringLiteral("UPDATE subject SET answer = 'A' WHERE subtype = 1 AND subid > 12")
        << QStringList{QStringLiteral("spread true-false 1")};
    QTest::newRow("multiple choice mostly three letters")
        << QStringLiteral("UPDATE subject SET answer = 'ABD' WHERE subtype = 3 AND subid % 5 <> 0")
        << QStringList{QStringLiteral("spread multiple-choice 2 3")};
}

void BankQualityTest::keysThatLeanOneWay() {
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    bank_->exec(sql);
    const QStringList found = keys(Bank::qualityFindings(bank_->dbPath()));
    for (const QString& key : expected) QVERIFY2(found.contains(key), qPrintable(found.join(QLatin1Char('\n'))));
}

void BankQualityTest::similarityIgnoresPunctuation() {
    QCOMPARE(Bank::bigramSimilarity(QStringLiteral("机动车，应当减速。"), QStringLiteral("机动车应当减速")), 1.0);
    QCOMPARE(Bank::bigramSimilarity(QStringLiteral("甲乙"), QStringLiteral("丙丁")), 0.0);
    const double half = Bank::bigramSimilarity(QStringLiteral("甲乙丙"), QStringLiteral("甲乙丁"));
    // Each string yields two bigrams and they share only 甲乙, so the score lies near one half.
    QVERIFY(half > 0.4 && half < 0.6);
}

void BankQualityTest::allowancesAreRead() {
    bank_->writeFile(QStringLiteral("allow.txt"),
                     "# reviewed pairs\n"
                     "near-duplicate 1 2 | one asks the rule, the other a case\n"
                     "\n"
                     "same-picture a.jpg b.jpg\n"
                     " | a reason without a key\n");
    const Bank::Allowances a = Bank::readAllowances(QDir(bank_->folder()).filePath(QStringLiteral("allow.txt")));
    QCOMPARE(a.reasons.size(), 1);
    QCOMPARE(a.reasons.value(QStringLiteral("near-duplicate 1 2")), QStringLiteral("one asks the rule, the other a case"));
    QCOMPARE(a.problems.size(), 2);
    QVERIFY(a.problems[0].endsWith(QStringLiteral(":4: an allowance needs a key and a reason: KEY | reason")));
    // A file that cannot be read is reported as a problem and not treated as empty.
    QVERIFY(!Bank::readAllowances(QDir(bank_->folder()).filePath(QStringLiteral("missing.txt"))).problems.isEmpty());
}

void BankQualityTest::examtoolQualityHonoursAllowances() {
    // Emptying question 1's explanation produces exactly one open finding, "explanation 1".
    bank_->exec(QStringLiteral("UPDATE subject SET info = '' WHERE subid = 1"));
    const QString tool = QString::fromLocal8Bit(qgetenv("EXAM_BUILD_DIR")) + QStringLiteral("/examtool");
    const QString allow = QDir(bank_->folder()).filePath(QStringLiteral("allow.txt"));
    auto run = [&](const QStringList& args, QString* output) {
        QProcess p;
        p.start(tool, args);
        // A process that does not finish within 60 seconds returns -1, which fails the exit-code
        // check; only standard output is captured.
        if (!p.waitForFinished(60000)) return -1;
        *output = QString::fromUtf8(p.readAllStandardOutput());
        return p.exitCode();
    };
    QString output;
    // With open findings and no allowance file, examtool exits with 1.
    QCOMPARE(run({QStringLiteral("quality"), bank_->dbPath()}, &output), 1);
    QVERIFY2(output.contains(QStringLiteral("warning: [explanation 1] question 1 has no explanation")), qPrintable(output));

    bank_->writeFile(QStringLiteral("allow.txt"), "explanation 1 | the question explains itself\n");
    // Once an allowance covers every finding, the exit code becomes 0.
    QCOMPARE(run({QStringLiteral("quality"), bank_->dbPath(), allow}, &output), 0);
    QVERIFY2(output.contains(QStringLiteral("1 explained by allowances, 0 open")), qPrintable(output));

    // An allowance that no longer matches anything is reported, so the file stays current.
    bank_->writeFile(QStringLiteral("allow.txt"),
                     "explanation 1 | the question explains itself\nexplanation 99 | gone\n");
    // A stale allowance alone is enough to bring the exit code back to 1.
    QCOMPARE(run({QStringLiteral("quality"), bank_->dbPath(), allow}, &output), 1);
    QVERIFY2(output.contains(QStringLiteral("warning: allowance [explanation 99] matches no finding")), qPrintable(output));
}

QTEST_MAIN(BankQualityTest)
#include "test_bankquality.moc"
