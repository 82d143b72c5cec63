#pragma once

#include "scan/decoder_client.h"

#include <memory>

// The decoder processes of the build tree: the one installed with the app, and its test variant
// that also takes the requests of decoder_test_requests.h.
inline ScanDecoding buildTreeDecoder(DecoderLimits limits = {}) {
    return confinedDecoding({QStringLiteral(QUILLMARK_DECODER), {}},
                            std::make_shared<ScanCancellation>(), limits);
}

inline DecoderProgram decoderTestVariant() {
    return {QStringLiteral(QUILLMARK_DECODER_TEST_VARIANT), {}};
}
