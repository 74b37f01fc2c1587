// Arbitrary bytes as a bank file for `examtool check`: it reports problems, never crashes, and a
// file it cannot read is never called sound.
#include "FuzzSupport.h"

#include "BankCheck.h"
#include "data/AppError.h"
#include "data/F_ado.h"

#include <QDir>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // a picture and a page for the media lines to find
    QDir().mkpath(Fuzz::scratch() + QStringLiteral("upload"));
    QDir().mkpath(Fuzz::scratch() + QStringLiteral("flash"));
    const uint8_t none[] = {0};
    Fuzz::writeFile(Fuzz::scratch() + QStringLiteral("upload/a.jpg"), none, 1);
    Fuzz::writeFile(Fuzz::scratch() + QStringLiteral("flash/a.html"), none, 1);
    Fuzz::writeFile(Fuzz::scratch() + QStringLiteral("flash/ax.html"), none, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = Fuzz::scratch() + QStringLiteral("Exam.db");
    for (const char* leftover : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(leftover));
    Fuzz::writeFile(path, data, size);
    const QStringList problems = Bank::checkDatabase(path);
    if (problems.isEmpty()) {
        // a bank found sound opens as the program opens it
        Connection conn;
        try {
            conn.open(path);
        } catch (const AppError&) {
            __builtin_trap();
        }
    }
    return 0;
}
