// Opening the list windows on a bank of 100,000 questions: the error-prone list (500 of a
// subject, most error-prone first), switching its subject, and the question browser on one
// category (about 7,000 questions).
#include "SyntheticBank.h"

#include "browse/F_lltkst.h"
#include "review/F_ycst.h"
#include "view/AnimationView.h"
#include "view/WindowRegistry.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

#include <benchmark/benchmark.h>

namespace {
// Built once, with 100,000 questions, on the first call. Its constructor sets the folder and
// module, and nothing else here switches them.
SyntheticBank& bank() {
    static SyntheticBank b(100000);
    return b;
}
} // namespace

static void BM_ErrorProneOpen100k(benchmark::State& state) {
    bank();
    for (auto _ : state) {
        // Each iteration times one creation and deletion; DoNotOptimize keeps the window's use
        // from being optimised away.
        auto* w = createWindow<Tycst>();
        benchmark::DoNotOptimize(w->lbl1);
        delete w;
    }
}
BENCHMARK(BM_ErrorProneOpen100k)->Unit(benchmark::kMillisecond);

static void BM_ErrorProneSwitchSubject100k(benchmark::State& state) {
    bank();
    auto* w = createWindow<Tycst>();
    bool four = false;
    for (auto _ : state) {
        // Alternating makes every `setChecked` change the checked button. Checking an already
        // checked button would change nothing.
        four = !four;
        (four ? w->rdbKm3 : w->rdbKm1)->setChecked(true);
    }
    delete w;
}
BENCHMARK(BM_ErrorProneSwitchSubject100k)->Unit(benchmark::kMillisecond);

static void BM_BrowserOpen100k(benchmark::State& state) {
    bank();
    // Sort 1 gets every fourteenth synthetic question, about 100,000 / 14 ≈ 7,143.
    BrowseSortId = 1;
    BrowseSortName = QStringLiteral("科目一分类1");
    for (auto _ : state) {
        auto* w = createWindow<Tlltkst>();
        benchmark::DoNotOptimize(w->lbl1);
        delete w;
    }
}
BENCHMARK(BM_BrowserOpen100k)->Unit(benchmark::kMillisecond);

static void BM_BrowserNextQuestion100k(benchmark::State& state) {
    bank();
    BrowseSortId = 1;
    auto* w = createWindow<Tlltkst>();
    for (auto _ : state) {
        // At the last question Next is disabled, so the loop returns to the first question instead
        // of stalling.
        if (!w->btnNext->isEnabled()) w->btnFirst->click();
        w->btnNext->click();
    }
    delete w;
}
BENCHMARK(BM_BrowserNextQuestion100k)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AnimationView::setRenderingEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
