// Feeds arbitrary text to the stored-text decoder: bad hex is an error, never a crash, and
// whatever decodes enciphers back to the same digits.
#include "data/AppError.h"
#include "data/StoredText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString stored = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const QByteArray bytes = StoredText::decodeBytes(stored);
        const QString again = StoredText::encodeBytes(bytes);
        if (again.compare(stored.left(bytes.size() * 2), Qt::CaseInsensitive) != 0)
            __builtin_trap();
        DecodeStoredText(stored);
    } catch (const ConvertError&) {
    }
    return 0;
}
