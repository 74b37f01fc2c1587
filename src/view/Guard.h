// Runs an event handler so that a database or conversion error ends only that handler and is
// shown in the standard error box; no exception crosses Qt's event loop.
#pragma once

#include "data/AppError.h"
#include "view/Dialogs.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <utility>

template <class F> void guarded(QWidget* window, F&& handler) {
    try {
        std::forward<F>(handler)();
    } catch (const AppError& e) {
        Dialogs::error(window, e.message());
    } catch (const std::exception& e) {
        Dialogs::error(window, QString::fromLocal8Bit(e.what()));
    }
}

// connect() for event handlers: the handler runs through guarded() on the receiving window.
template <class Sender, class Signal, class Window, class F>
QMetaObject::Connection onEvent(Sender* sender, Signal signal, Window* window, F handler) {
    return QObject::connect(sender, signal, window, [window, handler](auto&&...) {
        guarded(window, [&] { handler(); });
    });
}
