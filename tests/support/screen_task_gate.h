#pragma once

#include "ui/screen_task.h"

#include <future>

// Holds every thread of the screen task pool until release(), so that a screen task started
// meanwhile waits in the queue: what a screen shows while its work runs, and what becomes of an
// answer that comes after the screen is gone. Never wait for the screen tasks while it holds.
class ScreenTaskGate {
public:
    ScreenTaskGate() {
        const std::shared_future<void> open = opened_.get_future().share();
        for (int i = 0; i < screenTaskPool().maxThreadCount(); ++i)
            screenTaskPool().start([open] { open.wait(); });
    }
    ~ScreenTaskGate() { release(); }
    ScreenTaskGate(const ScreenTaskGate&) = delete;
    ScreenTaskGate& operator=(const ScreenTaskGate&) = delete;

    void release() {
        if (!released_)
            opened_.set_value();
        released_ = true;
    }

private:
    std::promise<void> opened_;
    bool released_ = false;
};
