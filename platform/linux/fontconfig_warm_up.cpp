/*
 * Runs FcInit() on its own thread; finish() joins it once, and later calls, the destructor's
 * included, do nothing.
 */
#include "platform/linux/fontconfig_warm_up.h"

#include <fontconfig/fontconfig.h>

FontconfigWarmUp::FontconfigWarmUp()
    : thread_([] { FcInit(); }) {}

FontconfigWarmUp::~FontconfigWarmUp() {
    finish();
}

void FontconfigWarmUp::finish() {
    if (thread_.joinable())
        thread_.join();
}
