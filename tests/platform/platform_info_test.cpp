/*
 * Checks that the package information gives the expected application name and the compiled-in
 * version.
 */
#include "platform/linux/qt_platform_info.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformInfoTest, PackageInfoNamesThisBuild) {
    const QtPackageInfo package;
    EXPECT_EQ(package.appName(), QStringLiteral("Quillmark"));
    EXPECT_EQ(package.version(), QStringLiteral(QUILLMARK_VERSION));
}

} // namespace
