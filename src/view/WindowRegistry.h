// Windows are created on demand; one application-wide pointer per window class follows the
// newest instance. Closed windows are destroyed, so memory stays flat.
#pragma once

#include <QPointer>
#include <QWidget>

#include <utility>

template <class W> QPointer<W>& newest() {
    static QPointer<W> window;
    return window;
}

// Creates a window of class W, records it as the newest of its class and lets it be
// destroyed when it is closed. The caller sets its fields and shows it.
template <class W, class... Args> W* createWindow(Args&&... args) {
    auto* window = new W(std::forward<Args>(args)...);
    window->setAttribute(Qt::WA_DeleteOnClose);
    newest<W>() = window;
    return window;
}
