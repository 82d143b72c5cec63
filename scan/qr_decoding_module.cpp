/*
 * Hands out the table of decoding functions that the module exports under factoryName, asking
 * module_ for the factory at each call and throwing when there is none.
 */
#include "scan/qr_decoding_module.h"

#include "i18n/translate.h"
#include "scan/packets_in_image.h"

QrDecodingModule::QrDecodingModule(const QString& modulePath)
    : module_(modulePath, factoryName) {}

const QrDecodingModule::Steps& QrDecodingModule::steps() {
    const auto factory = module_.factory<const Steps* (*)()>();
    if (!factory) {
        throw ImageScanError(translate(QStringLiteral("scan_module_missing")).toStdString());
    }
    return *factory();
}
