#pragma once

#include <stdexcept>
#include <string>

// A failing preference or secure-store operation. The message says what failed in words a user
// can act on; it never contains a stored value.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
