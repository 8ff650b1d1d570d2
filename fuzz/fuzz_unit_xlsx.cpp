// A department's list for the unit's intake: an exported .xlsx order list (its zip reader, inflate
// and the worksheet XML).
#include "UnitListFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UnitListFuzz::run(data, size, QStringLiteral("部门（邮发报刊）.xlsx"), QString());
    return 0;
}
