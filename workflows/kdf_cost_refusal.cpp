/*
 * Turns an iteration count outside the accepted bounds into a translated exception, and returns
 * silently for any other.
 */
#include "workflows/kdf_cost_refusal.h"

#include "i18n/translate.h"
#include "vault/kdf_cost.h"

void refuseOutOfBoundsCost(const SeedPacket& packet) {
    if (kdfCostAccepted(packet.kdfIterations))
        return;
    // toStdString gives UTF-8, so accents in the translation survive inside the exception.
    throw KdfCostRefused(translate(QStringLiteral("decrypt_err_kdf_cost"),
                                   {{QStringLiteral("n"), QString::number(packet.kdfIterations)},
                                    {QStringLiteral("min"), QString::number(minKdfIterations)},
                                    {QStringLiteral("max"), QString::number(maxKdfIterations)}})
                             .toStdString());
}
