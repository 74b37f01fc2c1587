#include "view/MenuArt.h"

#include <QFile>
#include <QResource>

#include <cstring>

namespace MenuArt {
namespace {
// "MART", width, height, QImage::Format, then height rows of width * depth / 8 bytes.
struct Header {
    char magic[4];
    qint32 width;
    qint32 height;
    qint32 format;
};
constexpr char kMagic[4] = {'M', 'A', 'R', 'T'};

qsizetype rowBytes(const QImage& image) {
    return qsizetype(image.width()) * image.depth() / 8;
}

// The header of `bytes` and the size of its picture's rows, or false when they do not hold a
// whole picture of a format that copies row by row.
bool readHeader(const QByteArray& bytes, Header& h, qsizetype& row) {
    if (bytes.size() < qsizetype(sizeof h)) return false;
    std::memcpy(&h, bytes.constData(), sizeof h);
    if (std::memcmp(h.magic, kMagic, 4) != 0 || h.width <= 0 || h.height <= 0 || h.width > 4096 ||
        h.height > 4096 || h.format <= QImage::Format_Invalid || h.format >= QImage::NImageFormats)
        return false;
    const int depth = QImage::toPixelFormat(QImage::Format(h.format)).bitsPerPixel();
    row = qsizetype(h.width) * depth / 8;
    return depth % 8 == 0 && bytes.size() == qsizetype(sizeof h) + row * h.height;
}

// The picture in `bytes`, or a null image when they are not a whole one. Lasting bytes (`lasting`:
// they live as long as the program) whose rows lie as a QImage wants them (32-bit aligned) are
// used where they lie: uncompressed compiled-in pictures cost neither a copy nor fresh memory.
QImage fromBytes(const QByteArray& bytes, bool lasting) {
    Header h{};
    qsizetype row = 0;
    if (!readHeader(bytes, h, row)) return {};
    const auto* rows = reinterpret_cast<const uchar*>(bytes.constData() + sizeof h);
    if (lasting && row % 4 == 0 && quintptr(rows) % 4 == 0)
        return QImage(rows, h.width, h.height, row, QImage::Format(h.format));
    QImage image(h.width, h.height, QImage::Format(h.format));
    if (image.isNull()) return {};
    for (int y = 0; y < h.height; ++y, rows += row)
        std::memcpy(image.scanLine(y), rows, row);
    return image;
}
} // namespace

QPixmap prerendered(const QString& name) {
    const QResource resource(QStringLiteral(":/menuart/") + name);
    if (!resource.isValid()) return {};
    const bool lasting = resource.compressionAlgorithm() == QResource::NoCompression;
    const QByteArray bytes =
        lasting ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                          qsizetype(resource.size()))
                : resource.uncompressedData();
    return QPixmap::fromImage(fromBytes(bytes, lasting), Qt::NoFormatConversion);
}

QPixmap picture(const QString& name, const std::function<QPixmap()>& draw) {
    QPixmap pm = prerendered(name);
    return pm.isNull() ? draw() : pm;
}

bool save(const QImage& image, const QString& path) {
    if (image.isNull() || image.depth() % 8 != 0) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    Header h{};
    std::memcpy(h.magic, kMagic, 4);
    h.width = image.width();
    h.height = image.height();
    h.format = image.format();
    bool ok = file.write(reinterpret_cast<const char*>(&h), sizeof h) == qint64(sizeof h);
    for (int y = 0; ok && y < image.height(); ++y)
        ok = file.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes(image)) ==
             rowBytes(image);
    return ok && file.flush();
}

} // namespace MenuArt
