// Guards taken at start-up, before the data module opens the bank.
#pragma once

class BankLock;
class QWidget;

// A write beyond the process's file-size limit then fails with SQLite's own error (shown like
// any other) instead of the signal that would end the program without a word.
void ignoreFileSizeSignal();

// Takes the bank's lock. When another running program holds the bank, says so and returns
// false: the program then ends without opening the file. A bank that cannot be locked at all
// (no folder takes a lock file) is used as before, with a warning on stderr.
bool claimBank(BankLock& lock, QWidget* parent = nullptr);

// Both, in that order; main() calls this once.
bool guardStart(BankLock& lock);
