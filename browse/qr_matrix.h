#pragma once

#include <QByteArray>

#include <vector>

// The modules of a QR code, row by row: true is dark.
class QrMatrix {
public:
    QrMatrix(int size, std::vector<bool> modules)
        : size_(size)
        , modules_(std::move(modules)) {}

    // Modules per side (17 + 4 x version).
    int size() const { return size_; }
    bool isDark(int row, int column) const { return modules_[row * size_ + column]; }
    // Inside one of the three 7 x 7 finder patterns (corners other than bottom-right).
    bool isFinder(int row, int column) const;

private:
    int size_;
    std::vector<bool> modules_;
};

// `data` as a QR code in byte mode, error correction level L, the smallest version that holds
// it. Throws SheetError when it does not fit a QR code.
QrMatrix encodeQr(const QByteArray& data);
