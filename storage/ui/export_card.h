#pragma once

#include "storage/backup_export.h"
#include "storage/ui/titled_card.h"

class BusySpinner;
class QLabel;
class QPushButton;

// The export card: a button for the readable ".json" backup and one for the compact ".qmv1"
// backup. While an export runs both show a spinner in place of their icon and cannot be pressed.
class ExportCard : public TitledCard {
    Q_OBJECT
public:
    explicit ExportCard(QWidget* parent = nullptr);

    void setExporting(bool exporting);
    // The two buttons in Tab order.
    QList<QWidget*> focusChain() const;

Q_SIGNALS:
    void exportRequested(BackupFormat format);

private:
    struct FormatButton {
        QPushButton* button;
        QLabel* icon;
        BusySpinner* spinner;
        QLabel* title;
        QLabel* extension;
    };
    FormatButton addFormatButton(BackupFormat format, char16_t icon, const QString& extension);
    void retranslate();
    void recolor();

    FormatButton json_;
    FormatButton lines_;
};
