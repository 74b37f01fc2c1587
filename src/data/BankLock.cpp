#include "data/BankLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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
    if (fd_ < 0) return;
    // The file stays: removing it could let a program that has just opened it lock a file
    // that no longer has the name, beside a new one that another program locks.
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

BankLock::Result BankLock::tryAt(const QString& path, bool* placeFailed) {
    *placeFailed = false;
    lockPath_ = path;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *placeFailed = true; // no permission, read-only medium, no such folder
        return Result::NoLockPlace;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Who holds the bank, for the message a second start shows. No sync: the lock is the
        // flock, which the system keeps in memory, not these bytes.
        const QByteArray holder = QByteArray::number(qint64(::getpid())) + '\n' +
                                  QSysInfo::machineHostName().toUtf8() + '\n';
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, holder.constData(), size_t(holder.size()), 0) < 0) {
            // the lock holds all the same; only the holder's pid cannot be told
        }
        fd_ = fd;
        return Result::Locked;
    }
    const int failure = errno;
    if (failure == EWOULDBLOCK) {
        char buffer[256] = {};
        const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
        const QList<QByteArray> lines = QByteArray(buffer, n > 0 ? int(n) : 0).split('\n');
        holderPid_ = lines.value(0).toLongLong();
        holderHost_ = QString::fromUtf8(lines.value(1));
        ::close(fd);
        return Result::HeldElsewhere;
    }
    ::close(fd);
    *placeFailed = true; // a file system without locks
    return Result::NoLockPlace;
}

BankLock::Result BankLock::lock() {
    unlock();
    holderPid_ = 0;
    holderHost_.clear();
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
