// Small helpers every window uses for its look: centring, fixed sizes, fonts and colours.
#pragma once

#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QPixmap;
class QPushButton;
class QWidget;
class QRect;

namespace WindowStyle {
// Fixes the client size and centres the window on the primary screen.
void fixAndCentre(QWidget* window, int width, int height);
void centre(QWidget* window);
QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h,
              int pixelSize = 16, bool bold = false, const QColor& color = QColor(0, 0, 0));
QPushButton* button(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h,
                    int pixelSize = 15);
void setFont(QWidget* widget, const QString& family, int pixelSize, bool bold = false);
// A sunken panel filled with one colour.
QFrame* sunkenPanel(QWidget* parent, const char* name, const QRect& geometry, const QColor& fill);
// A picture label that fills the whole window behind its controls.
QLabel* background(QWidget* window, const char* name, const QPixmap& picture);
inline const QColor kNavy(0, 0, 128);
inline const QColor kMaroon(128, 0, 0);
} // namespace WindowStyle
