// The module the app loads on first use of the keyring (ModuleSecureStore).
#include "platform/linux/libsecret_secure_store.h"

// The caller owns the store; the module stays loaded for as long as the process runs.
extern "C" Q_DECL_EXPORT SecureStore* quillmark_make_secure_store() {
    return new LibsecretSecureStore();
}
