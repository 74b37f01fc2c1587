/*
 * Start-up guards for the bank. The program first stops the file-size signal from ending it, then
 * tries to take the bank's lock. If another program already holds the lock, the user gets an error
 * that names the holder's process number. The message also names the holder's computer when that
 * differs from this one.
 */
#include "app/BankGuard.h"

#include "data/BankLock.h"
#include "view/Dialogs.h"

#include <QDir>
#include <QSysInfo>

#include <csignal>
#include <cstdio>

void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

bool claimBank(BankLock& lock, QWidget* parent) {
    switch (lock.lock()) {
    case BankLock::Result::Locked:
        return true;
    case BankLock::Result::NoLockPlace:
        std::fprintf(stderr,
                     "warning: no lock file can be made for the bank (%s); a second copy "
                     "of the program on it would not be noticed\n",
                     qPrintable(QDir::toNativeSeparators(lock.lockPath())));
        return true;
    case BankLock::Result::HeldElsewhere:
        break;
    }
    // The holder text stays empty when the lock records no positive process number, so the message
    // then names no process. An empty host, or one equal to this machine's name, shows the process
    // number alone.
    QString holder;
    if (lock.holderPid() > 0) {
        holder = lock.holderHost().isEmpty() || lock.holderHost() == QSysInfo::machineHostName()
                     ? QStringLiteral("（进程号 %1）").arg(lock.holderPid())
                     : QStringLiteral("（在计算机 %1 上，进程号 %2）")
                           .arg(lock.holderHost())
                           .arg(lock.holderPid());
    }
    Dialogs::error(
        parent,
        QStringLiteral("题库正在被另一个已经打开的禾岚学途程序使用%1。\n\n"
                       "同一个题库同时只能由一个程序使用，否则两边的试卷和错题记录会相互混淆。"
                       "请切换到已经打开的程序继续学习，或先关闭它再重新启动。")
            .arg(holder));
    return false;
}

bool guardStart(BankLock& lock) {
    // Ignore the signal before claiming the lock, so that every later write runs with it ignored.
    ignoreFileSizeSignal();
    return claimBank(lock);
}
