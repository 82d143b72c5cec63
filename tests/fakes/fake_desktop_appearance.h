#pragma once

#include "platform/desktop_appearance.h"

// A desktop that answers when a test says so; counts the questions.
class FakeDesktopAppearance : public DesktopAppearance {
public:
    int requests = 0;
    void requestColorScheme() override { ++requests; }
    void answer(ColorScheme scheme) { Q_EMIT colorSchemeKnown(scheme); }
};
