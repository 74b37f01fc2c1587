// Small helpers every window uses for its look: centring, fixed sizes, fonts and colours.
#pragma once

#include <QColor>
#include <QString>

#include <initializer_list>

class QCheckBox;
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
// A check box whose square is `indicatorSize` pixels with a dark outline and a black tick, to
// stand beside option text of about that size.
void answerCheckBox(QCheckBox* box, int indicatorSize);
// Gives a frame the edges of a sunken panel, all four visible on a light window.
void sinkEdges(QFrame* frame);
inline const QColor kSunkenShadow(112, 122, 134);
inline const QColor kSunkenLight(176, 186, 198);
// Gives a frame the look of a sunken panel filled with one colour.
void sink(QFrame* frame, const QColor& fill);
// A sunken panel filled with one colour.
QFrame* sunkenPanel(QWidget* parent, const char* name, const QRect& geometry, const QColor& fill);
// Word-wrapped labels that share one font size (a title, the four options, an explanation):
// the size each label was built with, or the largest smaller one down to `smallest` at which
// every label's text fits its height. Fixed windows keep long texts readable instead of cut.
void fitFontToHeight(std::initializer_list<QLabel*> labels, int smallest = 12);
// Word-wrapped labels one under the other from `top`, each as high as its text, with equal gaps
// of at most `maxGap` between the ones that show a text (empty ones take no room), so that a
// wrapped line never leaves an odd hole. When they do not fit above `bottom` even with gaps of
// `minGap`, all of them get one smaller size, down to 12 pixels. Returns the bottom of the last.
int stackEvenly(std::initializer_list<QLabel*> labels, int top, int bottom, int maxGap, int minGap = 4);
// A picture label that fills the whole window behind its controls.
QLabel* background(QWidget* window, const char* name, const QPixmap& picture);
inline const QColor kNavy(0, 0, 128);
inline const QColor kMaroon(128, 0, 0);
} // namespace WindowStyle
