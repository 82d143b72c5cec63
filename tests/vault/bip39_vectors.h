#pragma once

#include <QFile>

#include <nlohmann/json.hpp>

#include <stdexcept>

// The BIP39 reference vectors of every official list: {"english": [[entropy hex, mnemonic],
// ...], ...}.
inline nlohmann::json loadBip39Vectors() {
    QFile file(QStringLiteral(QUILLMARK_FIXTURES "/vault/bip39_vectors.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture bip39_vectors.json");
    return nlohmann::json::parse(file.readAll().toStdString());
}
