#pragma once

// Confines the decoder process for the rest of its life, once its libraries and plugins are
// loaded and before it reads a byte of the file: resource limits (CPU time, address space, no
// core file, no file written, few descriptors) and a system-call filter that lets it compute,
// allocate, run threads and use the descriptors it has, and nothing else. False when any step
// failed; the caller must then not decode.
bool confineDecoder();
