// One QApplication for a whole widget-test program, created before the first test.
#include <QApplication>

#include <gtest/gtest.h>

namespace {
class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "widget_tests";
        static char* argv[] = {name, nullptr};
        application_ = new QApplication(argc, argv);
    }

private:
    QApplication* application_ = nullptr;
};

[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);
} // namespace
