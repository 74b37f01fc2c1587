// Which bank folder the program uses: Exam.db with upload/ and flash/ beside it.
//
// - A bank named on the command line (--bank PATH) is used as it is.
// - A writable Exam.db beside the program is the bank (portable use).
// - Otherwise the program is installed: the installed bank is copied to the learner's data
//   folder on the first start, and that copy is used; when the installed bank is newer (its
//   bankinfo version), the copy is renewed and the learner's answers, marks and records are
//   carried over by question id.
#pragma once

#include <QString>

namespace BankLocation {

struct Places {
    QString programFolder;   // the executable's folder
    QString explicitBank;    // --bank PATH; empty when not given
    QString installedFolder; // where an installation keeps its bank (share/theoryexam)
    QString userFolder;      // the learner's data folder
};

struct Choice {
    enum class Action {
        Use,   // the folder holds the bank to use
        Copy,  // the installed bank (source) is to be copied to the folder first
        Renew, // the folder's copy is to be renewed from the newer installed bank (source)
    };
    QString folder;  // the bank folder to use; empty when there is none
    QString message; // why there is none, in words for the learner
    Action action = Action::Use;
    QString source;  // the installed bank, for Copy and Renew
};

// Decides; writes nothing, so that the caller can lock the folder before anything is written.
Choice choose(const Places& places);

// Carries out a Copy or Renew and checks that the bank can be written. Returns the message
// for the learner when it fails, empty when the bank is ready.
QString prepare(const Choice& choice);

// The bank's version from its bankinfo table; 0 when the file has none.
int bankVersion(const QString& dbPath);

// Writes a fresh copy of the bank in `fromFolder` to `toFolder` (Exam.db, upload/, flash/).
// When `toFolder` already holds a bank, the learner's state in it (the paper and its answers,
// the sequential practice, the errorSign marks and the learner's record) is carried over into
// the new copy by question id; marks and book entries of questions the new bank no longer has
// are dropped. The old copy is replaced only when everything succeeded. Throws AppError.
void writeCopy(const QString& fromFolder, const QString& toFolder);

} // namespace BankLocation
