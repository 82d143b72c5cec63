#pragma once

#include <QObject>

enum class ColorScheme { noPreference, dark, light };

// The desktop's appearance settings. requestColorScheme() asks; the answer comes once through
// colorSchemeKnown (noPreference when the desktop has none or cannot say).
class DesktopAppearance : public QObject {
    Q_OBJECT
public:
    static constexpr const char* serviceName = "desktop_appearance";
    using QObject::QObject;

    virtual void requestColorScheme() = 0;

Q_SIGNALS:
    void colorSchemeKnown(ColorScheme scheme);
};
