// The chance to pass a mock exam now, from the learner's recent answers: papers drawn by the
// plan's per-category type counts, each question right with the learner's smoothed accuracy
// for its category and type. No widgets, no database.
#pragma once

#include <QHash>
#include <QPair>
#include <QVector>

namespace PassEstimate {

// One plan cell: how many questions of one type the paper draws from one category.
struct Cell {
    int sortId = 0;
    int type = 0;
    int count = 0;
};

// The learner's answers in one category and type.
struct Evidence {
    int right = 0;
    int total = 0;
};
using EvidenceMap = QHash<QPair<int, int>, Evidence>; // (sortId, type) -> answers

struct Options {
    // Beta(priorRight, priorWrong) before any answer: a learner nobody has seen yet gets about
    // six in ten right, worth ten answers, so that a category with few answers stays far below
    // a pass until the answers say otherwise.
    double priorRight = 6.0;
    double priorWrong = 4.0;
    int minimumAnswers = 50; // fewer answers in the plan's cells: no estimate
    int samples = 400;       // draws of the learner's accuracies, for the uncertainty
    quint32 seed = 20261213; // the same record gives the same figures
};

struct Result {
    bool enoughData = false;
    int answers = 0;          // answers in the plan's cells the estimate rests on
    double probability = 0.0; // chance to pass, averaged over the uncertainty of the accuracies
    double low = 0.0;         // 5th and 95th percentile of that chance
    double high = 0.0;
};

// Right answers needed to pass: 90 points, one point a question on a 100-question paper,
// two on a 50-question paper.
int rightNeeded(int questionCount);

// The chance that independent questions, `counts[i]` of them right each with probability
// `p[i]`, give at least `needed` right answers (exact, by convolution).
double passProbability(const QVector<int>& counts, const QVector<double>& p, int needed);

Result estimate(const QVector<Cell>& plan, const EvidenceMap& evidence, const Options& options = {});

} // namespace PassEstimate
