#include "data/BankLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

namespace {
// The bank's real path (symlinks resolved) when it exists, else its clean absolute path.
QString realBankPath(const QString& dbPath) {
    const QFileInfo info(dbPath);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : real;
}
} // namespace

BankLock::BankLock(const QString& dbPath, const QString& runtimeFolder)
    : dbPath_(dbPath), runtimeFolder_(runtimeFolder) {}

BankLock::~BankLock() {
    unlock();
}

void BankLock::unlock() {
    if (file_) file_->unlock();
    file_.reset();
}

BankLock::Result BankLock::tryAt(const QString& path, bool* placeFailed) {
    *placeFailed = false;
    auto file = std::make_unique<QLockFile>(path);
    // A running program may hold the bank for days: only a dead holder makes a lock stale.
    file->setStaleLockTime(0);
    lockPath_ = path;
    if (file->tryLock(0)) {
        file_ = std::move(file);
        return Result::Locked;
    }
    if (file->error() == QLockFile::LockFailedError) {
        QString app;
        if (!file->getLockInfo(&holderPid_, &holderHost_, &app)) holderPid_ = 0;
        // A dead holder's lock that QLockFile could not take over lies on a medium that has
        // turned read-only since: it guards nothing.
        const bool deadHere = holderPid_ > 0 && holderHost_ == QSysInfo::machineHostName() &&
                              ::kill(pid_t(holderPid_), 0) != 0 && errno == ESRCH;
        if (!deadHere) return Result::HeldElsewhere;
    }
    *placeFailed = true; // no permission, read-only medium, no such folder
    return Result::NoLockPlace;
}

BankLock::Result BankLock::lock() {
    unlock();
    const QString real = realBankPath(dbPath_);
    bool placeFailed = false;
    const Result beside = tryAt(real + QStringLiteral(".lock"), &placeFailed);
    if (!placeFailed) return beside;

    QString folder = runtimeFolder_;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) return Result::NoLockPlace;
    const QByteArray key =
        QCryptographicHash::hash(real.toUtf8(), QCryptographicHash::Sha256).toHex();
    return tryAt(
        QDir(folder).filePath(
            QStringLiteral("theoryexam-bank-%1.lock").arg(QString::fromLatin1(key.left(32)))),
        &placeFailed);
}
