#pragma once

#include "platform/unavailable_services.h"

// This desktop offers none of these; each says so.
class AbsentBiometricAuth : public BiometricAuth {
public:
    bool isAvailable() const override { return false; }
};

class AbsentBarcodeScanner : public BarcodeScanner {
public:
    bool isAvailable() const override { return false; }
};

class AbsentShareSheet : public ShareSheet {
public:
    bool isAvailable() const override { return false; }
};
