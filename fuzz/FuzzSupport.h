// Small helpers shared by the fuzz targets.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Fuzz {

// A scratch folder for the whole run, removed at exit.
inline const QString& scratch() {
    static QTemporaryDir dir;
    static const QString path = dir.path() + QLatin1Char('/');
    return path;
}

// Replaces a file's content with the bytes.
inline void writeFile(const QString& path, const uint8_t* data, size_t size) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) __builtin_trap();
    if (f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        __builtin_trap();
}

// Reads the input from the front; past its end every read gives zeros.
class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool atEnd() const { return pos_ >= size_; }
    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    int64_t int64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= uint64_t(byte()) << (8 * i);
        return int64_t(v);
    }
    double real() {
        const int64_t bits = int64();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    QByteArray bytes() {
        const size_t n = byte();
        const size_t take = pos_ < size_ ? std::min(n, size_ - pos_) : 0;
        QByteArray out(reinterpret_cast<const char*>(data_ + pos_), qsizetype(take));
        pos_ += take;
        return out;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// The writing side of Reader, for making seeds.
class Writer {
  public:
    void byte(uint8_t b) { out_.append(char(b)); }
    void int64(int64_t v) {
        for (int i = 0; i < 8; ++i)
            byte(uint8_t(uint64_t(v) >> (8 * i)));
    }
    void real(double d) {
        int64_t bits;
        std::memcpy(&bits, &d, sizeof d);
        int64(bits);
    }
    void bytes(const QByteArray& b) {
        const QByteArray cut = b.left(255);
        byte(uint8_t(cut.size()));
        out_.append(cut);
    }
    const QByteArray& data() const { return out_; }

  private:
    QByteArray out_;
};

} // namespace Fuzz
