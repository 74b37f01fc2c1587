/*
 * Turns key presses inside one window into clicks on its buttons. An application-wide event filter
 * sees every key press, and keeps only those whose target and focus both lie in `window_`. It asks
 * `buttonFor` which button the key stands for, and refuses any button that is null, disabled or
 * hidden. A matching press is clicked and consumed; any other key goes on to its target.
 * `hintText` and `hint` build the label that names the keys.
 */
#include "view/SheetKeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {
// Controls that take typed text: every key stays theirs.
bool takesText(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

// The option a key names: 0 … 3 for 1–4 and A–D, -1 for other keys.
int optionOf(int key) {
    // Qt's digit and letter key codes are contiguous, so Key_3 and Key_C both give 2.
    if (key >= Qt::Key_1 && key <= Qt::Key_4) return key - Qt::Key_1;
    if (key >= Qt::Key_A && key <= Qt::Key_D) return key - Qt::Key_A;
    return -1;
}
} // namespace

SheetKeys::SheetKeys(QWidget* window, Buttons buttons) : QObject(window), window_(window), b_(buttons) {
    // The filter sees events for every widget of the application, which is why `eventFilter`
    // checks the window. The object is a child of the window, so it goes away with it.
    qApp->installEventFilter(this);
}

bool SheetKeys::usable(const QPushButton* button) {
    // `isVisibleTo` the window refuses a button hidden inside the window, such as the speak button
    // without a voice, without depending on the window itself being shown.
    return button && button->isEnabled() && button->isVisibleTo(button->window());
}

QPushButton* SheetKeys::buttonFor(const QKeyEvent& key, const QWidget* focus) const {
    // Shift is not in this mask, so Shift+A still picks the first option; shortcuts with Ctrl, Alt
    // or Meta pass through.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return nullptr;
    if (focus && takesText(focus)) return nullptr;
    QPushButton* pressed = nullptr;
    const int k = key.key();
    if (k == Qt::Key_Left || k == Qt::Key_Right) {
        // the answer grid moves its selection with the arrow keys
        if (focus && focus->property("keepsArrowKeys").toBool()) return nullptr;
        // The arrows are handled before the auto-repeat test, so a held arrow keeps paging.
        pressed = k == Qt::Key_Left ? b_.prior : b_.next;
    } else if (key.isAutoRepeat()) {
        return nullptr; // a held key answers once
    } else if (k == Qt::Key_L) {
        pressed = b_.speak;
    } else if (k == Qt::Key_V || k == Qt::Key_X) {
        // true/false: V for the tick "√" (正确), X for "X" (错误)
        const QString caption = k == Qt::Key_V ? QStringLiteral("√") : QStringLiteral("X");
        // The caption must match exactly; if several buttons match, the last one wins.
        for (QPushButton* b : b_.options)
            if (b && b->text() == caption) pressed = b;
    } else if (const int i = optionOf(k); i >= 0) {
        // A null entry, as on windows that only show, is refused by `usable` below.
        pressed = b_.options[size_t(i)];
    }
    return usable(pressed) ? pressed : nullptr;
}

bool SheetKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != window_) return false;
    const QWidget* focus = QApplication::focusWidget();
    // When the focus sits in another window, such as a dialog, the key is left to it.
    if (focus && focus->window() != window_) return false;
    // With no focused widget, the key's target stands in for the text-box and arrow-key checks.
    QPushButton* button = buttonFor(*static_cast<QKeyEvent*>(event), focus ? focus : target);
    if (!button) return false;
    button->click();
    // Returning true keeps the target from also handling the key.
    event->accept();
    return true;
}

QString SheetKeys::hintText(bool answering, bool speech) {
    QString paging = QStringLiteral("← 上一题　→ 下一题");
    // A window that only pages gets one line, plus the L line where speech is available. An
    // answering window gets three lines.
    if (!answering) return QStringLiteral("键盘：") + paging + (speech ? QStringLiteral("\nL 语音读题") : QString());
    if (speech) paging += QStringLiteral("　L 语音读题");
    return QStringLiteral("键盘答题：1–4 或 A–D 选择答案\n判断题：V 正确（√）　X 错误（X）\n") + paging;
}

QLabel* SheetKeys::hint(QWidget* parent, const QRect& place, bool answering, bool speech) {
    auto* label = new QLabel(hintText(answering, speech), parent);
    label->setObjectName(QStringLiteral("lblKeys"));
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont f = label->font();
    f.setPixelSize(12);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: #506078;"));
    label->setAccessibleName(QStringLiteral("键盘操作提示"));
    return label;
}
