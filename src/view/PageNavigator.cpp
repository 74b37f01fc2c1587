/*
 * Wires a window's page controls to a list that it sees only through the callbacks in List. Each
 * navigation handler moves the list only when the move stays within 1 … count, and then always
 * calls show. gotoClick first checks the box text with readPageNumber and reports any failure
 * through Dialogs::inform. DigitFilter refuses unwanted characters before the number box receives
 * them. updateButtons stands apart: none of the handlers here call it.
 */
#include "view/PageNavigator.h"

#include "view/Dialogs.h"
#include "view/Guard.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

// Parented to the edit, the filter is destroyed together with it, so the bare new in the
// constructor needs no other owner.
DigitFilter::DigitFilter(QLineEdit* edit) : QObject(edit) { edit->installEventFilter(this); }

bool DigitFilter::accepts(const QString& typed) {
    if (typed.isEmpty()) return true; // arrows, Tab and other keys that type nothing
    for (const QChar c : typed) {
        // Only ASCII digits pass; full-width and other Unicode digits, which QChar::isDigit also
        // accepts, are refused.
        if (c.isDigit() && c.unicode() < 128) continue;
        if (c == QChar(8) || c == QChar(13) || c == QChar(10) || c == QChar(127)) continue;
        return false;
    }
    return true;
}

bool DigitFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl and Alt combinations pass unchecked, so keyboard shortcuts keep working in the box.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        // Tab moves on to the next control; it types nothing into the box
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
        if (!accepts(key->text())) {
            Dialogs::inform(qobject_cast<QWidget*>(watched), QStringLiteral("只能输入数字"));
            // Returning true consumes the key, so the refused character never reaches the box.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

int readPageNumber(const QString& text, int count, QString* why) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        if (why) *why = QStringLiteral("请先输入要跳转的题号！");
        return 0;
    }
    // This check comes before the conversion, so signs, inner spaces and non-ASCII digits get the
    // not-a-number notice rather than the out-of-range one.
    for (const QChar c : trimmed)
        if (!(c.isDigit() && c.unicode() < 128)) {
            if (why) *why = QStringLiteral("只能输入数字");
            return 0;
        }
    bool ok = false;
    const qulonglong n = trimmed.toULongLong(&ok);
    // toULongLong fails on too many digits, and that is then reported as out of range. qMax keeps
    // a negative count from turning into a huge unsigned bound. With count 20, "0" and "25" both
    // fail, while "7" returns 7.
    if (!ok || n < 1 || n > qulonglong(qMax(count, 0))) {
        if (why) *why = QStringLiteral("超出范围！");
        return 0;
    }
    return int(n);
}

PageNavigator::PageNavigator(QWidget* window, Buttons buttons, List list)
    : QObject(window), window_(window), b_(buttons), list_(std::move(list)) {
    if (b_.first) onEvent(b_.first, &QPushButton::clicked, window_, [this] { firstClick(); });
    if (b_.prior) onEvent(b_.prior, &QPushButton::clicked, window_, [this] { priorClick(); });
    if (b_.next) onEvent(b_.next, &QPushButton::clicked, window_, [this] { nextClick(); });
    if (b_.last) onEvent(b_.last, &QPushButton::clicked, window_, [this] { lastClick(); });
    if (b_.go) onEvent(b_.go, &QPushButton::clicked, window_, [this] { gotoClick(); });
    if (b_.number) new DigitFilter(b_.number);
}

void PageNavigator::firstClick() {
    if (list_.count() > 0) list_.moveTo(1);
    list_.show();
}

void PageNavigator::lastClick() {
    if (list_.count() > 0) list_.moveTo(list_.count());
    list_.show();
}

void PageNavigator::priorClick() {
    if (list_.position() > 1) list_.moveTo(list_.position() - 1);
    list_.show();
}

void PageNavigator::nextClick() {
    if (list_.position() < list_.count()) list_.moveTo(list_.position() + 1);
    list_.show();
}

void PageNavigator::gotoClick() {
    QString why;
    const int n = readPageNumber(b_.number ? b_.number->text() : QString(), list_.count(), &why);
    if (n == 0) {
        Dialogs::inform(window_, why);
        return;
    }
    list_.moveTo(n);
    list_.show();
}

void PageNavigator::updateButtons() {
    const int pos = list_.position(), count = list_.count();
    // An empty list (position 0, count 0) is at both ends, so all four buttons go off. At position
    // 3 of 3, only first and prior stay on.
    const bool atFirst = pos <= 1, atLast = pos >= count;
    if (b_.first) b_.first->setEnabled(!atFirst);
    if (b_.prior) b_.prior->setEnabled(!atFirst);
    if (b_.next) b_.next->setEnabled(!atLast);
    if (b_.last) b_.last->setEnabled(!atLast);
}
