/*
 * Runs Qt's static dialogs, which block until the user answers, and turns the empty path they
 * return on cancel into an empty optional.
 */
#include "platform/linux/qt_pickers.h"

#include <QApplication>
#include <QFileDialog>

namespace {
std::optional<QString> unlessCancelled(const QString& path) {
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}
} // namespace

std::optional<QString> QtFolderPicker::pickFolder(const QString& title) {
    return unlessCancelled(QFileDialog::getExistingDirectory(QApplication::activeWindow(), title));
}

std::optional<QString> QtFilePicker::pickFile(const QString& title, const QString& startFolder,
                                              const QStringList& nameFilters) {
    // Qt takes all filters as one string: "A (*.a)" and "B (*.b)" become "A (*.a);;B (*.b)".
    return unlessCancelled(QFileDialog::getOpenFileName(QApplication::activeWindow(), title,
                                                        startFolder, nameFilters.join(u";;")));
}
