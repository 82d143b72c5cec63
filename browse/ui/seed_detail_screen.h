#pragma once

#include "storage/file_layer.h"
#include "vault/seed_packet.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;
class TopBar;

// One packet and everything that can be done with it without its password: the QR code, the
// JSON text, decrypting, the HTML and PDF sheets, its locations and deleting it everywhere.
class SeedDetailScreen : public QWidget {
    Q_OBJECT
public:
    // `justCreated`: opened by the encrypt wizard right after the save; a banner heads the page.
    // `files`: where sheets are written and packet files deleted.
    SeedDetailScreen(const SeedPacket& packet, bool justCreated, FileLayer& files = diskFiles(),
                     QWidget* parent = nullptr);

private:
    void buildPage(QWidget* content, bool justCreated);
    QWidget* leftColumn(QWidget* parent);
    QWidget* rightColumn(QWidget* parent);
    void copyJson();
    void askDelete();
    void retranslate();

    SeedPacket packet_;
    FileLayer* files_;
    TopBar* bar_;
    QToolButton* delete_;
    QList<QPair<QString, QPushButton*>> buttons_; // translation key, button
    QList<QPair<QString, QLabel*>> sections_;
};
