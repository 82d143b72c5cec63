#pragma once

#include "scan/scan_limits.h"
#include "scan/scan_payloads.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <memory>

// Stops a scan from any thread: the decoder process it runs is killed at once, and the scan
// throws ImageScanError with the translated "scan cancelled" text. A screen holds one for the
// scan it started and cancels it when it closes.
class ScanCancellation {
public:
    ScanCancellation();
    ~ScanCancellation();
    ScanCancellation(const ScanCancellation&) = delete;
    ScanCancellation& operator=(const ScanCancellation&) = delete;

    void cancel();
    bool cancelled() const { return cancelled_.load(); }
    // Readable once cancelled, for a wait on the process and this at once.
    int wakeDescriptor() const { return wakeRead_; }

private:
    std::atomic<bool> cancelled_{false};
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
};

// The decoder program and the arguments that come before each request's own.
struct DecoderProgram {
    QString path;
    QStringList arguments;
};

// The decoder installed beside the application library (quillmark-decoder), in the package's
// private folder as in the build tree.
DecoderProgram installedDecoder();

struct DecoderLimits {
    // The whole run, from the start of the process to its answer.
    std::chrono::milliseconds wallClock{8000};
    std::chrono::milliseconds pdfBudget = pdfRenderBudget;
};

// Decodes each file in a new decoder process: it gets the bytes on its standard input and
// answers on its standard output (decoder_reply.h), confined before it reads them. A crash, a
// refused system call or a broken answer is the translated "could not be read safely", a
// process past its limits "took too long"; neither ever reaches this process.
ScanDecoding confinedDecoding(DecoderProgram program,
                              std::shared_ptr<const ScanCancellation> cancellation,
                              DecoderLimits limits = {});
