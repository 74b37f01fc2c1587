// A child process killed (SIGKILL) in the middle of its work, for the crash tests.
#pragma once

#include <QString>

#include <functional>

class Connection;

// Runs `work` in a child on its own connection to dbPath; the child reports progress by writing
// one byte per step to `fd`. The parent kills it after `killAfter` steps plus a random delay
// below `maxDelayUs` (none when 0) and returns the steps reported before the kill landed.
int runAndKill(const QString& dbPath, int killAfter, int maxDelayUs,
               const std::function<void(Connection&, int fd)>& work);
