#pragma once

#include <QHash>
#include <QString>

#include <optional>
#include <span>

// One row of the translation table: UTF-8 texts, nullptr where a language has no text.
struct TranslationRow {
    const char* key;
    const char* fr;
    const char* en;
    const char* es;
};

// Rows indexed by key. French is the reference language: a row without the asked language
// gives its French text.
class TranslationTable {
public:
    // The rows must outlive the table.
    explicit TranslationTable(std::span<const TranslationRow> rows);

    // Nothing when the key has no row or the row has no text to fall back on.
    std::optional<QString> text(const QString& key, const QString& language) const;

private:
    QHash<QString, const TranslationRow*> rows_;
};

// Every text the application shows, writes into an export sheet or puts into a message.
std::span<const TranslationRow> builtInRows();
const TranslationTable& builtInTable();
