// Start-up time: from process start until the main menu is on screen, against two floors started
// by the same binary: an empty Qt window of the same size, and the same window drawing one line of
// Chinese text in the program's font (which loads the CJK font any Chinese window must load).
// Each run is a fresh child process: the benchmark re-executes itself with --child=KIND on the
// offscreen platform; the child writes the monotonic clock at its window's first paint to a pipe
// and quits from a zero-timer.
//
// The first animation page: from the click that shows it to its first frame on screen, with the
// browser engine cold (first use in the process) and warm (started after the window painted).
#include "BankBuilder.h"
#include "BankSource.h"

#include "app/F_login.h"
#include "app/F_main.h"
#include "app/Startup.h"
#include "data/AppError.h"
#include "data/BankLock.h"
#include "data/F_ado.h"
#include "data/ProgramFolder.h"
#include "view/AnimationView.h"
#include "view/Fonts.h"
#include "view/WindowRegistry.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock; // CLOCK_MONOTONIC: the same clock in every process

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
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

// The Chinese floor: the same bare window drawing one line of Chinese in the program's font.
class ChineseLine : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).drawText(rect(), Qt::AlignCenter,
                                QStringLiteral("禾岚学途驾驶员理论考试系统"));
    }
};

int chineseChild(int argc, char** argv) {
    QApplication app(argc, argv);
    installProgramFonts();
    ChineseLine window;
    window.setFixedSize(996, 680);
    return runWindow(app, window, [] { return 0; });
}

// The start-up of src/app/main.cpp: process set-up, the bank's lock, then menu, hidden usage
// window, data module, in that order.
int menuChild(int argc, char** argv, const QString& folder) {
    ProgramFolder::override(folder);
    Startup::prepareProcess();
    prepareAnimationEngine();
    QApplication app(argc, argv);
    Startup::setUpApplication(app);
    installProgramFonts();
    BankLock bankLock(ProgramFolder::file(QStringLiteral("Exam.db")));
    if (bankLock.lock() == BankLock::Result::HeldElsewhere) {
        std::fprintf(stderr, "another program holds the bank\n");
        return 5;
    }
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

// Runs a function at the watched window's first paint.
class OnFirstPaint : public QObject {
  public:
    explicit OnFirstPaint(std::function<void()> f) : f_(std::move(f)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && f_) std::exchange(f_, nullptr)();
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> f_;
};

// A frame with content: the sampled pixels of the view are not all one colour.
bool hasContent(QWidget* view) {
    const QImage image = view->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 4; y < image.height(); y += image.height() / 8)
        for (int x = 4; x < image.width(); x += image.width() / 8)
            colours.insert(image.pixel(x, y));
    return colours.size() > 2;
}

