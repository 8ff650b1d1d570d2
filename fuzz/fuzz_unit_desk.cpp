// A department's list for the unit's intake: another desk's vedosys.gdb, unencrypted (an empty
// password: the engine reads a plain file, so the fuzzer reaches the schema and the tables; a keyed
// file's pages would all fail their check).
#include "UnitListFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UnitListFuzz::run(data, size, QStringLiteral("vedosys.gdb"), QString());
    return 0;
}
