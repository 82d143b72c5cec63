#pragma once

#include "settings/observable.h"

// App-wide packet change counter. Whoever adds or removes packet files from a screen adds 1;
// the screens that show packets reload when it moves. The packet store never touches it.
ObservableInt& packetsChanged();
