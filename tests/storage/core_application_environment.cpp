#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {
// The main thread's event loop, where packet change listeners are notified.
class CoreApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { application_ = std::make_unique<QCoreApplication>(argc_, argv_); }
    void TearDown() override { application_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "storage_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> application_;
};

[[maybe_unused]] auto* const environment =
    ::testing::AddGlobalTestEnvironment(new CoreApplicationEnvironment);
} // namespace
