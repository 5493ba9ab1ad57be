#include "platform/runtime/bundled_template.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "tests/support/temporary_folder.h"

namespace zubo::runtime {
namespace {

namespace fs = std::filesystem;

TEST(BundledTemplateTest, InstalledTemplateIsInTheSharedDataBesideTheProgramsFolder) {
    EXPECT_EQ(InstalledTemplateOf("/usr/bin/zuboclock"), "/usr/share/zuboclock/device-template");
    EXPECT_EQ(InstalledTemplateOf("/opt/zubo/bin/zuboclock"), "/opt/zubo/share/zuboclock/device-template");
}

// The places are looked at in order: the installed layout around the program, the build tree's
// beside it, the data folder it was built for; nothing else, and nothing relative to the working folder.
TEST(BundledTemplateTest, OnlyPlacesBesideTheProgramOrTheInstalledDataFolderAreUsed) {
    const test::TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const fs::path root = folder.Path();
    const fs::path installed = root / "prefix/share/zuboclock/device-template";
    const fs::path buildTree = root / "build/device-template";
    const fs::path data = root / "data/device-template";
    for (const fs::path& made : {installed, buildTree, data, root / "prefix/bin", root / "elsewhere"}) fs::create_directories(made);
    const struct Case {
        fs::path program;
        fs::path installedData;
        std::optional<fs::path> found;
    } cases[] = {
        {root / "prefix/bin/zuboclock", data, installed},
        {root / "build/zuboclock", data, buildTree},
        {root / "elsewhere/zuboclock", data, data},
        {root / "elsewhere/zuboclock", root / "data/missing", std::nullopt},
        {root / "elsewhere/zuboclock", "data/device-template", std::nullopt},
        {"", data, data},
        {"build/zuboclock", "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BundledTemplateFor(c.program, c.installedData), c.found) << c.program << " " << c.installedData;
    }
}

}  // namespace
}  // namespace zubo::runtime
