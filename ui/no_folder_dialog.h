#pragma once

class QString;
class QWidget;

// Tells that no storage location is selected and offers the way there:
//
//   askToChooseFolders(this, translate("encrypt_no_dirs_title"), translate("encrypt_no_dirs_msg"));
//
// A folder icon, the title and the message, then "Got it", which closes the dialog, and
// "Go to Storage", which closes the pushed screens and shows the storage tab (navigator()).
void askToChooseFolders(QWidget* screen, const QString& title, const QString& message);
