// The main of every test program: each test runs on a device of its own, made before the test's
// fixture and destroyed after it, so that nothing one test leaves on the device (a set time, a
// held key, a window, a sound) reaches another, in whatever order they run.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/device_object.h"

namespace {

class FreshDevicePerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        device_.emplace();
        scope_.emplace(*device_);
    }
    void OnTestEnd(const testing::TestInfo&) override {
        scope_.reset();
        device_.reset();
    }

private:
    std::optional<zubo::device::Device> device_;
    std::optional<zubo::device::DeviceScope> scope_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The listeners take ownership.
    testing::UnitTest::GetInstance()->listeners().Append(new FreshDevicePerTest);
    return RUN_ALL_TESTS();
}
