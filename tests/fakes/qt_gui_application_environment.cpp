// One QGuiApplication for a whole test program that draws (fonts, the PDF writer) but shows no
// widget, created before the first test.
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {
class QtGuiApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "drawing_tests";
        static char* argv[] = {name, nullptr};
        application_ = new QGuiApplication(argc, argv);
    }

private:
    QGuiApplication* application_ = nullptr;
};

[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new QtGuiApplicationEnvironment);
} // namespace
