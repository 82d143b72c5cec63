#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <string.h>

#include <cstddef>
#include <vector>

// Bytes of key material or plaintext, wiped when they go away. Move-only, so that no copy is
// left behind by accident.
class SecretBytes {
public:
    SecretBytes() = default;
    explicit SecretBytes(std::size_t size)
        : bytes_(size) {}
    SecretBytes(const void* data, std::size_t size)
        : bytes_(static_cast<const unsigned char*>(data),
                 static_cast<const unsigned char*>(data) + size) {}
    SecretBytes(SecretBytes&&) noexcept = default;
    SecretBytes& operator=(SecretBytes&& other) noexcept {
        wipe();
        bytes_ = std::move(other.bytes_);
        return *this;
    }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    ~SecretBytes() { wipe(); }

    // The UTF-8 bytes of a text; the intermediate conversion buffer is wiped.
    static SecretBytes utf8(const QString& text) {
        QByteArray encoded = text.toUtf8();
        SecretBytes bytes(encoded.constData(), static_cast<std::size_t>(encoded.size()));
        explicit_bzero(encoded.data(), static_cast<std::size_t>(encoded.size()));
        return bytes;
    }

    unsigned char* data() { return bytes_.data(); }
    const unsigned char* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    QByteArrayView view() const { return QByteArrayView(bytes_.data(), bytes_.size()); }

private:
    void wipe() {
        if (!bytes_.empty())
            explicit_bzero(bytes_.data(), bytes_.size());
    }

    std::vector<unsigned char> bytes_;
};
