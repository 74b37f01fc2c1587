// The pass estimate against answers known exactly: the convolution, the Beta prior, the
// minimum of answers and the width of the uncertainty.
#include "record/PassEstimate.h"

#include <QTest>

#include <cmath>

using namespace PassEstimate;

namespace {
// P(X >= k) for X ~ Binomial(n, p), summed term by term with log-gamma.
double binomialTail(int n, double p, int k) {
    double sum = 0.0;
    for (int i = k; i <= n; ++i)
        sum += std::exp(std::lgamma(n + 1.0) - std::lgamma(i + 1.0) - std::lgamma(n - i + 1.0) + i * std::log(p) +
                        (n - i) * std::log1p(-p));
    return sum;
}
} // namespace

class PassEstimateTest : public QObject {
    Q_OBJECT
private slots:
    void rightNeededForThePassMark();
    void exactProbability_data();
    void exactProbability();
    void manyAnswersGiveTheExactChance();
    void fewAnswersAreTooFewOrUncertain();
    void aCategoryNeverPractisedPullsTheChanceDown();
};

void PassEstimateTest::rightNeededForThePassMark() {
    QCOMPARE(rightNeeded(100), 90);
    QCOMPARE(rightNeeded(50), 45);
}

void PassEstimateTest::exactProbability_data() {
    QTest::addColumn<QVector<int>>("counts");
    QTest::addColumn<QVector<double>>("p");
    QTest::addColumn<int>("needed");
    QTest::addColumn<double>("expected");
    QTest::newRow("100 questions at 0.9") << QVector<int>{100} << QVector<double>{0.9} << 90
                                          << binomialTail(100, 0.9, 90);
    QTest::newRow("50 questions at 0.95") << QVector<int>{50} << QVector<double>{0.95} << 45
                                          << binomialTail(50, 0.95, 45);
    // Three sure questions and three coin tosses, five needed: two of three tosses, 1/2.
    QTest::newRow("sure and unsure cells") << QVector<int>{3, 3} << QVector<double>{0.5, 1.0} << 5 << 0.5;
    QTest::newRow("a cell that is always wrong") << QVector<int>{4, 1} << QVector<double>{1.0, 0.0} << 5 << 0.0;
    QTest::newRow("nothing needed") << QVector<int>{2} << QVector<double>{0.3} << 0 << 1.0;
    QTest::newRow("more needed than asked") << QVector<int>{2} << QVector<double>{1.0} << 3 << 0.0;
}

void PassEstimateTest::exactProbability() {
    QFETCH(QVector<int>, counts);
    QFETCH(QVector<double>, p);
    QFETCH(int, needed);
    QFETCH(double, expected);
    QVERIFY2(std::abs(passProbability(counts, p, needed) - expected) < 1e-9,
             qPrintable(QString::number(passProbability(counts, p, needed), 'g', 12)));
}

void PassEstimateTest::manyAnswersGiveTheExactChance() {
    // A learner whose accuracy is known almost exactly: 0.9 in one category, 0.95 in another.
    const QVector<Cell> plan = {{1, 1, 40}, {2, 2, 60}};
    EvidenceMap evidence;
    evidence.insert({1, 1}, {90000, 100000});
    evidence.insert({2, 2}, {95000, 100000});
    const Result r = estimate(plan, evidence);
    const double exact = passProbability({40, 60}, {0.9, 0.95}, 90);
    QVERIFY(r.enoughData);
    QCOMPARE(r.answers, 200000);
    QVERIFY2(std::abs(r.probability - exact) < 0.01, qPrintable(QStringLiteral("%1 vs %2").arg(r.probability).arg(exact)));
    QVERIFY(r.low <= r.probability && r.probability <= r.high);
    QVERIFY2(r.high - r.low < 0.05, qPrintable(QStringLiteral("%1 .. %2").arg(r.low).arg(r.high)));
}

void PassEstimateTest::fewAnswersAreTooFewOrUncertain() {
    const QVector<Cell> plan = {{1, 1, 50}};
    EvidenceMap evidence;
    evidence.insert({1, 1}, {48, 49});
    QVERIFY(!estimate(plan, evidence).enoughData); // below the minimum of 50

    evidence.insert({1, 1}, {59, 60});
    const Result few = estimate(plan, evidence);
    evidence.insert({1, 1}, {59000, 60000});
    const Result many = estimate(plan, evidence);
    QVERIFY(few.enoughData && many.enoughData);
    // The same share of right answers: with few of them the chance is more cautious and less sure.
    QVERIFY2(few.probability < many.probability, qPrintable(QStringLiteral("%1 vs %2").arg(few.probability).arg(many.probability)));
    QVERIFY(few.high - few.low > 2 * (many.high - many.low));
}

void PassEstimateTest::aCategoryNeverPractisedPullsTheChanceDown() {
    const QVector<Cell> plan = {{1, 1, 40}, {2, 2, 60}};
    EvidenceMap evidence;
    evidence.insert({1, 1}, {1000, 1000});
    const Result unknown = estimate(plan, evidence); // category 2 never practised
    QVERIFY(unknown.enoughData);
    QCOMPARE(unknown.answers, 1000);
    evidence.insert({2, 2}, {970, 1000});
    const Result known = estimate(plan, evidence);
    QVERIFY2(unknown.probability < 0.1 && known.probability > 0.9,
             qPrintable(QStringLiteral("%1 vs %2").arg(unknown.probability).arg(known.probability)));
}

QTEST_MAIN(PassEstimateTest)
#include "test_passestimate.moc"
