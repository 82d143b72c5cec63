// One QCoreApplication for a whole logic-test program, created before the first test, for the
// tests that need an event loop or the application's signals but no widgets.
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {
class QtCoreApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "logic_tests";
        static char* argv[] = {name, nullptr};
        application_ = new QCoreApplication(argc, argv);
    }

private:
    QCoreApplication* application_ = nullptr;
};

[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new QtCoreApplicationEnvironment);
} // namespace
