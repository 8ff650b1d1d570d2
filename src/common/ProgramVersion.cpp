/*
 * Wraps the build's version macro, which must expand to a string literal.
 */
#include "common/ProgramVersion.h"

namespace ProgramVersion {

QString text()
{
    return QStringLiteral(VEDOSYS_VERSION);
}

} // namespace ProgramVersion
