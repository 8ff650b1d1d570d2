#include "store/Statement.h"

#include "common/AppError.h"
#include "store/EngineError.h"

#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>

Statement::Statement(sqlite3* db, const QString& sql) : m_db(db)
{
    if (!db)
        throw AppError(QCoreApplication::translate("vedosys-cli", "Database is not open"));
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        throw EngineError::fromHandle(db, rc);
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::bind(int index1, const QVariant& value)
{
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index1);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(m_stmt, index1, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index1, value.toDouble());
            break;
        // Types not listed above, QByteArray among them, are bound as text.
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is gone
            // before the statement is stepped.
            rc = sqlite3_bind_text(m_stmt, index1, utf8.constData(), int(utf8.size()),
                                   SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        throw EngineError::fromHandle(m_db, rc);
}

void Statement::bindAll(const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
}

void Statement::bindInt64(int index1, qint64 value)
{
    const int rc = sqlite3_bind_int64(m_stmt, index1, value);
    if (rc != SQLITE_OK)
        throw EngineError::fromHandle(m_db, rc);
}

void Statement::bindDouble(int index1, double value)
{
    const int rc = sqlite3_bind_double(m_stmt, index1, value);
    if (rc != SQLITE_OK)
        throw EngineError::fromHandle(m_db, rc);
}

void Statement::bindText(int index1, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const int rc =
        sqlite3_bind_text(m_stmt, index1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        throw EngineError::fromHandle(m_db, rc);
}

void Statement::bindColumn(int index1, const Statement& from, int col)
{
    const int rc = sqlite3_bind_value(m_stmt, index1, sqlite3_column_value(from.m_stmt, col));
    if (rc != SQLITE_OK)
        throw EngineError::fromHandle(m_db, rc);
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw EngineError::fromHandle(m_db, rc);
}

void Statement::run()
{
    while (step()) {
    }
}

void Statement::reset()
{
    // The result is ignored because it only repeats the last step's error. Resetting keeps the
    // bindings, so they are cleared separately and a parameter not bound again reads as NULL.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int col) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, col));
}

QString Statement::columnDeclType(int col) const
{
    const char* t = sqlite3_column_decltype(m_stmt, col);
    return t ? QString::fromUtf8(t) : QString();
}

int Statement::columnType(int col) const
{
    return sqlite3_column_type(m_stmt, col);
}

Statement::Type Statement::type(int col) const
{
    switch (columnType(col)) {
    case SQLITE_INTEGER:
        return Type::Integer;
    case SQLITE_FLOAT:
        return Type::Real;
    case SQLITE_TEXT:
        return Type::Text;
    case SQLITE_BLOB:
        return Type::Blob;
    }
    return Type::Null;
}

qint64 Statement::int64(int col) const
{
    return sqlite3_column_int64(m_stmt, col);
}

double Statement::real(int col) const
{
    return sqlite3_column_double(m_stmt, col);
}

const char* Statement::utf8(int col, int* bytes) const
{
    // The text must be fetched before its length: this call may convert the value, and the length
    // is that of the converted form. The pointer lasts only until the next step or reset.
    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
    *bytes = sqlite3_column_bytes(m_stmt, col);
    return p;
}

QString Statement::text(int col) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, col)) : QString();
}

QVariant Statement::value(int col) const
{
    switch (columnType(col)) {
    case SQLITE_INTEGER:
        return QVariant(int64(col));
    case SQLITE_FLOAT:
        return QVariant(real(col));
    case SQLITE_NULL:
        return QVariant();
    default: {
        int n = 0;
        const char* p = utf8(col, &n);
        return QVariant(QString::fromUtf8(p, n));
    }
    }
}

QString quotedIdentifier(const QString& identifier)
{
    QString q = identifier;
    // Example: a"b becomes "a""b".
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}
