#pragma once

#include <QString>
#include <stdexcept>

// The error every layer raises. Its message is what the command line prints;
// the window's error box shows shownText() with detail() as a line below.
// A plain AppError shows its message; errors whose cause the user can act on
// (the database engine's, a file's) say it in Chinese and keep the engine's or
// the system's own words as the detail.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
    virtual QString shownText() const { return message(); }
    virtual QString detail() const { return QString(); }
};

// An error with its own words for the window: English message() for the
// command line, Chinese shownText() for the window's box.
class ShownError : public AppError {
public:
    ShownError(const QString& message, const QString& shown) : AppError(message), m_shown(shown) {}
    QString shownText() const override { return m_shown; }

private:
    QString m_shown;
};
