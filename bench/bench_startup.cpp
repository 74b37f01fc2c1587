// Start-up time: from process start until the main menu is on screen, against a bare Qt window
// of the same size started by the same binary. Each run is a fresh child process: the benchmark
// re-executes itself with --child=menu or --child=bare on the offscreen platform; the child
// writes the monotonic clock at its window's first paint to a pipe and quits from a zero-timer.
#include "BankBuilder.h"
#include "BankSource.h"

#include "app/F_login.h"
#include "app/F_main.h"
#include "data/AppError.h"
#include "data/F_ado.h"
#include "data/ProgramFolder.h"
#include "view/AnimationView.h"
#include "view/Fonts.h"
#include "view/WindowRegistry.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock; // CLOCK_MONOTONIC: the same clock in every process

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// ---- the child ----

// Reports the first paint of the window on stdout, then lets the event loop quit.
class FirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            std::printf("shown %lld\n", nowNs());
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

// Shows the window, runs `afterShow` (the rest of the start-up) and the event loop.
template <class F> int runWindow(QApplication& app, QWidget& window, F afterShow) {
    FirstPaint watcher;
    window.installEventFilter(&watcher);
    window.show();
    if (const int failed = afterShow()) return failed;
    QTimer::singleShot(20000, &app, [] { std::_Exit(4); }); // never hang the benchmark
    return app.exec();
}

int bareChild(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(996, 680);
    return runWindow(app, window, [] { return 0; });
}

// The start-up of src/app/main.cpp: menu, hidden usage window, data module, in that order.
int menuChild(int argc, char** argv, const QString& folder) {
    ProgramFolder::override(folder);
    prepareAnimationEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("theoryexam"));
    QApplication::setApplicationDisplayName(QStringLiteral("禾岚学途驾驶员理论考试系统"));
    installProgramFonts();
    Tmain menu;
    newest<Tmain>() = &menu;
    Tlogin hiddenInstructions;
    newest<Tlogin>() = &hiddenInstructions;
    Tado dataModule;
    return runWindow(app, menu, [&] {
        try {
            dataModule.DataModuleCreate();
        } catch (const AppError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 3;
        }
        return 0;
    });
}

// ---- the parent ----

struct Setup {
    std::string exe;    // this binary
    std::string folder; // the program folder holding Exam.db
    std::unique_ptr<QTemporaryDir> built;
};
Setup& setup() {
    static Setup s;
    return s;
}

// The sample bank beside the build, or one built from the bank sources into a temporary folder.
bool findBank(std::string& why) {
    const QDir exeDir = QFileInfo(QString::fromStdString(setup().exe)).absoluteDir();
    for (const QString& candidate : {exeDir.absoluteFilePath(QStringLiteral("..")), exeDir.absolutePath()}) {
        if (QFileInfo::exists(QDir(candidate).filePath(QStringLiteral("Exam.db")))) {
            setup().folder = QDir::cleanPath(candidate).toStdString();
            return true;
        }
    }
    const QString sources = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../bank"));
    auto dir = std::make_unique<QTemporaryDir>();
    Bank::Sources bank;
    Bank::readSources(sources, bank, [](const QString&) {}); // start-up only opens the file
    try {
        Bank::writeDatabase(bank, dir->filePath(QStringLiteral("Exam.db")));
    } catch (const AppError& e) {
        why = std::string("cannot build a bank from ") + sources.toStdString() + ": " + e.what();
        return false;
    }
    std::fprintf(stderr, "no Exam.db beside the build; using %zd questions from %s\n",
                 ssize_t(bank.questions.size()), qPrintable(QDir::cleanPath(sources)));
    setup().folder = dir->path().toStdString();
    setup().built = std::move(dir);
    return true;
}

// Starts one child and returns the seconds from its spawn to its window's first paint,
// or a negative number with the reason in `why`.
double startOnce(const char* kind, std::string& why) {
    int out[2];
    if (pipe(out) != 0) {
        why = "pipe failed";
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string kindArg = std::string("--child=") + kind;
    std::string folderArg = "--folder=" + setup().folder;
    char* args[] = {setup().exe.data(), kindArg.data(), folderArg.data(), nullptr};

    const long long start = nowNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, setup().exe.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0) text.append(buffer, size_t(n));
        else if (errno != EINTR) break;
    }
    close(out[0]);
    if (spawned != 0) {
        why = std::string("cannot start ") + setup().exe + ": " + std::strerror(spawned);
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    long long shown = 0;
    const size_t at = text.find("shown ");
    if (at != std::string::npos) shown = std::atoll(text.c_str() + at + 6);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || shown <= start) {
        why = std::string("the ") + kind + " child failed (status " + std::to_string(status) +
              "); run it by hand: " + setup().exe + " " + kindArg + " " + folderArg;
        return -1;
    }
    return double(shown - start) * 1e-9;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_BareWindow(benchmark::State& state) {
    std::string why;
    for (auto _ : state) {
        const double seconds = startOnce("bare", why);
        if (seconds < 0) {
            state.SkipWithError(why.c_str());
            break;
        }
        state.SetIterationTime(seconds);
    }
}

// The main menu's time; each iteration also starts a bare window, the two in alternating
// order, so the ratio compares runs made under the same load.
void BM_MainMenu(benchmark::State& state) {
    std::string why;
    std::vector<double> bare, menu;
    for (auto _ : state) {
        const bool bareFirst = bare.size() % 2 == 0;
        const double first = startOnce(bareFirst ? "bare" : "menu", why);
        const double second = first < 0 ? -1 : startOnce(bareFirst ? "menu" : "bare", why);
        if (first < 0 || second < 0) {
            state.SkipWithError(why.c_str());
            break;
        }
        bare.push_back(bareFirst ? first : second);
        menu.push_back(bareFirst ? second : first);
        state.SetIterationTime(menu.back());
    }
    if (bare.empty()) return;
    state.counters["bare_ms"] = median(bare) * 1e3;
    state.counters["menu_ms"] = median(menu) * 1e3;
    state.counters["ratio"] = median(menu) / median(bare);
    // The fastest runs show the start-up's own cost best when other work shares the machine.
    state.counters["ratio_best"] = *std::min_element(menu.begin(), menu.end()) /
                                   *std::min_element(bare.begin(), bare.end());
}

BENCHMARK(BM_BareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_MainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv) {
    std::string kind, folder;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--child=", 8) == 0) kind = argv[i] + 8;
        if (std::strncmp(argv[i], "--folder=", 9) == 0) folder = argv[i] + 9;
    }
    if (kind == "bare") return bareChild(argc, argv);
    if (kind == "menu") return menuChild(argc, argv, QString::fromStdString(folder));

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        std::fprintf(stderr, "cannot find this program's path\n");
        return 1;
    }
    setup().exe.assign(self, size_t(n));
    std::string why;
    if (!findBank(why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
