#include "vault/aes_gcm.h"

#include <openssl/evp.h>
#include <openssl/modes.h>

#include <memory>
#include <stdexcept>

// EVP's GCM refuses nonces longer than 128 bytes, while GCM itself takes any length. So the GCM
// mode functions of OpenSSL do the mode (with its own GHASH code), and the AES block cipher
// comes from EVP (AES-NI, constant time) as a one-block ECB encryption.
namespace {
constexpr std::size_t keyLength = 32;
constexpr std::size_t tagLength = 16;
constexpr int blockLength = 16;

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
struct GcmContextFree {
    void operator()(GCM128_CONTEXT* context) const { CRYPTO_gcm128_release(context); }
};

void encryptBlock(const unsigned char in[16], unsigned char out[16], const void* key) {
    auto* aes = static_cast<EVP_CIPHER_CTX*>(const_cast<void*>(key));
    int written = 0;
    // A one-block ECB update with a valid context cannot fail.
    EVP_EncryptUpdate(aes, out, &written, in, blockLength);
}

// GCM under one key and nonce; usable only when valid().
class Gcm {
public:
    Gcm(const SecretBytes& key, QByteArrayView nonce) {
        if (key.size() != keyLength || nonce.isEmpty() || !aes_ ||
            EVP_EncryptInit_ex(aes_.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr) != 1 ||
            EVP_CIPHER_CTX_set_padding(aes_.get(), 0) != 1)
            return;
        gcm_.reset(CRYPTO_gcm128_new(aes_.get(), encryptBlock));
        if (gcm_)
            CRYPTO_gcm128_setiv(gcm_.get(), reinterpret_cast<const unsigned char*>(nonce.data()),
                                static_cast<std::size_t>(nonce.size()));
    }

    bool valid() const { return gcm_ != nullptr; }
    GCM128_CONTEXT* get() const { return gcm_.get(); }

private:
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> aes_{EVP_CIPHER_CTX_new()};
    std::unique_ptr<GCM128_CONTEXT, GcmContextFree> gcm_;
};

const unsigned char* bytes(QByteArrayView view) {
    return reinterpret_cast<const unsigned char*>(view.data());
}
} // namespace

SealedBytes aesGcmEncrypt(const SecretBytes& key, QByteArrayView nonce,
                          const SecretBytes& plaintext) {
    const Gcm gcm(key, nonce);
    SealedBytes sealed{QByteArray(static_cast<qsizetype>(plaintext.size()), Qt::Uninitialized),
                       QByteArray(tagLength, Qt::Uninitialized)};
    if (!gcm.valid() ||
        CRYPTO_gcm128_encrypt(gcm.get(), plaintext.data(),
                              reinterpret_cast<unsigned char*>(sealed.ciphertext.data()),
                              plaintext.size()) != 0)
        throw std::runtime_error("AES-256-GCM encryption failed");
    CRYPTO_gcm128_tag(gcm.get(), reinterpret_cast<unsigned char*>(sealed.tag.data()), tagLength);
    return sealed;
}

std::optional<SecretBytes> aesGcmDecrypt(const SecretBytes& key, QByteArrayView nonce,
                                         QByteArrayView ciphertext, QByteArrayView tag) {
    const Gcm gcm(key, nonce);
    if (!gcm.valid() || tag.size() != tagLength)
        return std::nullopt;
    SecretBytes plaintext(static_cast<std::size_t>(ciphertext.size()));
    // The tag is compared in constant time; the plaintext is wiped unless it verifies.
    if (CRYPTO_gcm128_decrypt(gcm.get(), bytes(ciphertext), plaintext.data(),
                              static_cast<std::size_t>(ciphertext.size())) != 0 ||
        CRYPTO_gcm128_finish(gcm.get(), bytes(tag), tagLength) != 0)
        return std::nullopt;
    return plaintext;
}
