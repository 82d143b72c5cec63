/*
 * Searches this process's own memory for byte strings and returns, for each, the addresses where
 * it starts outside the ranges the caller allows. The mappings listed in /proc/self/maps are read
 * through /proc/self/mem in overlapping chunks, and each chunk is searched for every needle. If
 * either file cannot be opened, the lists come back empty, just as when nothing is found.
 */
#include "tests/hardening/memory_scan.h"

#include <QFile>

#include <openssl/crypto.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {
// Writable private mappings without a file behind them (or the heap and stacks), below 1 GiB:
// where a program's own buffers live.
struct Mapping {
    std::uintptr_t begin;
    std::uintptr_t end;
};

// Inclusive: a mapping of exactly 1 GiB is still scanned.
constexpr std::uintptr_t largestScanned = std::uintptr_t{1} << 30;

std::vector<Mapping> writableMappings() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    std::vector<Mapping> result;
    if (!maps.open(QIODevice::ReadOnly))
        return result;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // The size test comes first because the text ends in a newline, so the last split line is
        // empty. In "rw-p", the fourth character is `p` for private and `s` for shared.
        if (fields.size() < 5 || !fields[1].startsWith("rw") || fields[1].at(3) != 'p')
            continue;
        const QByteArray name = fields.size() > 5 ? fields[5] : QByteArray();
        if (!name.isEmpty() && name != "[heap]" && !name.startsWith("[stack"))
            continue;
        const QList<QByteArray> bounds = fields[0].split('-');
        const Mapping mapping{bounds[0].toULongLong(nullptr, 16),
                              bounds[1].toULongLong(nullptr, 16)};
        if (mapping.end - mapping.begin <= largestScanned)
            result.push_back(mapping);
    }
    return result;
}
} // namespace

AddressRange AddressRange::of(const void* data, std::size_t size) {
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    return {begin, begin + size};
}

QList<QList<std::uintptr_t>> findInMemory(const QList<QByteArrayView>& needles,
                                          const QList<AddressRange>& allowed) {
    QList<QList<std::uintptr_t>> found(needles.size());
    const int memory = ::open("/proc/self/mem", O_RDONLY);
    if (memory < 0)
        return found;
    std::size_t longest = 0;
    for (const QByteArrayView needle : needles)
        longest = std::max(longest, static_cast<std::size_t>(needle.size()));
    constexpr std::size_t chunkSize = 1 << 20;
    // Chunks overlap by the longest needle so that no copy is cut in two.
    std::vector<char> chunk(chunkSize + longest);
    QList<AddressRange> skipped = allowed;
    // The buffer lies in scanned memory itself, so each needle read into it would otherwise be
    // reported a second time.
    skipped.append(AddressRange::of(chunk.data(), chunk.size()));
    const auto record = [&](QList<std::uintptr_t>& hits, std::uintptr_t address) {
        const bool isAllowed =
            std::any_of(skipped.begin(), skipped.end(),
                        [&](const AddressRange& range) { return range.contains(address); });
        // A hit inside the overlap is seen in two consecutive chunks but kept once.
        if (!isAllowed && !hits.contains(address))
            hits.append(address);
    };
    for (const Mapping& mapping : writableMappings()) {
        for (std::uintptr_t at = mapping.begin; at < mapping.end; at += chunkSize) {
            const std::size_t wanted = std::min<std::uintptr_t>(chunk.size(), mapping.end - at);
            // Reading through the file makes a mapping that has since vanished return -1, treated
            // below as zero bytes, where a direct access would crash.
            const ssize_t got = ::pread(memory, chunk.data(), wanted, static_cast<off_t>(at));
            const char* const end = chunk.data() + std::max<ssize_t>(got, 0);
            for (qsizetype n = 0; n < needles.size(); ++n) {
                const QByteArrayView needle = needles[n];
                // An empty needle would match at every byte, so it is skipped and its list stays
                // empty.
                for (const char* from = chunk.data(); !needle.isEmpty() && from < end;) {
                    const auto* hit = static_cast<const char*>(
                        ::memmem(from, static_cast<std::size_t>(end - from), needle.data(),
                                 static_cast<std::size_t>(needle.size())));
                    if (!hit)
                        break;
                    record(found[n], at + static_cast<std::uintptr_t>(hit - chunk.data()));
                    // Moving on by one byte also finds overlapping copies: "aa" in "aaa" is found
                    // at offsets 0 and 1.
                    from = hit + 1;
                }
            }
        }
    }
    ::close(memory);
    // The chunk may hold copies of the needles; freed as it is, a later scan would find them.
    OPENSSL_cleanse(chunk.data(), chunk.size());
    return found;
}
