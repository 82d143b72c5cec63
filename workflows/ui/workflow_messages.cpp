/*
 * Builds failure text by translating only the prefix, appending the description verbatim.
 */
#include "workflows/ui/workflow_messages.h"

#include "i18n/translate.h"

QString failureLine(const QString& description) {
    return translate(QStringLiteral("error")) + QStringLiteral(" : ") + description;
}
