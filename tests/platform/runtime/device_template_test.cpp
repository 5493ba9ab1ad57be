#include "platform/runtime/device_template.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace zubo::runtime {
namespace {

namespace fs = std::filesystem;

class DeviceTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        char templ[] = "/tmp/zubo-template-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        root_ = templ;
        device_ = root_ / "device";
        skins_ = device_ / "My Documents/ZuboClock/skins";
        Write(root_ / "template" / "My Documents/ZuboClock/ZuboClock.exe", "program");
        Write(root_ / "template" / "My Documents/ZuboClock/skins/ZuboClockData", "0");
        Write(root_ / "template" / "My Documents/ZuboClock/skins/Classic/Main.bmp", "classic");
    }
    void TearDown() override { fs::remove_all(root_); }

    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root_;
    fs::path device_;
    fs::path skins_;
};

TEST_F(DeviceTemplateTest, NewDeviceGetsTheWholeTemplate) {
    fs::create_directories(device_);
    OfferTemplate(device_, root_ / "template", true);
    EXPECT_EQ(Read(device_ / "My Documents/ZuboClock/ZuboClock.exe"), "program");
    EXPECT_EQ(Read(skins_ / "ZuboClockData"), "0");
    EXPECT_EQ(Read(skins_ / "Classic/Main.bmp"), "classic");
    EXPECT_EQ(Read(skins_ / ".offered"), "Classic\n");
}

TEST_F(DeviceTemplateTest, OlderDeviceGetsOnlyNewSkinsOnceAndKeepsTheUsersFiles) {
    Write(skins_ / "ZuboClockData", "2");
    Write(skins_ / "Mine/Main.bmp", "mine");
    OfferTemplate(device_, root_ / "template", false);
    EXPECT_EQ(Read(skins_ / "ZuboClockData"), "2");
    EXPECT_EQ(Read(skins_ / "Classic/Main.bmp"), "classic");
    EXPECT_FALSE(fs::exists(device_ / "My Documents/ZuboClock/ZuboClock.exe"));

    fs::remove_all(skins_ / "Classic");
    Write(root_ / "template/My Documents/ZuboClock/skins/Mine/Main.bmp", "template's");
    OfferTemplate(device_, root_ / "template", false);
    EXPECT_FALSE(fs::exists(skins_ / "Classic"));
    EXPECT_EQ(Read(skins_ / "Mine/Main.bmp"), "mine");
    EXPECT_EQ(Read(skins_ / ".offered"), "Classic\nMine\n");
}

}  // namespace
}  // namespace zubo::runtime
