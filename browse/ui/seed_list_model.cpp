#include "browse/ui/seed_list_model.h"

#include "browse/card_date.h"
#include "browse/seed_filter.h"
#include "i18n/translate.h"
#include "storage/storage_location.h"
#include "workflows/password_check_age.h"

void SeedListModel::setPackets(QList<SeedPacket> packets) {
    packets_ = std::move(packets);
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
    case PasswordCheckRole:
        return packetPasswordCheckAge(packet.id).text;
    case PasswordReminderRole:
        return packetPasswordCheckAge(packet.id).remind;
    case Qt::AccessibleDescriptionRole: {
        const QString location = data(index, LocationRole).toString();
        return data(index, DateRole).toString() +
               (location.isEmpty() ? QString() : QStringLiteral(", ") + location) +
               QStringLiteral(", ") + data(index, PasswordCheckRole).toString();
    }
    default:
        return {};
    }
}

void SeedListModel::refilter() {
    beginResetModel();
    rows_ = rowsMatchingLabel(packets_, query_);
    endResetModel();
}
