#include "browse/ui/seed_list_model.h"

#include "browse/card_date.h"
#include "browse/copy_health_text.h"
#include "browse/seed_filter.h"
#include "i18n/translate.h"
#include "storage/storage_location.h"

void SeedListModel::setPackets(QList<SeedPacket> packets, QStringList selectedPaths) {
    packets_ = std::move(packets);
    selectedPaths_ = std::move(selectedPaths);
    refilter();
}

void SeedListModel::setQuery(const QString& query) {
    query_ = query;
    refilter();
}

const SeedPacket& SeedListModel::packetAt(int row) const {
    return packets_[rows_[row]];
}

int SeedListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant SeedListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const SeedPacket& packet = packetAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return packet.label.isEmpty() ? translate(QStringLiteral("seeds_untitled")) : packet.label;
    case DateRole:
        return formatCardDate(packet.createdUtc);
    case LocationRole:
        return packet.sourcePath ? locationDisplayName(*packet.sourcePath) : QString();
    case CopiesRole: {
        const CopyHealth health = healthAt(index.row());
        return health.healthy() ? QString() : copyCountText(health);
    }
    case Qt::ToolTipRole: {
        const CopyHealth health = healthAt(index.row());
        return health.healthy() ? QVariant() : QVariant(copyCountWords(health));
    }
    case Qt::AccessibleDescriptionRole: {
        const QString location = data(index, LocationRole).toString();
        const QString copies = data(index, Qt::ToolTipRole).toString();
        return data(index, DateRole).toString() +
               (location.isEmpty() ? QString() : QStringLiteral(", ") + location) +
               (copies.isEmpty() ? QString() : QStringLiteral(", ") + copies);
    }
    default:
        return {};
    }
}

// Judged when a row is drawn or read: a look at two short lists, no file access.
CopyHealth SeedListModel::healthAt(int row) const {
    return copyHealth(packetAt(row), selectedPaths_);
}

void SeedListModel::refilter() {
    beginResetModel();
    rows_ = rowsMatchingLabel(packets_, query_);
    endResetModel();
}
