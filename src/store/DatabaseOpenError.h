#pragma once

#include "common/AppError.h"

// Why a database file could not be opened. The message is English and names
// the file (never the password); callers that speak to the user in another
// language choose their own text by reason().
class DatabaseOpenError : public AppError {
public:
    enum class Reason {
        Missing, // no such file
        InUse,   // still locked by another program after the busy timeout
        NotOurs, // not a database of this program, damaged, or keyed with another password
        Other,
    };
    DatabaseOpenError(Reason reason, const QString& message) : AppError(message), m_reason(reason)
    {
    }
    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};
