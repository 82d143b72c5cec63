/*
 * Hands the path to openLocationFolder with the registered folder opener and clipboard, and shows
 * a two-second message with the resulting target only when the result says nothing was opened.
 */
#include "browse/ui/location_actions.h"

#include "platform/clipboard.h"
#include "platform/openers.h"
#include "platform/service_registry.h"
#include "storage/location_opener.h"
#include "ui/floating_message.h"

#include <chrono>

void openLocationFrom(QWidget* screen, const QString& path) {
    const OpenFolderResult result =
        openLocationFolder(path, services().get<FolderOpener>(), services().get<Clipboard>());
    if (!result.opened)
        showFloatingMessage(screen, MessageKind::Success, pathCopiedMessage(result.target),
                            std::chrono::seconds(2));
}
