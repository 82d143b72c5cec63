#pragma once

// Services the platform registers but no behaviour uses yet. Each answers that it is
// unavailable, so a future caller can ask before relying on it.
class BiometricAuth {
public:
    static constexpr const char* serviceName = "biometric_auth";
    virtual ~BiometricAuth() = default;
    virtual bool isAvailable() const = 0;
};

class BarcodeScanner {
public:
    static constexpr const char* serviceName = "barcode_scanner";
    virtual ~BarcodeScanner() = default;
    virtual bool isAvailable() const = 0;
};

class ShareSheet {
public:
    static constexpr const char* serviceName = "share_sheet";
    virtual ~ShareSheet() = default;
    virtual bool isAvailable() const = 0;
};
