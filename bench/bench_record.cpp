// The learner's record: what recording adds to an answer click on the sample bank (the answer
// stored alone against the answer stored with its record), the pass estimate's time and how
// far it lands from the pass rate of 10,000 simulated exams of a learner with known accuracy,
// and the record's queries and window with 10,000 exams and 1,000,000 answers.
#include "SampleBank.h"

#include "data/F_ado.h"
#include "data/Query.h"
#include "data/Transaction.h"
#include "exam/Paper.h"
#include "exam/RecordedAnswer.h"
#include "record/LearnerRecord.h"
#include "record/PassEstimate.h"

#include "review/F_xxjl.h"
#include "view/WindowRegistry.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <random>

namespace {
SampleBank& sample() {
    static SampleBank b;
    b.activate();
    return b;
}

// A C1 subject-one paper on the sample bank; returns the subid, type and key of question 1.
RecordedAnswer::Given firstQuestion() {
    sample();
    Connection* c = sharedConnection();
    Query s(c), t(c), n(c);
    Paper::emptyPaper(n);
    Paper::startExamPaper(s, t, n, QStringLiteral("C1"), Paper::kPlanSubjectOne, Paper::kLongPaper);
    n.setSql({QStringLiteral("SELECT subid, subtype, answer FROM notes WHERE noteId = 1")});
    n.Open();
    RecordedAnswer::Given g;
    g.session = Record::newSession();
    g.subid = n.integer(QStringLiteral("subid"));
    g.type = n.integer(QStringLiteral("subtype"));
    g.key = n.text(QStringLiteral("answer"));
    return g;
}

void BM_AnswerStoredAlone(benchmark::State& state) {
    const RecordedAnswer::Given g = firstQuestion();
    Query q(sharedConnection());
    int i = 0;
    for (auto _ : state)
        Paper::storeAnswer(q, 1, ++i % 2 ? g.key : QStringLiteral("X"));
}
BENCHMARK(BM_AnswerStoredAlone)->Unit(benchmark::kMicrosecond);

void BM_AnswerStoredWithRecord(benchmark::State& state) {
    RecordedAnswer::Given g = firstQuestion();
    const QString key = g.key;
    Query q(sharedConnection());
    int i = 0;
    for (auto _ : state) {
        g.da = ++i % 2
                   ? key
                   : QStringLiteral("X"); // right and wrong by turns: the mistakes book moves too
        g.session = Record::newSession();
        RecordedAnswer::storeOnPaper(q, 1, g);
    }
}
BENCHMARK(BM_AnswerStoredWithRecord)->Unit(benchmark::kMicrosecond);

// The C1 subject-one plan of the synthetic banks, with a learner's accuracy per cell.
struct KnownCell {
    PassEstimate::Cell cell;
    double accuracy;
};
const QVector<KnownCell>& knownLearner() {
    static const QVector<KnownCell> cells = {
        {{1, 1, 15}, 0.97}, {{1, 2, 20}, 0.92}, {{2, 1, 10}, 0.95}, {{2, 2, 15}, 0.88},
        {{3, 1, 10}, 0.93}, {{3, 2, 15}, 0.86}, {{4, 1, 5}, 0.90},  {{4, 2, 10}, 0.80},
    };
    return cells;
}

QVector<PassEstimate::Cell> plan() {
    QVector<PassEstimate::Cell> p;
    for (const KnownCell& k : knownLearner())
        p.append(k.cell);
    return p;
}

// The learner's answers: `perCell` answers in each cell, each right with the known accuracy.
PassEstimate::EvidenceMap answersOf(int perCell, std::mt19937& random) {
    PassEstimate::EvidenceMap e;
    for (const KnownCell& k : knownLearner()) {
        std::binomial_distribution<int> right(perCell, k.accuracy);
        e.insert({k.cell.sortId, k.cell.type}, {right(random), perCell});
    }
    return e;
}

// 10,000 exams of the learner, each question right with its cell's accuracy.
double simulatedPassRate(std::mt19937& random) {
    int passed = 0;
    for (int exam = 0; exam < 10000; ++exam) {
        int right = 0;
        for (const KnownCell& k : knownLearner())
            right += std::binomial_distribution<int>(k.cell.count, k.accuracy)(random);
        if (right >= 90) ++passed;
    }
    return passed / 10000.0;
}

void BM_PassEstimate(benchmark::State& state) {
    const int perCell = int(state.range(0));
    std::mt19937 random(5);
    const PassEstimate::EvidenceMap evidence = answersOf(perCell, random);
    PassEstimate::Result r;
    for (auto _ : state) {
        r = PassEstimate::estimate(plan(), evidence);
        benchmark::DoNotOptimize(r.probability);
    }
    const double simulated = simulatedPassRate(random);
    state.counters["estimate"] = r.probability;
    state.counters["low"] = r.low;
    state.counters["high"] = r.high;
    state.counters["simulated"] = simulated;
    state.counters["distance"] = std::abs(r.probability - simulated);
    state.counters["answers"] = r.answers;
}
BENCHMARK(BM_PassEstimate)
    ->Arg(25)
    ->Arg(250)
    ->Arg(2500)
    ->Arg(250000)
    ->Unit(benchmark::kMillisecond);

// The sample bank with 10,000 exams and 1,000,000 answers in its record.
void fillRecord() {
    static bool filled = false;
    sample();
    if (filled) return;
    filled = true;
    Connection& c = *sharedConnection();
    Record::ensureTables(c);
    Transaction t(&c);
    Query subjects(&c);
    subjects.setSql({QStringLiteral("SELECT subid, sortid, subtype, examType FROM subject")});
    subjects.Open();
    struct Row {
        int subid, sortid, type, examType;
    };
    std::vector<Row> rows;
    for (subjects.First(); !subjects.Eof(); subjects.Next())
        rows.push_back({subjects.integer(QStringLiteral("subid")),
                        subjects.integer(QStringLiteral("sortid")),
                        subjects.integer(QStringLiteral("subtype")),
                        subjects.integer(QStringLiteral("examType"))});
    std::mt19937 random(11);
    Query q(&c);
    q.setSql({QStringLiteral("INSERT INTO learnAnswer (session, subid, sortid, subtype, examType, "
                             "isRight, place, answeredAt)"
                             " VALUES (?, ?, ?, ?, ?, ?, 1, ?)")});
    for (int i = 0; i < 1000000; ++i) {
        const Row& r = rows[size_t(i) % rows.size()];
        q.setSql({QStringLiteral("INSERT INTO learnAnswer (session, subid, sortid, subtype, "
                                 "examType, isRight, place, answeredAt)"
                                 " VALUES (?, ?, ?, ?, ?, ?, 1, ?)")},
                 {i / int(rows.size()) + 1, r.subid, r.sortid, r.type, r.examType,
                  int(random() % 10 < 8), 1700000000 + i});
        q.ExecSQL();
    }
    for (int i = 0; i < 10000; ++i) {
        q.setSql({QStringLiteral(
                     "INSERT INTO learnExam (takenAt, licId, subject, setNo, score, passed, "
                     "seconds, rightCount,"
                     " wrongCount, unanswered) VALUES (?, 'C1', ?, 0, ?, ?, 1800, 80, 20, 0)")},
                 {1700000000 + i * 600, 1 + i % 2, 70 + i % 30, int(70 + i % 30 >= 90)});
        q.ExecSQL();
    }
    t.commit();
}

void BM_RecordQuery(benchmark::State& state) {
    fillRecord();
    Connection& c = *sharedConnection();
    const int which = int(state.range(0));
    for (auto _ : state) {
        switch (which) {
        case 0:
            benchmark::DoNotOptimize(Record::history(c).size());
            break;
        case 1:
            benchmark::DoNotOptimize(Record::history(c, 500).size());
            break;
        case 2:
            benchmark::DoNotOptimize(Record::categoryAccuracy(c, 1).size());
            break;
        case 3:
            benchmark::DoNotOptimize(
                Record::passChance(c, QStringLiteral("C1"), Paper::kPlanSubjectOne).probability);
            break;
        default:
            benchmark::DoNotOptimize(Record::mistakes(c).size());
        }
    }
    const char* names[] = {"history, all", "history, newest 500", "accuracy per category",
                           "pass chance", "mistakes book"};
    state.SetLabel(names[which]);
}
BENCHMARK(BM_RecordQuery)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
// The record window from the click to its first paint, with the record above.
void BM_RecordWindowOpen(benchmark::State& state) {
    fillRecord();
    for (auto _ : state) {
        Txxjl* w = createWindow<Txxjl>();
        w->show();
        w->grab(); // paints the whole window once, chart included
        state.PauseTiming();
        delete w;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecordWindowOpen)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
