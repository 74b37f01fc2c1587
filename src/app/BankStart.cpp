/*
 * Chooses the bank folder at start-up from the command line and the standard places, then locks
 * it, prepares it, and finally redirects the program folder to it. Each failure is shown in a
 * dialog and returns false, so that start-up stops.
 */
#include "app/BankStart.h"

#include "app/BankGuard.h"
#include "data/BankLocation.h"
#include "data/BankLock.h"
#include "data/ProgramFolder.h"
#include "view/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace BankStart {

// The scan starts at index 1, past the program name, and the first match wins. With [prog, --bank]
// the trailing flag finds no value, so this returns empty and sets missingValue. Both "--bank=x"
// and "--bank x" return x.
QString bankArgument(const QStringList& arguments, bool* missingValue) {
    if (missingValue) *missingValue = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a.startsWith(QLatin1String("--bank="))) return a.mid(7);
        if (a == QLatin1String("--bank")) {
            if (i + 1 < arguments.size()) return arguments[i + 1];
            if (missingValue) *missingValue = true;
        }
    }
    return {};
}

bool openBank(const QStringList& arguments, std::unique_ptr<BankLock>& lock) {
    bool missingValue = false;
    BankLocation::Places places;
    places.explicitBank = bankArgument(arguments, &missingValue);
    if (missingValue) {
        Dialogs::error(nullptr, QStringLiteral("--bank 之后应当写出题库所在的文件夹。"));
        return false;
    }
    const QString program = QCoreApplication::applicationDirPath();
    places.programFolder = program;
    places.installedFolder = QDir::cleanPath(program + QStringLiteral("/../share/theoryexam"));
    places.userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const BankLocation::Choice choice = BankLocation::choose(places);
    if (choice.folder.isEmpty()) {
        Dialogs::error(nullptr, choice.message);
        return false;
    }
    QDir().mkpath(choice.folder); // the learner's folder, before its first copy: the lock lies there
    lock = std::make_unique<BankLock>(QDir(choice.folder).filePath(QStringLiteral("Exam.db")));
    if (!guardStart(*lock)) return false; // another copy runs on this bank
    // Preparing the folder runs only after the lock is held, so two programs never prepare the
    // same folder at once.
    const QString failed = BankLocation::prepare(choice);
    if (!failed.isEmpty()) {
        Dialogs::error(nullptr, failed);
        return false;
    }
    // The program folder is redirected only when the chosen folder is not the executable's own
    // directory; otherwise the default stays in place.
    if (QDir(choice.folder) != QDir(program)) ProgramFolder::override(choice.folder);
    return true;
}

} // namespace BankStart
