// Errors that end the running event handler and are shown in the standard error box.
#pragma once

#include <QString>
#include <stdexcept>

// Base of the errors the window layer reports; never thrown across Qt's event loop.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A failed SQLite statement or connection; carries SQLite's own message.
class DbError : public AppError {
public:
    using AppError::AppError;
};

// A stored text or number that cannot be converted (bad hexadecimal digits, a non-number).
class ConvertError : public AppError {
public:
    using AppError::AppError;
};
