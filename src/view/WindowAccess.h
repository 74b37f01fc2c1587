// Keyboard access of the plain windows: their controls in one Tab chain in reading order, every
// button a tab stop that Enter presses, and a focus frame a learner sees at a glance.
#pragma once

#include <QList>

class QPushButton;
class QWidget;

namespace WindowAccess {
// Chains `order` for Tab. A control the program alone used to focus becomes a tab stop (a mouse
// click still leaves the focus where it is); buttons are set up as `button` below.
void tabChain(const QList<QWidget*>& order);
// Enter presses the button while it has the focus, and a plain button shows a clear amber frame
// inside then (a styled one draws its own); it looks as before otherwise.
void button(QPushButton* button);
} // namespace WindowAccess
