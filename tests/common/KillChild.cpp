/*
 * Forks a child that opens its own Connection to the database and runs the work, reporting each
 * step as one byte on a pipe. The parent counts bytes up to killAfter, waits a random delay, sends
 * SIGKILL, reaps the child and then drains the bytes still in the pipe.
 */
#include "KillChild.h"

#include "data/F_ado.h"

#include <QRandomGenerator>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

int runAndKill(const QString& dbPath, int killAfter, int maxDelayUs,
               const std::function<void(Connection&, int fd)>& work) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Connection c;
        c.open(dbPath);
        work(c, fds[1]);
        _exit(0);
    }
    // The parent closes its write end so that, once the child is dead, reads reach end of file and
    // the final loop stops.
    close(fds[1]);
    int steps = 0;
    char b;
    while (steps < killAfter && read(fds[0], &b, 1) == 1)
        ++steps;
    if (maxDelayUs > 0) usleep(QRandomGenerator::global()->bounded(maxDelayUs));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    while (read(fds[0], &b, 1) == 1)
        ++steps; // steps reported before the kill landed
    close(fds[0]);
    return steps;
}
