#pragma once

#include "scan/scan_payloads.h"

// The hidden first argument that makes quillmark-cli the decoder process (decoder_main.h).
inline constexpr char decoderProcessSwitch[] = "--decoder-process";

// Reads QR codes in a confined decoder process, as the app does: the installed decoder when it
// is beside the tool (the package, the relocatable tarball), otherwise this program started
// again with decoderProcessSwitch.
ScanDecoding cliDecoding();
