#pragma once

#include "storage/file_layer.h"
#include "vault/seed_packet.h"

#include <QList>
#include <QWidget>

class BusySpinner;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class SeedListModel;
class SeedListView;
class TopBar;

// The "My Seeds" tab: every stored packet as a card, filtered by label as the user types. It
// reloads whenever the packets may have changed (the change counter moves, the application comes
// back to the foreground); loading runs on a worker and the list is only swapped in here.
class SeedsListScreen : public QWidget {
    Q_OBJECT
public:
    explicit SeedsListScreen(QWidget* parent = nullptr);
    // `files`: where packet files are read and deleted (tests pass one that fails on purpose).
    explicit SeedsListScreen(FileLayer& files, QWidget* parent = nullptr);

    const SeedListModel& model() const { return *model_; }
    bool isLoading() const { return loading_; }

Q_SIGNALS:
    // A load has answered and its packets are on screen.
    void packetsShown();

private:
    void load();
    void showPackets(QList<SeedPacket> packets, const QStringList& selectedPaths);
    void refreshBody();
    void retranslate();
    void askDelete(int row);
    void deleteEverywhere(const SeedPacket& packet);

    TopBar* bar_;
    QPushButton* new_;
    QLineEdit* search_;
    QAction* searchIcon_ = nullptr;
    QLabel* count_;
    QStackedWidget* body_;
    BusySpinner* spinner_;
    SeedListView* list_;
    QWidget* empty_;
    QLabel* emptyTitle_;
    QLabel* emptySub_;
    QPushButton* encrypt_;
    SeedListModel* model_;
    FileLayer* files_;
    bool loading_ = true;
};
