/*
 * Picks the program that runs as the confined decoder process and passes it to confinedDecoding
 * together with a new cancellation object.
 */
#include "cli/cli_decoding.h"

#include "scan/decoder_client.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
DecoderProgram cliDecoderProgram() {
    const QString installed =
        QCoreApplication::applicationDirPath() +
        QStringLiteral("/" QUILLMARK_PRIVATE_LIBDIR_FROM_BIN "/quillmark-decoder");
    // isExecutable is also false when nothing exists at that path.
    if (QFileInfo(installed).isExecutable())
        return {installed, {}};
    return {QCoreApplication::applicationFilePath(), {QString::fromLatin1(decoderProcessSwitch)}};
}
} // namespace

ScanDecoding cliDecoding() {
    return confinedDecoding(cliDecoderProgram(), std::make_shared<ScanCancellation>());
}
