/*
 * Turns copy-health values into display strings. A state selects one translation key, while the
 * two count functions read the same pair of figures and differ only in form, bare digits or a
 * translated phrase with named placeholders.
 */
#include "browse/copy_health_text.h"

#include "i18n/translate.h"

QString copyStateText(CopyState state) {
    switch (state) {
    case CopyState::identical:
        return translate(QStringLiteral("detail_copy_identical"));
    case CopyState::different:
        return translate(QStringLiteral("detail_copy_different"));
    case CopyState::missing:
        break;
    }
    // Reached by missing through its break, and by a value outside the enum, so each path returns
    // text.
    return translate(QStringLiteral("detail_copy_missing"));
}

QString copyCountText(const CopyHealth& health) {
    return QStringLiteral("%1/%2").arg(health.identicalCount()).arg(health.locationCount());
}

QString copyCountWords(const CopyHealth& health) {
    return translate(QStringLiteral("seeds_copies_words"),
                     {{QStringLiteral("n"), QString::number(health.identicalCount())},
                      {QStringLiteral("total"), QString::number(health.locationCount())}});
}
