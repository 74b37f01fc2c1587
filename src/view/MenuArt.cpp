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

// The picture in `bytes`, or a null image when they are not a whole one.
QImage fromBytes(const QByteArray& bytes) {
    Header h{};
    if (bytes.size() < qsizetype(sizeof h)) return {};
    std::memcpy(&h, bytes.constData(), sizeof h);
    if (std::memcmp(h.magic, kMagic, 4) != 0 || h.width <= 0 || h.height <= 0 || h.width > 4096 ||
        h.height > 4096 || h.format <= QImage::Format_Invalid || h.format >= QImage::NImageFormats)
        return {};
    QImage image(h.width, h.height, QImage::Format(h.format));
    if (image.isNull() || image.depth() % 8 != 0) return {};
    const qsizetype row = rowBytes(image);
    if (bytes.size() != qsizetype(sizeof h) + row * h.height) return {};
    const char* from = bytes.constData() + sizeof h;
    for (int y = 0; y < h.height; ++y, from += row)
        std::memcpy(image.scanLine(y), from, row);
    return image;
}
} // namespace

QPixmap prerendered(const QString& name) {
    const QResource resource(QStringLiteral(":/menuart/") + name);
    if (!resource.isValid()) return {};
    return QPixmap::fromImage(fromBytes(resource.uncompressedData()), Qt::NoFormatConversion);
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
