/*
 * Turns the learner's answer counts per category and type into a chance of passing a mock exam.
 * estimate gives each plan cell a Beta distribution of accuracy, built from the prior and that
 * cell's answers. It draws accuracies from those distributions with a fixed-seed generator. For
 * each draw, passProbability gives the exact chance of reaching the count rightNeeded sets. The
 * draws are averaged, and their 5th and 95th percentiles are reported.
 */
#include "record/PassEstimate.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace PassEstimate {

// Rounds up. 100 questions give one point each, so 90 right are needed; 50 give two points each,
// so (90 + 1) / 2 = 45.
int rightNeeded(int questionCount) {
    if (questionCount <= 0) return 0;
    const int pointsEach = 100 / questionCount;
    return (90 + pointsEach - 1) / pointsEach;
}

double passProbability(const QVector<int>& counts, const QVector<double>& p, int needed) {
    int total = 0;
    for (const int c : counts) total += std::max(c, 0);
    if (needed <= 0) return 1.0;
    if (needed > total) return 0.0;
    // dist[k]: chance of k right answers among the questions seen so far.
    std::vector<double> dist(size_t(total) + 1, 0.0), next(size_t(total) + 1);
    dist[0] = 1.0;
    int seen = 0;
    // Adds one question at a time. Two questions at 0.5 give dist [0.25, 0.5, 0.25], so needed 1
    // yields 0.75.
    for (int i = 0; i < counts.size(); ++i) {
        const double q = std::clamp(p.value(i), 0.0, 1.0);
        for (int n = 0; n < counts[i]; ++n) {
            // Only entries 0 to seen + 1 are written this round, so only they need clearing.
            std::fill(next.begin(), next.begin() + seen + 2, 0.0);
            for (int k = 0; k <= seen; ++k) {
                next[size_t(k)] += dist[size_t(k)] * (1.0 - q);
                next[size_t(k) + 1] += dist[size_t(k)] * q;
            }
            ++seen;
            std::swap(dist, next);
        }
    }
    double pass = 0.0;
    for (int k = needed; k <= total; ++k) pass += dist[size_t(k)];
    return std::clamp(pass, 0.0, 1.0);
}

namespace {
// A Beta(a, b) draw taken as the share of two gamma draws; if both come out zero it returns 0.5.
double betaSample(std::mt19937& random, double a, double b) {
    std::gamma_distribution<double> x(a, 1.0), y(b, 1.0);
    const double u = x(random), v = y(random);
    return u + v > 0 ? u / (u + v) : 0.5;
}

// Works on a copy, so nth_element leaves the caller's order alone. With 400 values the rounded
// index is 20 for 0.05 and 379 for 0.95.
double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    const size_t i = std::min(values.size() - 1, size_t(share * double(values.size() - 1) + 0.5));
    std::nth_element(values.begin(), values.begin() + long(i), values.end());
    return values[i];
}
} // namespace

Result estimate(const QVector<Cell>& plan, const EvidenceMap& evidence, const Options& options) {
    Result r;
    QVector<int> counts;
    QVector<double> alpha, beta;
    int questions = 0;
    for (const Cell& c : plan) {
        if (c.count <= 0) continue;
        const Evidence e = evidence.value({c.sortId, c.type});
        // Keeps right between zero and total, so beta gets no negative wrong count. For example, 8
        // right of 10 with the default priors gives Beta(14, 6), mean 0.7.
        const int right = std::clamp(e.right, 0, std::max(e.total, 0));
        r.answers += std::max(e.total, 0);
        counts.append(c.count);
        alpha.append(options.priorRight + right);
        beta.append(options.priorWrong + std::max(e.total, 0) - right);
        questions += c.count;
    }
    // The early return still carries answers, so callers can show how many there are.
    r.enoughData = questions > 0 && r.answers >= options.minimumAnswers;
    if (!r.enoughData) return r;

    const int needed = rightNeeded(questions);
    std::mt19937 random(options.seed);
    std::vector<double> chances;
    chances.reserve(size_t(std::max(options.samples, 1)));
    QVector<double> p(counts.size());
    for (int s = 0; s < std::max(options.samples, 1); ++s) {
        for (int i = 0; i < counts.size(); ++i) p[i] = betaSample(random, alpha[i], beta[i]);
        chances.push_back(passProbability(counts, p, needed));
    }
    double sum = 0.0;
    for (const double c : chances) sum += c;
    r.probability = sum / double(chances.size());
    r.low = percentile(chances, 0.05);
    r.high = percentile(chances, 0.95);
    return r;
}

} // namespace PassEstimate
