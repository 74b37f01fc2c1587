/*
 * A push button that paints itself with one picture per look, where a look joins the focus state
 * with plain, hover or down. The pictures callback is asked for each look lazily and the answer is
 * cached. Without a callback, while disabled, or when a look has no picture, the normal button
 * painting runs, with a blue gradient style sheet set when there is no plain picture and no sheet
 * yet. putInLook forces a look by setting focus, the cursor position and the down state.
 */
#include "view/MenuButton.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

MenuButton::MenuButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setAttribute(Qt::WA_Hover); // the mouse over it changes its look
}

void MenuButton::setPictures(Pictures pictures) {
    pictures_ = std::move(pictures);
    // Both caches are cleared so that no picture or null answer from the previous callback is used
    // again.
    shown_ = {};
    asked_ = {};
    if (pictures_) {
        // The plain picture is fetched at once, because whether it is null decides the fall-back
        // style sheet below.
        shown_[Plain] = pictures_(Plain);
        asked_[Plain] = true;
    }
    if (shown_[Plain].isNull() && styleSheet().isEmpty())
        setStyleSheet(QStringLiteral(
            "QPushButton { color: white; font-size: 22px; font-weight: bold; text-align: left;"
            " padding-left: 14px; border: none; border-radius: 4px;"
            " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2f8ae6, stop:1 #0b56b3); "
            "}"
            "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
            " stop:0 #4aa3f5, stop:1 #1668c9); }"
            "QPushButton:focus { border: 2px solid #ffd400; }"
            "QPushButton:pressed { background: #084796; }"));
    update();
}

MenuButton::Look MenuButton::look() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    // Focus adds the FocusPlain offset to the base look. Sunken is tested before mouse-over, so a
    // pressed button under the pointer shows Down.
    const int focus = option.state & QStyle::State_HasFocus ? FocusPlain : Plain;
    if (option.state & QStyle::State_Sunken) return Look(focus + Down);
    if (option.state & QStyle::State_MouseOver) return Look(focus + Hover);
    return Look(focus);
}

void MenuButton::putInLook(Look look) {
    if (look >= FocusPlain)
        setFocus(Qt::OtherFocusReason);
    else
        clearFocus();
    // The look without its focus part, taken apart the same way look() builds it.
    const int rest = look % FocusPlain;
    // the button takes the mouse as over it when the pointer is there and has moved on it
    const QPoint inside = rect().center();
    if (rest == Hover) QCursor::setPos(mapToGlobal(inside));
    setAttribute(Qt::WA_UnderMouse, rest == Hover);
    // A synthetic mouse move to the centre, or to (-1,-1) outside, brings the button's hover state
    // in line with the forced look.
    QMouseEvent moved(QEvent::MouseMove, QPointF(rest == Hover ? inside : QPoint(-1, -1)),
                      QPointF(QCursor::pos()), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &moved);
    setDown(rest == Down);
    update();
}

void MenuButton::paintEvent(QPaintEvent* event) {
    const Look now = isEnabled() && pictures_ ? look() : Plain;
    // std::exchange marks the look as asked, so the callback runs at most once per look, even when
    // it returns a null pixmap.
    if (pictures_ && isEnabled() && !std::exchange(asked_[now], true)) shown_[now] = pictures_(now);
    if (!pictures_ || !isEnabled() || shown_[now].isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    // The picture is drawn unscaled from the top-left corner.
    QPainter(this).drawPixmap(0, 0, shown_[now]);
}
