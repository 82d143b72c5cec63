/*
 * Sets the core size limit to zero and clears the dumpable flag, trying both even if one fails.
 */
#include "platform/linux/process_hardening.h"

#include <sys/prctl.h>
#include <sys/resource.h>

bool disableCoreDumps() {
    const rlimit noCore{0, 0};
    const bool limited = ::setrlimit(RLIMIT_CORE, &noCore) == 0;
    const bool undumpable = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return limited && undumpable;
}
