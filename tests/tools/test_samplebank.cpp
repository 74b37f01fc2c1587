// The sample bank shipped with the program: it passes the bank check, every class group draws a
// full mock-exam paper in both subjects, and every practice set with a visible button is full.
#include "BankCheck.h"
#include "BankQuality.h"

#include "data/F_ado.h"
#include "data/Query.h"
#include "exam/Paper.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class SampleBankTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void passesTheBankCheck();
    void passesTheQualityCheck();
    void everyClassDrawsAFullPaper_data();
    void everyClassDrawsAFullPaper();
    void everyVisibleSetIsFull();

private:
    QString built_;
    QTemporaryDir copy_;
    Connection conn_;
};

void SampleBankTest::initTestCase() {
    built_ = qEnvironmentVariable("EXAM_BUILD_DIR") + QStringLiteral("/Exam.db");
    if (!QFile::exists(built_)) QSKIP("the sample bank is not built (EXAM_BUILD_BANK=OFF)");
    // papers are drawn into a copy, so the learner's bank beside the program stays untouched
    const QString path = copy_.filePath(QStringLiteral("Exam.db"));
    QVERIFY(QFile::copy(built_, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    conn_.open(path);
}

void SampleBankTest::passesTheBankCheck() {
    const QStringList problems = Bank::checkDatabase(built_);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Every quality finding on the sample bank is explained in bank/quality-allow.txt, and every
// allowance there still matches a finding.
void SampleBankTest::passesTheQualityCheck() {
    const Bank::Allowances allowed =
        Bank::readAllowances(qEnvironmentVariable("EXAM_SOURCE_DIR") + QStringLiteral("/bank/quality-allow.txt"));
    QVERIFY2(allowed.problems.isEmpty(), qPrintable(allowed.problems.join(QLatin1Char('\n'))));
    QStringList open;
    QSet<QString> seen;
    for (const Bank::Finding& f : Bank::qualityFindings(built_)) {
        seen.insert(f.key);
        if (!allowed.reasons.contains(f.key)) open << f.text;
    }
    for (auto a = allowed.reasons.cbegin(); a != allowed.reasons.cend(); ++a)
        if (!seen.contains(a.key())) open << QStringLiteral("allowance [%1] matches no finding").arg(a.key());
    QVERIFY2(open.isEmpty(), qPrintable(open.join(QLatin1Char('\n'))));
}

void SampleBankTest::everyClassDrawsAFullPaper_data() {
    QTest::addColumn<QString>("classCode");
    QTest::addColumn<int>("planExamType");
    for (const char* code : {"C1", "A2", "A1", "D"})
        for (const int plan : {Paper::kPlanSubjectOne, Paper::kPlanSubjectFour})
            QTest::addRow("%s subject %s", code, plan == 1 ? "one" : "four") << QString::fromLatin1(code) << plan;
}

void SampleBankTest::everyClassDrawsAFullPaper() {
    QFETCH(QString, classCode);
    QFETCH(int, planExamType);
    const int needed = Paper::questionCount(planExamType == Paper::kPlanSubjectOne, classCode);
    Query s(&conn_), t(&conn_), n(&conn_);
    Paper::emptyPaper(n);
    QCOMPARE(Paper::startExamPaper(s, t, n, classCode, planExamType, needed), needed);
    QCOMPARE(Paper::questionRows(n, needed), needed);
}

void SampleBankTest::everyVisibleSetIsFull() {
    Query t(&conn_), n(&conn_);
    for (int set = 1; set <= 20; ++set) {
        if (set > 5 && set < 11) continue; // sets 6-10 have no visible button
        const int needed = set <= 5 ? Paper::kLongPaper : Paper::kShortPaper;
        Paper::emptyPaper(n);
        QVERIFY2(Paper::startSetPaper(t, n, set, needed) == needed, qPrintable(QString::number(set)));
    }
}

QTEST_GUILESS_MAIN(SampleBankTest)
#include "test_samplebank.moc"
