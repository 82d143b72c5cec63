#include "decoder/confinement.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <malloc.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <initializer_list>
#include <memory>

namespace {
// Backstops: the app kills the decoder on its own wall-clock limit long before.
constexpr rlim_t cpuSeconds = 30;
// Room for a 50-megapixel image in 64-bit pixels and the decoders' copies of it.
constexpr rlim_t addressSpaceBytes = rlim_t{1} << 30;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif
// Descriptors that reach nothing outside the process may still be made: Qt gives each thread it
// starts an event dispatcher with an eventfd (GLib's wakeup), and the sanitizers' runtime checks
// that memory is readable by writing it into a pipe. This bounds them.
constexpr rlim_t descriptorLimit = 64;

bool limit(int resource, rlim_t soft, rlim_t hard) {
    const rlimit value{soft, hard};
    return setrlimit(resource, &value) == 0;
}

bool setResourceLimits() {
    // The soft limit sends SIGXCPU, which the app reads as "took too long".
    bool ok = limit(RLIMIT_CPU, cpuSeconds, cpuSeconds + 1) && limit(RLIMIT_CORE, 0, 0) &&
              limit(RLIMIT_FSIZE, 0, 0) && limit(RLIMIT_NOFILE, descriptorLimit, descriptorLimit);
    // A write past the file size limit fails instead of ending the process: standard error may
    // be a file (a session's log), and a warning must not end the decoding.
    ok = ok && signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    // AddressSanitizer reserves terabytes of shadow address space at start: under it the
    // address space stays open, and the memory bound is only checked in the release build.
    if (!underAddressSanitizer) {
        // Each malloc arena of a thread reserves 64 MiB of address space, which the limit counts.
        ok = ok && mallopt(M_ARENA_MAX, 2) == 1 &&
             limit(RLIMIT_AS, addressSpaceBytes, addressSpaceBytes);
    }
    return ok;
}

using Filter = std::unique_ptr<void, void (*)(scmp_filter_ctx)>;

// libseccomp's SCMP_A0... macros are C compound literals.
scmp_arg_cmp argument(unsigned int index, scmp_compare compare, scmp_datum_t value,
                      scmp_datum_t second = 0) {
    return {index, compare, value, second};
}

bool allow(scmp_filter_ctx filter, std::initializer_list<int> calls) {
    for (const int call : calls) {
        if (seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0) != 0)
            return false;
    }
    return true;
}

// What decoding needs: memory, threads (Qt converts and scales large images on several), time,
// signals to itself, and reads and writes on the descriptors it was given.
bool allowDecoding(scmp_filter_ctx filter) {
    return allow(filter,
                 {SCMP_SYS(read),          SCMP_SYS(write),           SCMP_SYS(readv),
                  SCMP_SYS(writev),        SCMP_SYS(pread64),         SCMP_SYS(lseek),
                  SCMP_SYS(close),         SCMP_SYS(fcntl),           SCMP_SYS(fstat),
                  SCMP_SYS(brk),           SCMP_SYS(munmap),          SCMP_SYS(mremap),
                  SCMP_SYS(madvise),       SCMP_SYS(futex),           SCMP_SYS(set_robust_list),
                  SCMP_SYS(rseq),          SCMP_SYS(sched_yield),     SCMP_SYS(sched_getaffinity),
                  SCMP_SYS(getpid),        SCMP_SYS(gettid),          SCMP_SYS(getrandom),
                  SCMP_SYS(clock_gettime), SCMP_SYS(clock_nanosleep), SCMP_SYS(nanosleep),
                  SCMP_SYS(gettimeofday),  SCMP_SYS(rt_sigaction),    SCMP_SYS(rt_sigprocmask),
                  SCMP_SYS(rt_sigreturn),  SCMP_SYS(sigaltstack),     SCMP_SYS(restart_syscall),
                  SCMP_SYS(exit),          SCMP_SYS(exit_group),      SCMP_SYS(getrlimit)}) &&
           // fstat is newfstatat on an empty path. With a path it tells at most that a file
           // exists: nothing is opened.
           seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(newfstatat), 1,
                            argument(3, SCMP_CMP_MASKED_EQ, AT_EMPTY_PATH, AT_EMPTY_PATH)) == 0 &&
           // Memory, never executable: no code is loaded after the filter.
           seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(mmap), 1,
                            argument(2, SCMP_CMP_MASKED_EQ, PROT_EXEC, 0)) == 0 &&
           seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(mprotect), 1,
                            argument(2, SCMP_CMP_MASKED_EQ, PROT_EXEC, 0)) == 0 &&
           // Threads only: a clone without CLONE_THREAD would be a new process.
           seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(clone), 1,
                            argument(0, SCMP_CMP_MASKED_EQ, CLONE_THREAD, CLONE_THREAD)) == 0 &&
           // clone3 hides its flags from the filter; "not implemented" makes the C library fall
           // back to clone.
           seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0) == 0 &&
           // Reading limits, not raising them.
           seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(prlimit64), 2,
                            argument(0, SCMP_CMP_EQ, 0), argument(2, SCMP_CMP_EQ, 0)) == 0 &&
           // abort() signals the calling thread: of this process only.
           seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(tgkill), 1,
                            argument(0, SCMP_CMP_EQ, static_cast<scmp_datum_t>(getpid()))) == 0 &&
           seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(prctl), 1,
                            argument(0, SCMP_CMP_EQ, PR_SET_NAME)) == 0 &&
           allow(filter, {SCMP_SYS(eventfd2), SCMP_SYS(pipe2)});
}

// Reaching out of the process ends it on the spot: a decoder that tries is not decoding.
bool killOnEscape(scmp_filter_ctx filter) {
    for (const int call :
         {SCMP_SYS(execve), SCMP_SYS(execveat), SCMP_SYS(fork), SCMP_SYS(vfork), SCMP_SYS(socket),
          SCMP_SYS(socketpair), SCMP_SYS(connect), SCMP_SYS(bind), SCMP_SYS(listen),
          SCMP_SYS(accept), SCMP_SYS(accept4), SCMP_SYS(sendto), SCMP_SYS(sendmsg),
          SCMP_SYS(ptrace), SCMP_SYS(process_vm_readv), SCMP_SYS(process_vm_writev), SCMP_SYS(kill),
          SCMP_SYS(setrlimit)}) {
        if (seccomp_rule_add(filter, SCMP_ACT_KILL_PROCESS, call, 0) != 0)
            return false;
    }
    return seccomp_rule_add(filter, SCMP_ACT_KILL_PROCESS, SCMP_SYS(clone), 1,
                            argument(0, SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0)) == 0;
}

// Everything else, opening a file included, fails with EPERM: a font lookup of the PDF
// renderer then finds nothing and draws without that font, rather than ending the decoder.
bool installFilter() {
    const Filter filter(seccomp_init(SCMP_ACT_ERRNO(EPERM)), &seccomp_release);
    return filter && allowDecoding(filter.get()) && killOnEscape(filter.get()) &&
           seccomp_load(filter.get()) == 0;
}
} // namespace

bool confineDecoder() {
    return prctl(PR_SET_DUMPABLE, 0) == 0 && setResourceLimits() && installFilter();
}
