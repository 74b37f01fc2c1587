// Feeds arbitrary bytes to the question-file reader: it must report problems, never crash.
#include "BankSource.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    int accepted = 0;
    Bank::parseQuestions(
        text, QStringLiteral("fuzz.txt"),
        [&](const Bank::Question& q) {
            // an accepted question always carries a stored answer of its type
            if (q.answer.isEmpty() || q.type < 1 || q.type > 3) __builtin_trap();
            ++accepted;
        },
        [](const QString&) {});
    return 0;
}
