// Stored texts: question titles and the banner are kept as hexadecimal digit pairs, each byte
// of the GBK text XOR-ed with the 8-byte key (a build setting).
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>

namespace StoredText {

constexpr int hexDigit(char c) {
    return (c >= '0' && c <= '9')   ? c - '0'
           : (c >= 'a' && c <= 'f') ? c - 'a' + 10
           : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                    : -1;
}

// The key, parsed at compile time from the STORED_TEXT_KEY build setting.
constexpr std::array<unsigned char, 8> key() {
    constexpr const char* hex = STORED_TEXT_KEY;
    std::array<unsigned char, 8> k{};
    for (std::size_t i = 0; i < 8; ++i)
        k[i] = static_cast<unsigned char>(hexDigit(hex[2 * i]) * 16 + hexDigit(hex[2 * i + 1]));
    return k;
}

// Enciphers raw bytes at compile time into upper-case hex digit pairs (NUL-terminated).
template <std::size_t N> constexpr std::array<char, 2 * (N - 1) + 1> encipherLiteral(const char (&bytes)[N]) {
    constexpr const char* digits = "0123456789ABCDEF";
    std::array<char, 2 * (N - 1) + 1> out{};
    const auto k = key();
    for (std::size_t i = 0; i + 1 < N; ++i) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) ^ k[i % 8];
        out[2 * i] = digits[v >> 4];
        out[2 * i + 1] = digits[v & 15];
    }
    out[2 * (N - 1)] = '\0';
    return out;
}

// Deciphers the hex pairs into raw bytes; an odd trailing digit is ignored.
// Throws ConvertError naming the first pair that is not hexadecimal.
QByteArray decodeBytes(const QString& stored);
// Enciphers raw bytes into upper-case hex pairs.
QString encodeBytes(const QByteArray& bytes);
// GBK conversions; toGbk throws ConvertError for text GBK cannot hold.
QString fromGbk(const QByteArray& bytes, bool* ok = nullptr);
QByteArray toGbk(const QString& text);

} // namespace StoredText

// Deciphers a stored text and returns it as Unicode (the bytes are GBK).
QString DecodeStoredText(const QString& stored);
// The reverse: GBK-encodes the text and enciphers it (used by the bank tool and the tests).
QString EncodeStoredText(const QString& text);

// The banner line of the main menu, stored enciphered (90 bytes, 180 hex digits).
// Plain text: 欢迎使用禾岚学途驾驶员理论考试系统，认真学习道路交通安全法律法规，安全文明驾驶，平安出行！
inline constexpr auto kBannerConstant = StoredText::encipherLiteral(
    "\xBB\xB6\xD3\xAD\xCA\xB9\xD3\xC3\xBA\xCC\xE1\xB0\xD1\xA7\xCD\xBE\xBC\xDD"
    "\xCA\xBB\xD4\xB1\xC0\xED\xC2\xDB\xBF\xBC\xCA\xD4\xCF\xB5\xCD\xB3\xA3\xAC"
    "\xC8\xCF\xD5\xE6\xD1\xA7\xCF\xB0\xB5\xC0\xC2\xB7\xBD\xBB\xCD\xA8\xB0\xB2"
    "\xC8\xAB\xB7\xA8\xC2\xC9\xB7\xA8\xB9\xE6\xA3\xAC\xB0\xB2\xC8\xAB\xCE\xC4"
    "\xC3\xF7\xBC\xDD\xCA\xBB\xA3\xAC\xC6\xBD\xB0\xB2\xB3\xF6\xD0\xD0\xA3\xA1");
