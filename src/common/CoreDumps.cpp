#include "common/CoreDumps.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace CoreDumps {

bool disable()
{
    // Lowering both limits is always allowed; raising them again is not.
    const rlimit none{0, 0};
    const bool limited = setrlimit(RLIMIT_CORE, &none) == 0;
    // The kernel ignores that limit when core_pattern pipes to a handler
    // (systemd-coredump, apport); a non-dumpable process gives the handler
    // nothing while fs.suid_dumpable is 0, the default.
    const bool undumpable = prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return limited && undumpable;
}

} // namespace CoreDumps
