// The main menu's pictures (header, road scene, button icons and the looks of each button), drawn
// when the program is built and compiled in, so that the menu comes on screen without drawing them,
// nor loading the bold font face they use. Where they are not compiled in (the tool that draws
// them), each is drawn as it is needed.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

#include <functional>

namespace MenuArt {
// The compiled-in picture `name`, or a null pixmap when there is none.
QPixmap prerendered(const QString& name);
// The compiled-in picture `name`, or what `draw` draws when there is none.
QPixmap picture(const QString& name, const std::function<QPixmap()>& draw);
// Writes `image` in the form prerendered() reads: a small header and the raw pixel rows, which
// load with one copy and no decoding.
bool save(const QImage& image, const QString& path);
} // namespace MenuArt
