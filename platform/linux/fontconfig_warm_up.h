#pragma once

#include <thread>

// Fontconfig reads its configuration and font caches once per process: milliseconds that the
// first text of the window waits for. This starts that work on a thread of its own, so that it
// runs while the application object connects to the display.
class FontconfigWarmUp {
public:
    FontconfigWarmUp();
    // Waits for the warm-up; call it before the first font is used.
    ~FontconfigWarmUp();
    FontconfigWarmUp(const FontconfigWarmUp&) = delete;
    FontconfigWarmUp& operator=(const FontconfigWarmUp&) = delete;

    void finish();

private:
    std::thread thread_;
};
