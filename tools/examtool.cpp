// The bank tool: builds Exam.db from the plain-text sources, checks any bank, and enciphers or
// deciphers stored texts.
#include "BankBuilder.h"
#include "BankCheck.h"
#include "BankSource.h"

#include "data/AppError.h"
#include "data/StoredText.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

namespace {
void out(const QString& line) { std::fprintf(stdout, "%s\n", line.toUtf8().constData()); }
void err(const QString& line) { std::fprintf(stderr, "%s\n", line.toUtf8().constData()); }

int usage() {
    err(QStringLiteral("usage: examtool build BANK_FOLDER OUT/Exam.db\n"
                       "       examtool check PATH/Exam.db\n"
                       "       examtool encode TEXT\n"
                       "       examtool decode HEX"));
    return 2;
}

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
    const QString outFolder = QFileInfo(dbPath).absolutePath();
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
    for (const QString& p : problems) out(QStringLiteral("error: ") + p);
    if (problems.isEmpty()) {
        out(QStringLiteral("%1: no problems found").arg(dbPath));
        return 0;
    }
    out(QStringLiteral("%1: %2 problem(s)").arg(dbPath).arg(problems.size()));
    return 1;
}
} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the SVG text
    const QStringList args = app.arguments().mid(1);
    try {
        if (args.size() == 3 && args[0] == QLatin1String("build")) return build(args[1], args[2]);
        if (args.size() == 2 && args[0] == QLatin1String("check")) return check(args[1]);
        if (args.size() == 2 && args[0] == QLatin1String("encode")) {
            out(EncodeStoredText(args[1]));
            return 0;
        }
        if (args.size() == 2 && args[0] == QLatin1String("decode")) {
            bool ok = false;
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
