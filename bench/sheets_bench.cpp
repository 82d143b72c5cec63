// Time to build each backup sheet of a typical packet (24-word mnemonic, short label), the QR
// image included, as the export does it.
#include "browse/html_sheet.h"
#include "browse/pdf_sheet.h"
#include "browse/qr_png.h"
#include "browse/sheet_common.h"
#include "vault/seed_packet.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

SeedPacket typicalPacket() {
    SeedPacket packet;
    packet.salt = QStringLiteral("q3Jk0lTzX2m9bW1cYp4eRA==");
    packet.nonce = QStringLiteral("5mYcB8kq2TjVw0aL");
    packet.tag = QStringLiteral("Vf0c2Jt1Hq9xPz7yKk3mNA==");
    // A 24-word mnemonic is about 150 bytes of UTF-8.
    packet.ciphertext = QString::fromLatin1(QByteArray(150, '\x5a').toBase64());
    packet.createdUtc = QStringLiteral("2025-03-14T09:26:53.589793Z");
    packet.label = QStringLiteral("Cold wallet #2");
    packet.id = QStringLiteral("3f2a9c1e-7b4d-4e21-9a6f-0c8d2e5b7a13");
    return packet;
}

void BM_QrPng(benchmark::State& state) {
    const QString text = packetJsonText(typicalPacket());
    for (auto _ : state)
        benchmark::DoNotOptimize(renderQrPng(text, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_QrPng)->Arg(1200)->Arg(1440)->Unit(benchmark::kMillisecond);

void BM_HtmlSheet(benchmark::State& state) {
    const SeedPacket packet = typicalPacket();
    for (auto _ : state) {
        const QByteArray png = renderQrPng(packetJsonText(packet), 1440);
        benchmark::DoNotOptimize(
            buildHtmlSheet(packet, QString::fromLatin1(png.toBase64()), appVersion()).toUtf8());
    }
}
BENCHMARK(BM_HtmlSheet)->Unit(benchmark::kMillisecond);

void BM_PdfSheet(benchmark::State& state) {
    const SeedPacket packet = typicalPacket();
    for (auto _ : state)
        benchmark::DoNotOptimize(buildPdfSheet(packet, renderQrPng(packetJsonText(packet), 1200)));
}
BENCHMARK(BM_PdfSheet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Fonts and the PDF writer need a GUI application; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
