// Reading a backup sheet back from photos, scans and prints of it (the set the scan tests use,
// tests/sheet_photos): per case, our decode of the file (image reading, both decoders and the
// prepared copies, the packet parse) next to ZXing-cpp alone and ZBar alone on the same
// picture in grey. The counter "found" is 1 when the packet file's exact bytes came back. For
// a PDF the two decoders get its page rendered at the resolution our reader renders it at.
// Photos of 4, 9 and 20 sheets at once count as read when every packet came back.
// "process/" is our decode through the confined decoder process, as the app runs it, next to
// "ours/" in this process. The hostile files of the scan tests go through the decoder process
// once each repetition: the time to their message and the peak of this process's heap meanwhile.
#include "bench/heap_meter.h"
#include "scan/decoder_client.h"
#include "scan/image_preparation.h"
#include "scan/packets_in_image.h"
#include "scan/qr_decoders.h"
#include "scan/scan_limits.h"
#include "tests/sheet_photos/hostile_files.h"
#include "tests/sheet_photos/photo_effects.h"
#include "tests/sheet_photos/sheet_photos.h"
#include "tests/support/qr_sheet_images.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

namespace {

// One benchmark of a decode that tells whether the packet file's bytes came back.
void registerDecode(const std::string& name, const std::function<bool()>& decode) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [decode](benchmark::State& state) {
                                     bool found = false;
                                     for (auto _ : state)
                                         found = decode();
                                     state.counters["found"] = found;
                                 })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.2);
}

ScanDecoding decoderProcess() {
    return confinedDecoding({QStringLiteral(QUILLMARK_DECODER), {}},
                            std::make_shared<ScanCancellation>());
}

void registerCase(const SheetPhoto& photo, const QByteArray& packetFile) {
    const std::string name = photo.name.toStdString();
    for (const auto& [reader, decoding] :
         {std::pair{"ours/", inProcessDecoding()}, std::pair{"process/", decoderProcess()}}) {
        registerDecode(reader + name, [photo, packetFile, decoding = decoding] {
            const QList<FoundPacket> found = findPacketsInImage(photo.bytes, decoding).packets;
            return found.size() == 1 && found[0].text.toUtf8() == packetFile;
        });
    }
    const QImage grey =
        greyImage(photo.image.isNull() ? renderedPage(photo.bytes, pdfDotsPerInch) : photo.image);
    registerDecode("zxing/" + name,
                   [grey, packetFile] { return zxingPayloads(grey).contains(packetFile); });
    registerDecode("zbar/" + name,
                   [grey, packetFile] { return zbarPayloads(grey).contains(packetFile); });
}

// A photo of `count` sheets at once (photoOfManySheets): read when every packet came back.
void registerManySheets(int count) {
    QStringList texts;
    for (const SeedPacket& packet : sheetPackets(count))
        texts.append(packetJsonText(packet));
    const QByteArray photo = photoOfManySheets(texts);
    const auto readsAll = [texts](const QList<QByteArray>& payloads) {
        return std::all_of(texts.begin(), texts.end(), [&payloads](const QString& text) {
            return payloads.contains(text.toUtf8());
        });
    };
    const std::string name = "photo of " + std::to_string(count) + " sheets";
    registerDecode("ours/" + name, [photo, readsAll] {
        QList<QByteArray> found;
        for (const FoundPacket& packet : findPacketsInImage(photo).packets)
            found.append(packet.text.toUtf8());
        return readsAll(found);
    });
    const QImage grey = greyImage(QImage::fromData(photo, "jpeg"));
    registerDecode("zxing/" + name, [grey, readsAll] { return readsAll(zxingPayloads(grey)); });
    registerDecode("zbar/" + name, [grey, readsAll] { return readsAll(zbarPayloads(grey)); });
}

void registerHostile(const HostileFile& file) {
    benchmark::RegisterBenchmark(("hostile/" + file.name.toStdString()).c_str(),
                                 [bytes = file.bytes](benchmark::State& state) {
                                     bool message = false;
                                     heap_meter::start();
                                     for (auto _ : state) {
                                         try {
                                             findPacketsInImage(bytes, decoderProcess());
                                         } catch (const ImageScanError&) {
                                             message = true;
                                         }
                                     }
                                     heap_meter::stop();
                                     state.counters["message"] = message;
                                     state.counters["app_heap_peak_MB"] =
                                         static_cast<double>(heap_meter::peak()) / (1 << 20);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(3);
}

} // namespace

int main(int argc, char** argv) {
    // Fonts and the PDF writer need a GUI application; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QTemporaryDir folder;
    const SheetPrints prints = makeSheetPrints(folder.path());
    QList<SheetPhoto> photos = pdfSheetPhotos(prints.pdfSheet);
    if (prints.printedHtmlSheet.isEmpty())
        qWarning("printed HTML sheet cases left out: %s", qPrintable(prints.chromiumMissing));
    else
        photos += printedHtmlSheetPhotos(prints.printedHtmlSheet);
    for (const SheetPhoto& photo : photos)
        registerCase(photo, prints.packetFile);
    for (const int count : {4, 9, 20})
        registerManySheets(count);
    for (const HostileFile& file : hostileFiles())
        registerHostile(file);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
