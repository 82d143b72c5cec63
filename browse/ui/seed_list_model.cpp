/*
 * Turns the loaded packets into list rows and answers the view's questions about them. A new
 * packet list and a new query both end in refilter, which rebuilds rows_, the positions in
 * packets_ of the packets that match. Lookups go through packetAt, so a row number means a place
 * in the filtered list and holds only until the next refilter.
 */
#include "browse/ui/seed_list_model.h"

#include "browse/card_date.h"
#include "browse/copy_health_text.h"
#include "browse/seed_filter.h"
#include "i18n/translate.h"
#include "storage/storage_location.h"
#include "ui/screen_task.h"
#include "workflows/password_check_age.h"

#include <utility>

void SeedListModel::setPackets(QList<SeedPacket> packets, QStringList selectedPaths) {
    // rows_ still describes the old list after this swap, so no row may be looked up until
    // refilter has run.
    releaseOnWorker(std::exchange(packets_, std::move(packets)));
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
    case ConflictRole:
        return !packet.conflictFiles.isEmpty();
    case Qt::ToolTipRole: {
        const QStringList warnings = warningsAt(index.row());
        return warnings.isEmpty() ? QVariant() : QVariant(warnings.join(QLatin1Char('\n')));
    }
    case PasswordCheckRole:
        return packetPasswordCheckAge(packet.id).text;
    case PasswordReminderRole:
        return packetPasswordCheckAge(packet.id).remind;
    // Reads other roles back through data() and joins them with commas: date, location, warnings,
    // password check. Location and warnings drop out together with their comma when empty, so a
    // screen reader meets no gap.
    case Qt::AccessibleDescriptionRole: {
        const QString location = data(index, LocationRole).toString();
        const QStringList warnings = warningsAt(index.row());
        return data(index, DateRole).toString() +
               (location.isEmpty() ? QString() : QStringLiteral(", ") + location) +
               (warnings.isEmpty() ? QString()
                                   : QStringLiteral(", ") + warnings.join(QStringLiteral(", "))) +
               QStringLiteral(", ") + data(index, PasswordCheckRole).toString();
    }
    default:
        return {};
    }
}

// Judged when a row is drawn or read: a look at two short lists, no file access.
CopyHealth SeedListModel::healthAt(int row) const {
    return copyHealth(packetAt(row), selectedPaths_);
}

QStringList SeedListModel::warningsAt(int row) const {
    QStringList warnings;
    if (const CopyHealth health = healthAt(row); !health.healthy())
        warnings.append(copyCountWords(health));
    if (!packetAt(row).conflictFiles.isEmpty())
        warnings.append(translate(QStringLiteral("seeds_conflict_words")));
    return warnings;
}

// rows_ holds positions, not copies: if packets 0 and 2 of three match, rows_ is {0, 2} and row 1
// means packets_[2]. The reset tells attached views that their earlier indexes no longer hold.
void SeedListModel::refilter() {
    beginResetModel();
    rows_ = rowsMatchingLabel(packets_, query_);
    endResetModel();
}
