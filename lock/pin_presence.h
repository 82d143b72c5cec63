#pragma once

#include "settings/observable.h"

// Whether a PIN is stored, as the application last learnt it from the secure store (which
// answers on a worker: this is the last answer, never a question). The rail's lock button and
// the hold on the machine's sleep follow it; whoever reads or changes the PIN tells it.
ObservableBool& pinSetNotifier();
