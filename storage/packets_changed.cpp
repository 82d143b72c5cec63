#include "storage/packets_changed.h"

ObservableInt& packetsChanged() {
    static ObservableInt counter(0);
    return counter;
}
