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

// A failed SQLite statement or connection; carries SQLite's own message and result code.
class DbError : public AppError {
public:
    explicit DbError(const QString& message, int code = 0) : AppError(message), code_(code) {}
    // SQLite's (extended) result code; 0 when the error did not come from SQLite.
    int code() const { return code_; }

private:
    int code_;
};

// A stored text or number that cannot be converted (bad hexadecimal digits, a non-number).
class ConvertError : public AppError {
public:
    using AppError::AppError;
};
