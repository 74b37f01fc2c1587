// The mock exam: drawing a paper (against the bare SQLite C API running the same statements on
// the same connection), showing a question on the sheet, one full repaint of the answer grid,
// and the resident memory after one mock exam and after fifty in one process.
#include "BankBuilder.h"
#include "BankSource.h"
#include "SampleBank.h"
#include "SyntheticBank.h"

#include "data/F_ado.h"
#include "data/ProgramFolder.h"
#include "exam/AnswerGrid.h"
#include "exam/F_Ckct.h"
#include "exam/F_Exam1.h"
#include "exam/F_ctts.h"
#include "exam/F_ksqr.h"
#include "exam/F_mnks.h"
#include "exam/F_xxts.h"
#include "exam/Paper.h"
#include "view/AnimationView.h"
#include "view/Dialogs.h"
#include "view/QuestionView.h"
#include "view/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {
// Built once, on the first call. Each call re-points the folder and module, because `synthetic()`
// may have switched them to the other bank.
SampleBank& sample() {
    static SampleBank b;
    b.activate();
    return b;
}

// Allocated once and never deleted, so the destructor that clears the globals never runs at exit.
// Each call points the program's folder and module at this bank.
SyntheticBank& synthetic() {
    static SyntheticBank* b = [] {
        auto* bank = new SyntheticBank(100000);
        return bank;
    }();
    ProgramFolder::override(b->folder());
    setAdo(&b->module());
    return *b;
}

// The program's way: empty the paper (the start window's creation), then draw, marker and reset.
void drawWithProgram(const QString& classCode) {
    Query Q_sort(sharedConnection()), Q_subject(sharedConnection()), Q_note(sharedConnection());
    Paper::emptyPaper(Q_note);
    // Aborts if fewer questions than needed are drawn, so a short paper is never timed.
    const int needed = Paper::questionCount(true, classCode);
    if (Paper::startExamPaper(Q_sort, Q_subject, Q_note, classCode, Paper::kPlanSubjectOne, needed) < needed)
        std::abort();
}

// The same statements through the bare C API on the same connection.
void exec(sqlite3* db, const char* sql) {
    // Aborts on any failed statement.
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

// For each type 1 to 3 and each plan row, draws that type's count of random questions of the row's
// sort. For example, the C1 row for sort 1 has counts {15, 20, 0}: it draws 15 judgement and 20
// choice questions, and its limit of 0 draws no multi-choice.
void drawBare(sqlite3* db, const char* classCode) {
    exec(db, "DELETE FROM notes");
    exec(db, "BEGIN IMMEDIATE");
    sqlite3_stmt* plan = nullptr;
    sqlite3_prepare_v2(db, "select sortId,pdt,xzt,dxt from ratio where licId=? and examType=?", -1, &plan, nullptr);
    sqlite3_bind_text(plan, 1, classCode, -1, SQLITE_STATIC);
    sqlite3_bind_int(plan, 2, 1);
    // The counts are indexed by type minus one: pdt, xzt, dxt.
    struct Row { int sort, counts[3]; };
    std::vector<Row> rows;
    while (sqlite3_step(plan) == SQLITE_ROW)
        rows.push_back({sqlite3_column_int(plan, 0), {sqlite3_column_int(plan, 1), sqlite3_column_int(plan, 2), sqlite3_column_int(plan, 3)}});
    sqlite3_finalize(plan);
    for (int type = 1; type <= 3; ++type) {
        for (const Row& r : rows) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db,
                               " INSERT INTO NOTES (subid,sortid,subtype,subtitle,info,opta,optb,optc,optd,subpic,subflash,answer,dhlj)\n"
                               " select subid,sortid,subtype,subtitle,info,opta,optb,optc,optd,subpic,subflash,answer,dhlj\n"
                               " From subject \n Where subType=?\n and sortid=?\n and errorTimes>?\n ORDER BY RANDOM() limit ?",
                               -1, &st, nullptr);
            sqlite3_bind_int(st, 1, type);
            sqlite3_bind_int(st, 2, r.sort);
            // On the synthetic bank, errorTimes is drawn from 0 to 19,999, so this filter keeps
            // about three quarters of each sort.
            sqlite3_bind_int(st, 3, 5000);
            sqlite3_bind_int(st, 4, r.counts[type - 1]);
            if (sqlite3_step(st) != SQLITE_DONE) std::abort();
            sqlite3_finalize(st);
        }
    }
    // Adds the marker row, then empties every DA.
    exec(db, "INSERT INTO NOTES (Subid,answer,da)VALUES(5000,1,1)");
    exec(db, "UPDATE NOTES SET DA=''");
    exec(db, "COMMIT");
}

double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Program and bare engine take turns within each iteration, so both see the same machine load;
// the counters give the time of each per paper and the ratio, by wall clock and by CPU time.
void drawPair(benchmark::State& state) {
    // Index 0 is the program and index 1 the bare API. For example, wall[0] = 3 s and wall[1] = 2
    // s over 1,000 iterations give program_us 3000, bare_us 2000 and ratio_wall 1.5.
    double wall[2] = {0, 0}, cpu[2] = {0, 0};
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            const double w0 = seconds(CLOCK_MONOTONIC), c0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
            if (side == 0) drawWithProgram(QStringLiteral("C1"));
            else drawBare(sharedConnection()->handle(), "C1");
            wall[side] += seconds(CLOCK_MONOTONIC) - w0;
            cpu[side] += seconds(CLOCK_PROCESS_CPUTIME_ID) - c0;
        }
    }
    const double n = double(state.iterations());
    state.counters["program_us"] = wall[0] / n * 1e6;
    state.counters["bare_us"] = wall[1] / n * 1e6;
    state.counters["ratio_wall"] = wall[0] / wall[1];
    state.counters["program_cpu_us"] = cpu[0] / n * 1e6;
    state.counters["bare_cpu_us"] = cpu[1] / n * 1e6;
    state.counters["ratio_cpu"] = cpu[0] / cpu[1];
}

