/*
 * Checks how the app learns the desktop's colour scheme from the portal over D-Bus. A fake portal
 * is served on a second connection to the session bus, the appearance object asks over the usual
 * one, and its signal brings the answer back. One fake offers both read methods and the other just
 * the older, so both ways of asking are covered.
 */
#include "platform/linux/portal_desktop_appearance.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// A portal that knows Read only, as before ReadOne came; its value is wrapped twice, as Read's is.
class OldPortalSettings : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    uint scheme = 0;
public Q_SLOTS:
    QDBusVariant Read(const QString& space, const QString& key) {
        const bool asked = space == QLatin1String("org.freedesktop.appearance") &&
                           key == QLatin1String("color-scheme");
        // Other names get 99, which is none of the values tested, so a question for the wrong
        // setting does not pass as dark or light.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(asked ? scheme : 99u)));
    }
};

class PortalSettings : public OldPortalSettings {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public Q_SLOTS:
    QDBusVariant ReadOne(const QString& space, const QString& key) {
        // Takes one of the two wrappers off: ReadOne returns the value wrapped once.
        return Read(space, key).variant().value<QDBusVariant>();
    }
};

class PortalTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "needs the D-Bus session of the test run";
    }

    // What the app hears from `settings` serving as the portal on a connection of its own.
    std::optional<ColorScheme> answerFrom(OldPortalSettings* settings) {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                            QStringLiteral("fake-portal"));
        // A null settings leaves the portal name unclaimed on this connection, which is how a
        // desktop without a portal is played.
        if (settings) {
            bus.registerObject(portalPath, settings, QDBusConnection::ExportAllSlots);
            bus.registerService(portalService);
        }
        // Stays empty until the signal comes, so silence differs from an answer of noPreference.
        std::optional<ColorScheme> heard;
        {
            PortalDesktopAppearance appearance(QDBusConnection::sessionBus());
            QObject::connect(&appearance, &DesktopAppearance::colorSchemeKnown,
                             [&](ColorScheme scheme) { heard = scheme; });
            appearance.requestColorScheme();
            // Waiting runs the event loop, which also lets the fake portal in this same thread
            // serve the call.
            EXPECT_TRUE(QTest::qWaitFor([&] { return heard.has_value(); }, 20000));
        }
        // The name and the path are given up so that the next call can register another fake under
        // them.
        bus.unregisterService(portalService);
        bus.unregisterObject(portalPath);
        QDBusConnection::disconnectFromBus(bus.name());
        return heard;
    }
};

TEST_F(PortalTest, ReadsTheColorSchemeWithReadOneOrReadOnOlderPortals) {
    const struct {
        uint value;
        ColorScheme scheme;
    } values[] = {{0, ColorScheme::noPreference}, {1, ColorScheme::dark}, {2, ColorScheme::light}};
    for (const auto& v : values) {
        PortalSettings portal;
        portal.scheme = v.value;
        EXPECT_EQ(answerFrom(&portal), v.scheme) << "ReadOne, value " << v.value;
        OldPortalSettings oldPortal;
        oldPortal.scheme = v.value;
        EXPECT_EQ(answerFrom(&oldPortal), v.scheme) << "Read, value " << v.value;
    }
}

TEST_F(PortalTest, NoPortalMeansNoPreference) {
    // The signal must come even with nobody to ask; otherwise the wait would run out and fail.
    EXPECT_EQ(answerFrom(nullptr), ColorScheme::noPreference);
}

} // namespace

#include "desktop_appearance_test.moc"
