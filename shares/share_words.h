#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The 1024 words shares are written in (lower case, alphabetical), read on first use from the
// compiled-in list and kept for the life of the process; safe on any thread. Throws
// WordListError (vault/bip39_lists.h) when the resource cannot be read.
const QStringList& shareWords();
// The index of a word, whatever its case or surrounding whitespace; nothing outside the list.
std::optional<int> shareWordIndex(const QString& word);
