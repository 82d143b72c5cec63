#include "shares/share_error.h"
#include "shares/share_format.h"
#include "shares/share_sets.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {
using Json = nlohmann::json;

struct Vector {
    std::string description;
    QStringList shares;
    QByteArray masterSecret; // empty: the shares must be refused
};

std::vector<Vector> loadVectors() {
    QFile file(QStringLiteral(QUILLMARK_FIXTURES "/shares/slip39_vectors.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture slip39_vectors.json");
    std::vector<Vector> vectors;
    for (const Json& row : Json::parse(file.readAll().toStdString())) {
        Vector vector{row[0].get<std::string>(), {}, {}};
        for (const Json& share : row[1])
            vector.shares.append(QString::fromStdString(share.get<std::string>()));
        vector.masterSecret =
            QByteArray::fromHex(QByteArray::fromStdString(row[2].get<std::string>()));
        vectors.push_back(vector);
    }
    return vectors;
}

SecretBytes combined(const QStringList& texts) {
    std::vector<Share> shares;
    for (qsizetype i = 0; i < texts.size(); ++i)
        shares.push_back(readShare(texts[i], static_cast<int>(i + 1)));
    return combineShares(shares, "TREZOR");
}

// The standard's own vectors: every valid set gives its master secret, every other one is
// refused with a ShareError (never another exception, never a wrong secret).
TEST(Slip39VectorsTest, ValidSetsRecoverTheirSecretAndTheOthersAreRefused) {
    const std::vector<Vector> vectors = loadVectors();
    ASSERT_EQ(vectors.size(), 45u);
    for (const Vector& vector : vectors) {
        SCOPED_TRACE(vector.description);
        if (vector.masterSecret.isEmpty()) {
            EXPECT_THROW(combined(vector.shares), ShareError);
            continue;
        }
        try {
            EXPECT_EQ(combined(vector.shares).view(), vector.masterSecret);
        } catch (const ShareError& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

// Reading and writing a share are each other's inverse on every valid vector share: the
// plain and the extendable form, 128 and 256 bits.
TEST(Slip39VectorsTest, ValidSharesAreWrittenBackWordForWord) {
    for (const Vector& vector : loadVectors()) {
        if (vector.masterSecret.isEmpty())
            continue;
        SCOPED_TRACE(vector.description);
        for (const QString& text : vector.shares)
            EXPECT_EQ(shareMnemonic(readShare(text)), text);
    }
}
} // namespace
