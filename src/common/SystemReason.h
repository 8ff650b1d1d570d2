#pragma once

#include <QString>

// The system's reasons for a failed file operation, in Chinese, saying what
// to do where the user can do something.
namespace SystemReason {

// The reason of an errno value.
QString chinese(int error);
// The same for a reason already put into words by strerror() (in the
// program's locale) or by FileReplacer; a text it does not know stays as it is.
QString chinese(const QString& reason);

} // namespace SystemReason