// The second field of statm is resident pages, converted here to kilobytes. With 4096-byte pages,
// 25,000 pages give 100,000 KB. It returns 0 if the file cannot be read or parsed.
long residentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Three rounds, so events posted while one round runs are handled, and their deferred deletions
// done, by the next round before memory is read.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// One whole mock exam as a learner takes it: start window, every question answered (three
// wrong, each with its prompt), hand-in, score, review, back.
void oneMockExam() {
    // Each step finds the window opened by the step before it through `newest`, so the clicks must
    // come in this order.
    TExam1* start = createWindow<TExam1>();
    start->ClassCode = QStringLiteral("C1");
    start->show();
    start->btnOkClick();
    Tmnks* sheet = newest<Tmnks>();
    for (int n = 1; n <= SheetState.QuestionCount; ++n) {
        const QString right = QuestionView::shownAnswer(SheetState.CurrentType, SheetState.CurrentRightAnswer);
        QString click = right.left(1);
        // With the 100-question C1 paper, n = 30, 60 and 90 give the three wrong answers: √ and X
        // swap for type 1, otherwise A and B swap.
        if (n % 30 == 0) click = SheetState.CurrentType == 1 ? (right == QStringLiteral("√") ? QStringLiteral("X") : QStringLiteral("√"))
                                                              : (right == QStringLiteral("A") ? QStringLiteral("B") : QStringLiteral("A"));
        sheet->StoreAnswer(click);
        if (n < SheetState.QuestionCount) sheet->btnNextClick();
        // Null when no prompt window exists. Ticking the timer at most ten times closes a prompt
        // without waiting for real time.
        if (Tctts* prompt = newest<Tctts>()) {
            for (int i = 0; i < 10 && prompt->isVisible(); ++i) prompt->Timer1Timer();
        }
    }
    sheet->btEndClick();
    newest<Tksqr>()->Button1Click();
    newest<Txxts>()->Button2Click();
    newest<TCkct>()->close();
    settle();
}
} // namespace

// Calling `sample()` or `synthetic()` first selects the bank the pair is timed on.
static void BM_DrawPaperSample(benchmark::State& state) { sample(); drawPair(state); }
static void BM_DrawPaper100k(benchmark::State& state) { synthetic(); drawPair(state); }
BENCHMARK(BM_DrawPaperSample)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_DrawPaper100k)->Unit(benchmark::kMillisecond)->MinTime(3);

static void BM_ShowQuestionSample(benchmark::State& state) {
    sample();
    drawWithProgram(QStringLiteral("C1"));
    Tmnks* sheet = createWindow<Tmnks>();
    sheet->LB_cx->setText(QStringLiteral("C1"));
    // The class label and Tag are set before `show()`, the same way in both sheet benchmarks.
    sheet->Tag = 3;
    sheet->show();
    int n = 0;
    for (auto _ : state) {
        // Cycles 1, 2, …, 100, 1; CurrentNo is set before each `ShowQuestion` call.
        n = n % 100 + 1;
        SheetState.CurrentNo = n;
        sheet->ShowQuestion(n);
    }
    sheet->handIn();
    delete sheet;
}
BENCHMARK(BM_ShowQuestionSample)->Unit(benchmark::kMicrosecond);

static void BM_GridRepaintSample(benchmark::State& state) {
    sample();
    drawWithProgram(QStringLiteral("C1"));
    Tmnks* sheet = createWindow<Tmnks>();
    sheet->LB_cx->setText(QStringLiteral("C1"));
    sheet->Tag = 3;
    sheet->show();
    for (auto _ : state) {
        QPixmap image = sheet->StringGrid1->grab(); // paints all 121 cells
        benchmark::DoNotOptimize(image);
    }
    sheet->handIn();
    delete sheet;
}
BENCHMARK(BM_GridRepaintSample)->Unit(benchmark::kMicrosecond);

// Runs once. The first reading follows one exam, so growth_MB covers exams 2 to 50. windows_left
// counts top-level widgets still alive after them.
static void BM_MemoryFiftyMockExams(benchmark::State& state) {
    sample();
    long afterOne = 0, afterFifty = 0;
    for (auto _ : state) {
        oneMockExam();
        afterOne = residentKb();
        for (int i = 2; i <= 50; ++i) oneMockExam();
        afterFifty = residentKb();
    }
    state.counters["rss_after_1_MB"] = afterOne / 1024.0;
    state.counters["rss_after_50_MB"] = afterFifty / 1024.0;
    state.counters["growth_MB"] = (afterFifty - afterOne) / 1024.0;
    state.counters["windows_left"] = double(QApplication::topLevelWidgets().size());
}
BENCHMARK(BM_MemoryFiftyMockExams)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Set before QApplication is made, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AnimationView::setRenderingEnabled(false);
    // Every message is printed and answered true, so no dialog waits for a click.
    Dialogs::setResponder([](Dialogs::Kind, const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return true;
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
