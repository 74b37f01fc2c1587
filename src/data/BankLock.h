// One running program per bank: a lock file that the program holds for as long as it runs.
#pragma once

#include <QString>


// The lock lies beside the bank ("Exam.db.lock"). When that folder cannot take a file (a
// read-only medium), it lies in the user's runtime folder instead, named after the bank's real
// path, so that every start on the same bank still meets it. The lock is the file's flock():
// the system lets go of it when the program ends in any way, so a killed program leaves a file
// but no lock, and taking the lock writes nothing to the disk but the holder's pid.
class BankLock {
  public:
    enum class Result {
        Locked,        // this program holds the bank
        HeldElsewhere, // another running program holds it
        NoLockPlace,   // neither folder takes a lock file: the bank is used unguarded
    };

    // runtimeFolder: where the fallback lock goes; empty = the user's runtime folder.
    explicit BankLock(const QString& dbPath, const QString& runtimeFolder = {});
    ~BankLock();
    BankLock(const BankLock&) = delete;
    BankLock& operator=(const BankLock&) = delete;

    Result lock();
    void unlock();
    // The lock file in use (after lock()).
    QString lockPath() const { return lockPath_; }
    // The process that holds the bank, after HeldElsewhere (0 when unknown).
    qint64 holderPid() const { return holderPid_; }
    QString holderHost() const { return holderHost_; }

  private:
    Result tryAt(const QString& path, bool* placeFailed);

    QString dbPath_;
    QString runtimeFolder_;
    QString lockPath_;
    qint64 holderPid_ = 0;
    QString holderHost_;
    int fd_ = -1; // the open lock file; its flock() is the lock
};
