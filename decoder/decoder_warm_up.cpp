#include "decoder/decoder_warm_up.h"

#include <poppler-qt6.h>

#include <QBuffer>
#include <QImageReader>

#include <memory>

namespace {
// One page with a line in a standard font: rendering it reads the renderer's data, the font
// configuration and a system font, as a PDF sheet without embedded fonts would.
constexpr char onePagePdf[] = "%PDF-1.4\n"
                              "1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                              "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                              "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 72 72]"
                              "/Resources<</Font<</F1 4 0 R>>>>/Contents 5 0 R>>endobj\n"
                              "4 0 obj<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>endobj\n"
                              "5 0 obj<</Length 33>>stream\n"
                              "BT /F1 12 Tf 10 30 Td (Q) Tj ET\n"
                              "endstream endobj\n"
                              "trailer<</Root 1 0 R>>\n"
                              "%%EOF\n";

void loadImagePlugin(ScanFormat format) {
    QImageReader::supportedImageFormats();
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    QImageReader reader(&empty, qtImageFormat(format));
    reader.canRead();
}
} // namespace

// Poppler drops what it read from disk with its last document, so this one stays open.
void loadPdfRenderer() {
    Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
    static const std::unique_ptr<Poppler::Document> document =
        Poppler::Document::loadFromData(QByteArray(onePagePdf, sizeof onePagePdf - 1));
    if (document && document->numPages() > 0)
        document->page(0)->renderToImage(72, 72);
}

void warmUpDecoding(ScanFormat format) {
    if (format == ScanFormat::pdf)
        loadPdfRenderer();
    else
        loadImagePlugin(format);
}
