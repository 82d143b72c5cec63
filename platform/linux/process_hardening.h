#pragma once

// Keeps the secrets this process holds (mnemonics, passwords, keys) out of core files and away
// from other processes of the same user: no core dump is ever written, and the process is not
// dumpable, so it cannot be attached with ptrace nor its memory read through /proc. Called first
// thing in main, before any secret can exist. Returns false when the kernel refused a step; the
// program still runs, since refusing to start would not protect anything more.
bool disableCoreDumps();
