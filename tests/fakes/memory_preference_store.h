#pragma once

#include "settings/memory_preferences.h"

// In-memory preference store for tests: typed values, absent or other-typed keys read as nothing.
class MemoryPreferenceStore : public MemoryPreferences {};
