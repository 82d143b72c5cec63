#pragma once

#include "scan/decoder_client.h"
#include "scan/packets_in_image.h"

#include <QList>
#include <QWidget>

#include <memory>

class BusySpinner;
class NoticeBox;
class OptionList;
class QLabel;
class QPushButton;
class QToolButton;
class TextField;

// The decrypt screen's way in for a packet that is not stored: a field to paste its text into
// (a button inside it pastes the clipboard), a button that reads the text from the QR code of a
// photo, a scan or a PDF sheet, also dropped on the field, and the load button. The file is read
// by the decoder process while a spinner turns beside a Cancel button; cancelling or closing the
// screen ends that process. A file whose QR codes hold several seeds lists them to pick one by
// its label. However the text came, the field shows it and loadRequested() hands it on,
// as a press of the load button does.
class PasteSection : public QWidget {
    Q_OBJECT
public:
    explicit PasteSection(QWidget* parent = nullptr);
    // Empties the field and ends the reading of a file.
    ~PasteSection() override;

    QString text() const;
    // Shows or hides that the text handed on is no packet.
    void setParseFailed(bool failed);

    // Asks for a photo, a scan or a PDF sheet and reads it.
    void openImageFile();
    // Reads the QR codes of the file at `path`; ignored while a file is being read.
    void scanFile(const QString& path);
    bool isScanning() const { return scan_ == Scan::reading; }

Q_SIGNALS:
    void loadRequested(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Scan { idle, reading, nothingFound, failed, choosing };

    QLayout* buildHeading();
    QLayout* buildActions();
    QWidget* buildScanStatus();
    void watchDrops();
    void pasteFromClipboard();
    void requestLoad();
    void fill(const QString& text);
    void applyScan(QList<FoundPacket> found);
    void failScan(const QString& message);
    void cancelScan();
    void showChoices();
    void refresh();

    bool parseFailed_ = false;
    Scan scan_ = Scan::idle;
    QString scanError_;
    QList<FoundPacket> choices_;
    std::shared_ptr<ScanCancellation> scanCancellation_;

    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    TextField* paste_ = nullptr;
    QToolButton* pasteButton_ = nullptr;
    NoticeBox* parseError_ = nullptr;
    QPushButton* scanButton_ = nullptr;
    QPushButton* loadButton_ = nullptr;
    QWidget* scanBusy_ = nullptr;
    QLabel* scanBusyText_ = nullptr;
    QPushButton* scanCancel_ = nullptr;
    NoticeBox* nothingFound_ = nullptr;
    NoticeBox* scanFailed_ = nullptr;
    QWidget* choicePanel_ = nullptr;
    QLabel* choiceTitle_ = nullptr;
    OptionList* choiceList_ = nullptr;
    QLabel* orSeeds_ = nullptr;
};
