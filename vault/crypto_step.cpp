// The module the application library loads on the first use of OpenSSL (CryptoModule).
#include "vault/aes_gcm.h"
#include "vault/constant_time.h"
#include "vault/crypto_module.h"
#include "vault/hash160.h"
#include "vault/hmac.h"
#include "vault/pbkdf2.h"
#include "vault/secp256k1_key.h"
#include "vault/secure_random.h"
#include "vault/sha256.h"

// C linkage keeps the symbol name unmangled, so that it matches the text in
// CryptoModule::factoryName.
extern "C" Q_DECL_EXPORT const CryptoModule::Functions* quillmark_crypto_functions() {
    // The order must follow the members of Functions: several share a type, so swapping the two
    // HMACs would still compile.
    static const CryptoModule::Functions functions{
        &pbkdf2HmacSha512, &pbkdf2HmacSha256,   &aesGcmEncrypt,
        &aesGcmDecrypt,    &secureRandomBytes,  &sameBytesInConstantTime,
        &sha256,           &hmacSha256,         &hmacSha512,
        &hash160,          &compressedPublicKey};
    return &functions;
}
