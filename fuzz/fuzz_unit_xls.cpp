// A department's list for the unit's intake: an exported .xls order list (BIFF records, GBK
// labels).
#include "UnitListFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UnitListFuzz::run(data, size, QStringLiteral("部门（邮发报刊）.xls"), QString());
    return 0;
}
