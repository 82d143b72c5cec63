/*
 * Fills in a confirmation request with a folder icon and two translated button texts, and opens
 * the storage tab if the user confirms. The navigator is looked up when the answer arrives, so the
 * one then installed is used.
 */
#include "ui/no_folder_dialog.h"

#include "i18n/translate.h"
#include "ui/confirm_dialog.h"
#include "ui/icons.h"
#include "ui/navigator.h"

void askToChooseFolders(QWidget* screen, const QString& title, const QString& message) {
    ConfirmRequest request;
    request.icon = icons::folder;
    request.iconTone = Tone::Warning;
    request.title = title;
    request.message = message;
    request.cancelText = translate(QStringLiteral("understood"));
    request.confirmText = translate(QStringLiteral("kit_go_to_storage"));
    askConfirmation(screen, request, [](bool yes) {
        if (yes)
            navigator().openStorage();
    });
}
