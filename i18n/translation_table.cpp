/*
 * Looks texts up by key and language through a hash that points into the caller's rows, without
 * copying them.
 */
#include "i18n/translation_table.h"

namespace {
const char* textIn(const TranslationRow& row, const QString& language) {
    if (language == QLatin1String("fr"))
        return row.fr;
    if (language == QLatin1String("en"))
        return row.en;
    if (language == QLatin1String("es"))
        return row.es;
    return nullptr;
}
} // namespace

TranslationTable::TranslationTable(std::span<const TranslationRow> rows) {
    rows_.reserve(static_cast<qsizetype>(rows.size()));
    // Inserting replaces: of two rows with the same key, the later one counts.
    for (const TranslationRow& row : rows)
        rows_.insert(QString::fromLatin1(row.key), &row);
}

std::optional<QString> TranslationTable::text(const QString& key, const QString& language) const {
    const TranslationRow* row = rows_.value(key);
    if (!row)
        return std::nullopt;
    const char* text = textIn(*row, language);
    // Also reached for an unknown language code. An empty text is not null, so it is returned
    // without falling back to French.
    if (!text)
        text = row->fr;
    if (!text)
        return std::nullopt;
    return QString::fromUtf8(text);
}

const TranslationTable& builtInTable() {
    static const TranslationTable table(builtInRows());
    return table;
}
