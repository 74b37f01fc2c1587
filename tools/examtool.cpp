// The bank tool: builds Exam.db from the plain-text sources, checks any bank, and enciphers or
// deciphers stored texts.
#include "BankBuilder.h"
#include "BankCheck.h"
#include "BankQuality.h"
#include "BankSource.h"

#include "data/AppError.h"
#include "data/StoredText.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>

#include <cstdio>

namespace {
// Writes one UTF-8 line to stdout. err below does the same on stderr.
void out(const QString& line) { std::fprintf(stdout, "%s\n", line.toUtf8().constData()); }
void err(const QString& line) { std::fprintf(stderr, "%s\n", line.toUtf8().constData()); }

// Exit code 2 marks a bad command line. The commands return 1 when their work fails.
int usage() {
    err(QStringLiteral("usage: examtool build BANK_FOLDER OUT/Exam.db\n"
                       "       examtool check PATH/Exam.db\n"
                       "       examtool quality PATH/Exam.db [ALLOWANCES_FILE]\n"
                       "       examtool icon SVG SIZE OUT.png\n"
                       "       examtool encode TEXT\n"
                       "       examtool decode HEX"));
    return 2;
}

// Each problem is counted as it is printed. If readSources fails, nothing is written, neither
// media nor database.
int build(const QString& bankFolder, const QString& dbPath) {
    Bank::Sources sources;
    int count = 0;
    const bool read = Bank::readSources(bankFolder, sources, [&](const QString& p) {
        err(QStringLiteral("error: ") + p);
        ++count;
    });
    if (!read) {
        err(QStringLiteral("%1 problem(s) in the sources; Exam.db was not written").arg(count));
        return 1;
    }
    // Media goes into the folder that will hold the database, made absolute.
    const QString outFolder = QFileInfo(dbPath).absolutePath();
    // A media failure does not stop the database from being written, but it makes the exit code 1.
    const bool media = Bank::writeMedia(bankFolder, outFolder, [](const QString& p) {
        err(QStringLiteral("error: ") + p);
    });
    Bank::writeDatabase(sources, dbPath);
    out(QStringLiteral("built %1: %2 questions, %3 categories, %4 plan rows")
            .arg(dbPath).arg(sources.questions.size()).arg(sources.sorts.size()).arg(sources.plan.size()));
    return media ? 0 : 1;
}

int check(const QString& dbPath) {
    const QStringList problems = Bank::checkDatabase(dbPath);
    // Unlike build, check prints its problems on stdout.
    for (const QString& p : problems) out(QStringLiteral("error: ") + p);
    if (problems.isEmpty()) {
        out(QStringLiteral("%1: no problems found").arg(dbPath));
        return 0;
    }
    out(QStringLiteral("%1: %2 problem(s)").arg(dbPath).arg(problems.size()));
    return 1;
}
// Prints every quality finding that no allowance explains, and every allowance that no longer
// matches a finding, so that the allowances stay current. Exits non-zero when there is one.
int quality(const QString& dbPath, const QString& allowancesPath) {
    // A missing database exits 1 before the allowances are read.
    if (!QFileInfo::exists(dbPath)) {
        err(QStringLiteral("error: %1 does not exist").arg(dbPath));
        return 1;
    }
    Bank::Allowances allowed;
    // Without an allowances path the set is empty and every finding is open.
    if (!allowancesPath.isEmpty()) allowed = Bank::readAllowances(allowancesPath);
    // Problems in the allowances file do not stop the check, but they make the exit code 1.
    for (const QString& p : allowed.problems) err(QStringLiteral("error: ") + p);
    const QVector<Bank::Finding> findings = Bank::qualityFindings(dbPath);
    QSet<QString> seen;
    int open = 0;
    for (const Bank::Finding& f : findings) {
        // Every finding's key is recorded, allowed or not, so an allowance is stale only when no
        // finding has its key.
        seen.insert(f.key);
        if (allowed.reasons.contains(f.key)) continue;
        out(QStringLiteral("warning: [%1] %2").arg(f.key, f.text));
        ++open;
    }
    QStringList stale;
    // Hash order is arbitrary, so the stale keys are sorted for stable output.
    for (auto a = allowed.reasons.cbegin(); a != allowed.reasons.cend(); ++a)
        if (!seen.contains(a.key())) stale << a.key();
    stale.sort();
    for (const QString& key : stale) out(QStringLiteral("warning: allowance [%1] matches no finding").arg(key));
    // With 10 findings of which 7 have allowances, this reports 7 explained and 3 open. Several
    // findings with the same key all count as explained.
    out(QStringLiteral("%1: %2 finding(s), %3 explained by allowances, %4 open, %5 stale allowance(s)")
            .arg(dbPath).arg(findings.size()).arg(findings.size() - open).arg(open).arg(stale.size()));
    return open == 0 && stale.isEmpty() && allowed.problems.isEmpty() ? 0 : 1;
}
} // namespace

int main(int argc, char* argv[]) {
    // Uses the offscreen platform unless the caller chose one, so the tool runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the SVG text
    // mid(1) drops the program name.
    const QStringList args = app.arguments().mid(1);
    try {
        // Each command needs its exact argument count. Anything else falls through to the usage
        // text.
        if (args.size() == 3 && args[0] == QLatin1String("build")) return build(args[1], args[2]);
        if (args.size() == 2 && args[0] == QLatin1String("check")) return check(args[1]);
        if ((args.size() == 2 || args.size() == 3) && args[0] == QLatin1String("quality"))
            return quality(args[1], args.value(2));
        if (args.size() == 4 && args[0] == QLatin1String("icon")) {
            bool ok = false;
            const int size = args[2].toInt(&ok);
            // A size outside 8-1024 and a failed render get the same message.
            if (!ok || size < 8 || size > 1024 || !Bank::renderIcon(args[1], size, args[3])) {
                err(QStringLiteral("error: cannot render %1 at %2 px to %3").arg(args[1], args[2], args[3]));
                return 1;
            }
            return 0;
        }
        if (args.size() == 2 && args[0] == QLatin1String("encode")) {
            out(EncodeStoredText(args[1]));
            return 0;
        }
        if (args.size() == 2 && args[0] == QLatin1String("decode")) {
            bool ok = false;
            // decodeBytes turns the HEX argument into bytes, and fromGbk sets ok to false when
            // they are not GBK text.
            const QString text = StoredText::fromGbk(StoredText::decodeBytes(args[1]), &ok);
            if (!ok) {
                err(QStringLiteral("error: the deciphered bytes are not GBK text"));
                return 1;
            }
            out(text);
            return 0;
        }
    } catch (const AppError& e) {
        err(QStringLiteral("error: ") + e.message());
        return 1;
    }
    return usage();
}
