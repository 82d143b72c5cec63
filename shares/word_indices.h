/*
 * Keeps a share's word indices in a move-only vector that zeroes its elements on destruction and
 * before assignment.
 */
#pragma once

#include <string.h>

#include <cstdint>
#include <vector>

// The 10-bit word indices of a share, wiped when they go away: a share is a secret of its own.
class WordIndices {
public:
    WordIndices() = default;
    WordIndices(std::initializer_list<std::uint16_t> values)
        : values_(values) {}
    WordIndices(WordIndices&&) noexcept = default;
    WordIndices& operator=(WordIndices&& other) noexcept {
        // The old values are zeroed first, since the vector's move assignment releases its buffer
        // without clearing it.
        wipe();
        values_ = std::move(other.values_);
        return *this;
    }
    WordIndices(const WordIndices&) = delete;
    WordIndices& operator=(const WordIndices&) = delete;
    ~WordIndices() { wipe(); }

    void reserve(std::size_t size) { values_.reserve(size); }
    void append(std::uint16_t value) { values_.push_back(value); }
    std::uint16_t& operator[](std::size_t i) { return values_[i]; }
    std::uint16_t operator[](std::size_t i) const { return values_[i]; }
    std::size_t size() const { return values_.size(); }
    const std::uint16_t* begin() const { return values_.data(); }
    const std::uint16_t* end() const { return values_.data() + values_.size(); }

private:
    void wipe() {
        // explicit_bzero is used because the compiler may drop a plain memset on memory about to
        // be freed. The size is in bytes, two per index.
        if (!values_.empty())
            explicit_bzero(values_.data(), values_.size() * sizeof(std::uint16_t));
    }

    std::vector<std::uint16_t> values_;
};
