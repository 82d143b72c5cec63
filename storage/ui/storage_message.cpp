/*
 * Hands the text to the shared floating message, choosing its kind by `isError`.
 */
#include "storage/ui/storage_message.h"

#include "ui/floating_message.h"

void showStorageMessage(QWidget* screen, const QString& text, bool isError) {
    showFloatingMessage(screen, isError ? MessageKind::Error : MessageKind::Success, text,
                        std::chrono::seconds(3));
}
