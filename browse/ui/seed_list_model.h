#pragma once

#include "storage/copy_health.h"
#include "vault/seed_packet.h"

#include <QAbstractListModel>
#include <QList>

// The loaded packets as list rows, filtered by the search text. The view draws only the rows
// it shows, so the model holds plain values and builds no widget per packet.
class SeedListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        DateRole = Qt::UserRole + 1, // formatCardDate of CreatedUtc
        LocationRole,                // short name of the first location, empty when none
        CopiesRole,           // "2/3" when a selected location lacks an identical copy, else empty
        PasswordCheckRole,    // how long ago the password was last checked
        PasswordReminderRole, // true when never checked, or not for a year
        ConflictRole,         // true when another seed carries the same Id
    };

    using QAbstractListModel::QAbstractListModel;

    // Replaces every packet; the query stays. Copy health is judged against `selectedPaths`.
    void setPackets(QList<SeedPacket> packets, QStringList selectedPaths = {});
    void setQuery(const QString& query);

    qsizetype packetCount() const { return packets_.size(); }
    const SeedPacket& packetAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void refilter();

    CopyHealth healthAt(int row) const;
    // What the card warns about, in words: missing or differing copies, a conflict.
    QStringList warningsAt(int row) const;

    QList<SeedPacket> packets_;
    QStringList selectedPaths_;
    QString query_;
    QList<qsizetype> rows_;
};
