#pragma once

#include "common/AppError.h"

// Why a database file could not be opened. The message is English and names
// the file (never the password); callers that speak to the user in another
// language choose their own text by reason(). The engine's own words, when it
// gave any, are the detail.
class DatabaseOpenError : public AppError {
public:
    enum class Reason {
        Missing,       // no such file
        InUse,         // still locked by another program after the busy timeout
        NotOurs,       // not a database of this program at all (empty, too short, plain)
        Damaged,       // damaged, or keyed with another password than the settings'
        EmptyPassword, // the file is encrypted and the password setting is empty
        Other,
    };
    DatabaseOpenError(Reason reason, const QString& message, const QString& engineWords = {})
        : AppError(message), m_reason(reason), m_engineWords(engineWords)
    {
    }
    Reason reason() const { return m_reason; }
    QString detail() const override { return m_engineWords; }

private:
    Reason m_reason;
    QString m_engineWords;
};
