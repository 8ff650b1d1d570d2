/*
 * Asks the engine for its change counter and gives 0 when no row comes back.
 */
#include "store/DataVersion.h"

#include "store/Connection.h"
#include "store/Statement.h"

namespace DataVersion {

qint64 of(const Connection& connection)
{
    Statement st(connection.handle(), QStringLiteral("PRAGMA data_version"));
    return st.step() ? st.int64(0) : 0;
}

} // namespace DataVersion
