/*
 * A proxy of the application's style draws a 3-pixel amber frame inside any push button that has
 * the focus. One shared instance is created on first use and owned by the application. `button`
 * applies it, and `tabChain` makes the given widgets tab stops in list order.
 */
#include "view/WindowAccess.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

namespace WindowAccess {
namespace {
// The window style, with the focused push button framed in amber on its face.
class FocusFrameStyle : public QProxyStyle {
  public:
    // The base style is a fresh copy of the current application style, created by name.
    FocusFrameStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_PushButton || !(option->state & State_HasFocus)) return;
        painter->save();
        QPen pen(QColor(0xe0, 0x80, 0x00), 3);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // Insetting by 2.5 centres the 3-pixel pen so that the stroke covers 1 to 4 pixels inside
        // the button's edge.
        painter->drawRect(QRectF(option->rect).adjusted(2.5, 2.5, -2.5, -2.5));
        painter->restore();
    }
};

QStyle* focusFrameStyle() {
    // A single style object is created on first call and parented to the application so it is
    // deleted with it.
    static QStyle* style = [] {
        auto* s = new FocusFrameStyle;
        s->setParent(QCoreApplication::instance());
        return s;
    }();
    return style;
}
} // namespace

void button(QPushButton* button) {
    button->setAutoDefault(true); // outside a dialog this only means: Enter presses it when focused
    // A button with a style sheet keeps its own look, because the proxy style is not set on it.
    if (button->styleSheet().isEmpty()) button->setStyle(focusFrameStyle());
}

void tabChain(const QList<QWidget*>& order) {
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        // The widget gains Tab focus while any click focus it had is kept.
        if (!(w->focusPolicy() & Qt::TabFocus)) w->setFocusPolicy(Qt::TabFocus);
        if (auto* b = qobject_cast<QPushButton*>(w)) button(b);
        // Pairwise `setTabOrder` calls link each widget after the previous one in the list.
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace WindowAccess
