// Before the first window: which bank this run uses (--bank PATH, the bank beside the program,
// or the learner's copy of the installed bank), locked for this run, copied or renewed where
// needed, and the program folder pointed at it.
#pragma once

#include <QStringList>

#include <memory>

class BankLock;

namespace BankStart {

// The folder named by "--bank PATH" or "--bank=PATH"; empty when the option is absent.
// `missingValue` is set when "--bank" is the last argument.
QString bankArgument(const QStringList& arguments, bool* missingValue = nullptr);

// Chooses the bank, takes its lock (held by `lock` for the run) before anything is written,
// copies or renews the learner's copy, and points the program folder at the bank. When there
// is no usable bank, or another running program holds it, says why in a message box and
// returns false: the program then ends.
bool openBank(const QStringList& arguments, std::unique_ptr<BankLock>& lock);

} // namespace BankStart
