// A department's list for the unit's intake: an exported CSV order list (UTF-8).
#include "UnitListFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UnitListFuzz::run(data, size, QStringLiteral("部门（邮发报刊）.csv"), QString());
    return 0;
}
