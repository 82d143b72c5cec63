#pragma once

#include <QObject>

#include <functional>

// Calls `apply` after every change of the language or of a theme flag, for as long as `context`
// lives. Screens keep their state and only refresh their texts and colours in `apply`.
void onAppearanceChanged(QObject* context, std::function<void()> apply);
