/*
 * Runs OfferTemplate against real folders under a temporary root: a small template and a device
 * that each test prepares in its own way. With true as the third argument the whole template is
 * copied, with false only skins not offered before. Skin names already offered are kept in the
 * device's .offered file, one per line, which later calls read. A whole copy that fails partway
 * leaves SetUpUnfinished true, and passing that answer to the next call completes it.
 */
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
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char templ[] = "/tmp/zubo-template-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        root_ = templ;
        // These are paths only. The device does not exist until a test creates it or writes a file
        // into it.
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
    EXPECT_EQ(OfferTemplate(device_, root_ / "template", true), "");
    EXPECT_EQ(Read(device_ / "My Documents/ZuboClock/ZuboClock.exe"), "program");
    EXPECT_EQ(Read(skins_ / "ZuboClockData"), "0");
    EXPECT_EQ(Read(skins_ / "Classic/Main.bmp"), "classic");
    EXPECT_EQ(Read(skins_ / ".offered"), "Classic\n");
    EXPECT_FALSE(SetUpUnfinished(device_));
    EXPECT_TRUE(MadeFromTemplate(device_));
    // My Documents must be the one entry at the top, so nothing the set-up used stays beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(device_), fs::directory_iterator()), 1);
}

TEST_F(DeviceTemplateTest, ASetUpThatCouldNotCopyEverythingIsCompletedLater) {
    const fs::path templ = root_ / "template" / "My Documents/ZuboClock/skins";
    Write(templ / "Zenith/Main.bmp", "zenith");
    // A link to nothing is listed in the folder but cannot be opened, so the copy fails here even
    // for root.
    fs::create_symlink(root_ / "missing", templ / "Zenith/Sprites.bmp");
    fs::create_directories(device_);
    EXPECT_EQ(OfferTemplate(device_, root_ / "template", true),
              "cannot read " + (templ / "Zenith/Sprites.bmp").string() + ": No such file or directory");
    EXPECT_TRUE(SetUpUnfinished(device_));
    EXPECT_EQ(Read(skins_ / "Zenith/Main.bmp"), "zenith");
    EXPECT_FALSE(fs::exists(fs::symlink_status(skins_ / "Zenith/Sprites.bmp")));
    // Zenith is left out until all its files have arrived.
    EXPECT_EQ(Read(skins_ / ".offered"), "Classic\n");

    // The user's choice made meanwhile stays; what is missing arrives.
    Write(skins_ / "ZuboClockData", "2");
    // The link has to go first: writing through it would create root_/missing and leave the
    // template's file a link.
    fs::remove(templ / "Zenith/Sprites.bmp");
    Write(templ / "Zenith/Sprites.bmp", "sprites");
    EXPECT_EQ(OfferTemplate(device_, root_ / "template", SetUpUnfinished(device_)), "");
    EXPECT_FALSE(SetUpUnfinished(device_));
    EXPECT_EQ(Read(skins_ / "Zenith/Sprites.bmp"), "sprites");
    EXPECT_EQ(Read(skins_ / "ZuboClockData"), "2");
    EXPECT_EQ(Read(skins_ / ".offered"), "Classic\nZenith\n");
}

TEST_F(DeviceTemplateTest, NothingIsWrittenThroughALinkOutOfTheDevice) {
    const fs::path outside = root_ / "outside";
    fs::create_directories(outside);
    Write(skins_ / "ZuboClockData", "1");
    fs::create_symlink(outside / "offered", skins_ / ".offered");
    // The link's target does not exist, so a write that followed it would create a file in
    // outside. The refusal also comes before any skin is copied.
    EXPECT_EQ(OfferTemplate(device_, root_ / "template", false),
              "cannot write " + (skins_ / ".offered").string() + ": Permission denied");
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::exists(skins_ / "Classic"));

    fs::remove(skins_ / ".offered");
    fs::remove_all(skins_);
    // Now a parent folder is the link, which a check of the last path component alone would miss.
    fs::create_symlink(outside, skins_);
    EXPECT_NE(OfferTemplate(device_, root_ / "template", true), "");
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(DeviceTemplateTest, OlderDeviceGetsOnlyNewSkinsOnceAndKeepsTheUsersFiles) {
    Write(skins_ / "ZuboClockData", "2");
    Write(skins_ / "Mine/Main.bmp", "mine");
    OfferTemplate(device_, root_ / "template", false);
    EXPECT_EQ(Read(skins_ / "ZuboClockData"), "2");
    EXPECT_EQ(Read(skins_ / "Classic/Main.bmp"), "classic");
    EXPECT_FALSE(fs::exists(device_ / "My Documents/ZuboClock/ZuboClock.exe"));

    // Classic is already in .offered, so its removal by the user stands. Mine is new to the
    // template but exists on the device: its name is recorded and the user's file stays.
    fs::remove_all(skins_ / "Classic");
    Write(root_ / "template/My Documents/ZuboClock/skins/Mine/Main.bmp", "template's");
    OfferTemplate(device_, root_ / "template", false);
    EXPECT_FALSE(fs::exists(skins_ / "Classic"));
    EXPECT_EQ(Read(skins_ / "Mine/Main.bmp"), "mine");
    EXPECT_EQ(Read(skins_ / ".offered"), "Classic\nMine\n");
}

}  // namespace
}  // namespace zubo::runtime
