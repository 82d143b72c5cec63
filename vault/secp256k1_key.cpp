/*
 * Derives the 33-byte compressed public key of a 32-byte secp256k1 secret key. Each call builds
 * its own blinded library context and destroys it on return, so calls share no context. Unusable
 * keys throw std::invalid_argument, library failures std::runtime_error.
 */
#include "vault/secp256k1_key.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <secp256k1.h>

#include <array>
#include <stdexcept>

namespace {
class Context {
public:
    Context()
        : context_(secp256k1_context_create(SECP256K1_CONTEXT_NONE)) {
        if (!context_)
            throw std::runtime_error("secp256k1 context failed");
        // Blinds the multiplication by the secret key against timing and power side channels.
        std::array<unsigned char, 32> blinding{};
        const bool blinded = RAND_bytes(blinding.data(), static_cast<int>(blinding.size())) == 1 &&
                             secp256k1_context_randomize(context_, blinding.data()) == 1;
        // Wiped before the result is examined, so the failure path leaves no seed behind either.
        OPENSSL_cleanse(blinding.data(), blinding.size());
        if (!blinded) {
            // Destroyed by hand, because a constructor that throws never reaches its own
            // destructor.
            secp256k1_context_destroy(context_);
            throw std::runtime_error("secp256k1 context blinding failed");
        }
    }
    ~Context() { secp256k1_context_destroy(context_); } // clears the blinding
    // A copy would hold the same pointer and destroy it a second time.
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    const secp256k1_context* get() const { return context_; }

private:
    secp256k1_context* context_;
};
} // namespace

QByteArray compressedPublicKey(const SecretBytes& secretKey) {
    // The library takes a bare pointer and reads 32 bytes from it, so the size must be settled
    // first.
    if (secretKey.size() != 32)
        throw std::invalid_argument("a secp256k1 secret key is 32 bytes");
    const Context context;
    if (!secp256k1_ec_seckey_verify(context.get(), secretKey.data()))
        throw std::invalid_argument("not a secp256k1 secret key (zero, or not below the order)");
    secp256k1_pubkey point;
    if (!secp256k1_ec_pubkey_create(context.get(), &point, secretKey.data()))
        throw std::runtime_error("secp256k1 public key failed");
    // One prefix byte for the parity of y, then the 32 bytes of x.
    QByteArray key(33, Qt::Uninitialized);
    std::size_t length = static_cast<std::size_t>(key.size());
    secp256k1_ec_pubkey_serialize(context.get(), reinterpret_cast<unsigned char*>(key.data()),
                                  &length, &point, SECP256K1_EC_COMPRESSED);
    return key;
}
