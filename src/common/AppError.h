#pragma once

#include <QString>
#include <stdexcept>

// The error every layer raises; its text is what the default error box shows.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};
