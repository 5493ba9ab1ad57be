#include "platform/runtime/bundled_template.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zubo::runtime {
namespace {

TEST(BundledTemplateTest, InstalledTemplateIsInTheSharedDataBesideTheProgramsFolder) {
    EXPECT_EQ(InstalledTemplateOf("/usr/bin/zuboclock"), "/usr/share/zuboclock/device-template");
    EXPECT_EQ(InstalledTemplateOf("/opt/zubo/bin/zuboclock"), "/opt/zubo/share/zuboclock/device-template");
}

// This test program is not installed, so the template of the build tree is the one it finds.
TEST(BundledTemplateTest, AProgramThatIsNotInstalledUsesTheBuildTreesTemplate) {
    EXPECT_EQ(BundledTemplate(), std::filesystem::path(ZUBO_BINARY_DIR "/device-template"));
}

}  // namespace
}  // namespace zubo::runtime