// Shows a window with an animation area and a button that shows `page` in it; clicks the button
// once the window has painted (warm: a few seconds after the engine was started in the
// background) and prints the nanoseconds from the click to the page's first frame.
int animationChild(int argc, char** argv, const QString& folder, const QString& page, bool warm) {
    ProgramFolder::override(folder);
    prepareAnimationEngine();
    QApplication app(argc, argv);
    AnimationView::setModuleFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    installProgramFonts();
    QWidget window;
    window.setFixedSize(996, 680);
    auto* view = new AnimationView(&window);
    view->setGeometry(20, 20, 460, 250);
    auto* button = new QPushButton(QStringLiteral("下一题"), &window);
    button->setGeometry(20, 300, 100, 40);
    long long clicked = 0;
    QTimer poll;
    QObject::connect(button, &QPushButton::clicked, view, [&] {
        clicked = nowNs();
        view->showPage(QDir(folder).filePath(QStringLiteral("flash/") + page));
        poll.start(1);
    });
    QObject::connect(&poll, &QTimer::timeout, view, [&] {
        if (!hasContent(view)) return;
        std::printf("frame %lld\n", nowNs() - clicked);
        std::fflush(stdout);
        poll.stop();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    if (warm) AnimationView::warmUpAfterFirstPaint(&window);
    OnFirstPaint clickLater(
        [&] { QTimer::singleShot(warm ? 4000 : 0, button, &QPushButton::click); });
    window.installEventFilter(&clickLater);
    QTimer::singleShot(60000, &app, [] { std::_Exit(4); });
    window.show();
    return app.exec();
}

// ---- the parent ----

struct Setup {
    std::string exe;    // this binary
    std::string folder; // the program folder holding Exam.db
    std::string page;   // a page of its flash/ folder
    std::unique_ptr<QTemporaryDir> built;
};
Setup& setup() {
    static Setup s;
    return s;
}

// The sample bank beside the build, or one built from the bank sources into a temporary folder.
bool findBank(std::string& why) {
    const QDir exeDir = QFileInfo(QString::fromStdString(setup().exe)).absoluteDir();
    for (const QString& candidate :
         {exeDir.absoluteFilePath(QStringLiteral("..")), exeDir.absolutePath()}) {
        if (QFileInfo::exists(QDir(candidate).filePath(QStringLiteral("Exam.db")))) {
            setup().folder = QDir::cleanPath(candidate).toStdString();
            return true;
        }
    }
    const QString sources =
        QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../bank"));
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

// Starts one child and returns the seconds it reports: from its spawn to its window's first
// paint ("shown"), or from a click to a page's first frame ("frame"); a negative number with the
// reason in `why` when it fails.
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
    std::string pageArg = "--page=" + setup().page;
    char* args[] = {setup().exe.data(), kindArg.data(), folderArg.data(), pageArg.data(), nullptr};

    const long long start = nowNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, setup().exe.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            text.append(buffer, size_t(n));
        else if (errno != EINTR)
            break;
    }
    close(out[0]);
    if (spawned != 0) {
        why = std::string("cannot start ") + setup().exe + ": " + std::strerror(spawned);
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    long long shown = 0, frame = 0;
    if (const size_t at = text.find("shown "); at != std::string::npos)
        shown = std::atoll(text.c_str() + at + 6);
    if (const size_t at = text.find("frame "); at != std::string::npos)
        frame = std::atoll(text.c_str() + at + 6);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || (shown <= start && frame <= 0)) {
        why = std::string("the ") + kind + " child failed (status " + std::to_string(status) +
              "); run it by hand: " + setup().exe + " " + kindArg + " " + folderArg + " " + pageArg;
        return -1;
    }
    return double(frame > 0 ? frame : shown - start) * 1e-9;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Each iteration starts one child of every kind given, in rotating order, so that the ratios
// compare runs made under the same load; the iteration time is the last kind's.
void runKinds(benchmark::State& state, const std::vector<const char*>& kinds) {
    std::string why;
    std::vector<std::vector<double>> times(kinds.size());
    size_t round = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < kinds.size(); ++i) {
            const size_t k = (i + round) % kinds.size();
            const double seconds = startOnce(kinds[k], why);
            if (seconds < 0) {
                state.SkipWithError(why.c_str());
                return;
            }
            times[k].push_back(seconds);
        }
        ++round;
        state.SetIterationTime(times.back().back());
    }
    if (times.back().empty()) return;
    for (size_t k = 0; k < kinds.size(); ++k)
        state.counters[std::string(kinds[k]) + "_ms"] = median(times[k]) * 1e3;
    const auto best = [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    };
    // The fastest runs show the start-up's own cost best when other work shares the machine.
    for (size_t k = 0; k + 1 < kinds.size(); ++k) {
        state.counters[std::string("ratio_") + kinds[k]] = median(times.back()) / median(times[k]);
        state.counters[std::string("ratio_best_") + kinds[k]] = best(times.back()) / best(times[k]);
    }
}

void BM_BareWindow(benchmark::State& state) {
    runKinds(state, {"bare"});
}

// The main menu against both floors: the empty window and the window with one Chinese line.
void BM_MainMenu(benchmark::State& state) {
    runKinds(state, {"bare", "chinese", "menu"});
}

// From the click that shows the first animation page to its first frame.
void BM_FirstAnimationCold(benchmark::State& state) {
    runKinds(state, {"anim-cold"});
}
void BM_FirstAnimationWarm(benchmark::State& state) {
    runKinds(state, {"anim-warm"});
}

BENCHMARK(BM_BareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_MainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_FirstAnimationCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_FirstAnimationWarm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

int main(int argc, char** argv) {
    std::string kind, folder, page;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--child=", 8) == 0) kind = argv[i] + 8;
        if (std::strncmp(argv[i], "--folder=", 9) == 0) folder = argv[i] + 9;
        if (std::strncmp(argv[i], "--page=", 7) == 0) page = argv[i] + 7;
    }
    const QString programFolder = QString::fromStdString(folder);
    if (kind == "bare") return bareChild(argc, argv);
    if (kind == "chinese") return chineseChild(argc, argv);
    if (kind == "menu") return menuChild(argc, argv, programFolder);
    if (kind == "anim-cold" || kind == "anim-warm")
        return animationChild(argc, argv, programFolder, QString::fromStdString(page),
                              kind == "anim-warm");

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
    // the first sample page, for the animation benchmarks
    const QStringList pages =
        QDir(QString::fromStdString(setup().folder) + QStringLiteral("/flash"))
            .entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    setup().page = pages.isEmpty() ? std::string("none.html") : pages.first().toStdString();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
