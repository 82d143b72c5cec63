/*
 * Holds the one shared flag, false until someone sets it.
 */
#include "lock/pin_presence.h"

ObservableBool& pinSetNotifier() {
    static ObservableBool notifier(false);
    return notifier;
}
