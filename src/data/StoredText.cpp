/*
 * Converts between the stored hex form and Unicode. Decoding turns each digit pair into a byte,
 * XORs byte i with key byte i % 8, then reads the bytes as GBK. Encoding runs the same steps in
 * reverse: toGbk, then encodeBytes.
 */
#include "data/StoredText.h"

#include "data/AppError.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace StoredText {

QByteArray decodeBytes(const QString& stored) {
    const auto k = key();
    // Halving drops an odd trailing digit, so "ABC" yields one byte.
    const qsizetype n = stored.size() / 2;
    QByteArray out;
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar hi = stored.at(2 * i), lo = stored.at(2 * i + 1);
        // Characters at or above 128 are rejected before narrowing to char, so a wide character
        // whose low byte happens to be a hex digit is not taken for one.
        const int h = hi.unicode() < 128 ? hexDigit(char(hi.unicode())) : -1;
        const int l = lo.unicode() < 128 ? hexDigit(char(lo.unicode())) : -1;
        if (h < 0 || l < 0)
            throw ConvertError(QStringLiteral("'%1' is not a valid hexadecimal value")
                                   .arg(stored.mid(2 * i, 2)));
        // The key index wraps every 8 bytes, so the ninth byte (i = 8) uses k[0] again.
        out.append(char((h * 16 + l) ^ k[i % 8]));
    }
    return out;
}

QString encodeBytes(const QByteArray& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    const auto k = key();
    QString out;
    out.reserve(bytes.size() * 2);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) ^ k[i % 8];
        out.append(QLatin1Char(digits[v >> 4]));
        out.append(QLatin1Char(digits[v & 15]));
    }
    return out;
}

// The decoded text, with replacement characters for bad input, is returned even when *ok ends
// false.
QString fromGbk(const QByteArray& bytes, bool* ok) {
    // Stateless: a character cut off at the end counts as an error instead of being dropped.
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (ok) *ok = decoder.isValid() && !decoder.hasError();
    return text;
}

QByteArray toGbk(const QString& text) {
    QStringEncoder encoder("GBK");
    QByteArray bytes = encoder.encode(text);
    if (!encoder.isValid() || encoder.hasError())
        throw ConvertError(QStringLiteral("text cannot be written in GBK: %1").arg(text));
    return bytes;
}

} // namespace StoredText

QString DecodeStoredText(const QString& stored) {
    return StoredText::fromGbk(StoredText::decodeBytes(stored));
}

QString EncodeStoredText(const QString& text) {
    return StoredText::encodeBytes(StoredText::toGbk(text));
}
