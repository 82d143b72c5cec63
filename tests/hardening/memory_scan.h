#pragma once

#include <QByteArrayView>
#include <QList>

#include <cstdint>

// A range of addresses that holds a legitimate copy, such as the test's own needle.
struct AddressRange {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;

    static AddressRange of(const void* data, std::size_t size);
    bool contains(std::uintptr_t address) const { return address >= begin && address < end; }
};

// For each needle, the addresses of its copies in the writable private memory of this process
// (heap, anonymous mappings, thread stacks), freed blocks included, outside the `allowed`
// ranges. The memory is read through /proc/self/mem, so freed or poisoned blocks can be read
// without tripping AddressSanitizer; its multi-terabyte shadow and reservations are skipped.
QList<QList<std::uintptr_t>> findInMemory(const QList<QByteArrayView>& needles,
                                          const QList<AddressRange>& allowed);
