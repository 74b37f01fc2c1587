// Arbitrary bytes as a question picture, loaded by the picture box as a question display loads
// it: an unreadable file leaves the box empty, never crashes.
#include "FuzzSupport.h"

#include "view/PictureBox.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>

#include <cstdlib>

namespace {
PictureBox* g_box = nullptr;

// Seeds: the first sample pictures, shrunk, in every format Qt here can write.
void makeSeeds(const QString& pictures, const QString& folder) {
    QDir().mkpath(folder);
    const QStringList names =
        QDir(pictures).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name).mid(0, 3);
    for (const QString& name : names) {
        const QImage image = QImage(pictures + QLatin1Char('/') + name).scaled(24, 16);
        for (const QByteArray& format : QImageWriter::supportedImageFormats())
            image.save(folder + QLatin1Char('/') + name + QLatin1Char('.') +
                           QString::fromLatin1(format),
                       format.constData());
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    const QByteArray from = qgetenv("FUZZ_SEED_FROM"), to = qgetenv("FUZZ_SEED_TO");
    if (!from.isEmpty() && !to.isEmpty()) {
        makeSeeds(QString::fromLocal8Bit(from), QString::fromLocal8Bit(to));
        std::exit(0);
    }
    static PictureBox box({true, true});
    box.resize(200, 150);
    g_box = &box;
    QDir().mkpath(Fuzz::scratch() + QStringLiteral("upload"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = Fuzz::scratch() + QStringLiteral("upload/picture");
    Fuzz::writeFile(path, data, size);
    const bool loaded = g_box->loadFile(path);
    if (loaded != g_box->hasPicture()) __builtin_trap();
    if (loaded) {
        // a proportional box places any picture inside itself, whatever size the picture claims
        const QRect placed = g_box->pictureRect();
        if (!placed.isEmpty() && !g_box->rect().contains(placed)) __builtin_trap();
        g_box->grab();
    }
    g_box->clear();
    return 0;
}
