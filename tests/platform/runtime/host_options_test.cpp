#include "platform/runtime/host_options.h"

#include <gtest/gtest.h>

namespace zubo::runtime {
namespace {

using device::PixelFormat;

TEST(HostOptions, NoArgumentsRunWithTheDefaults) {
    const ParsedOptions parsed = ParseHostOptions({});
    EXPECT_EQ(parsed.action, OptionsAction::Run);
    EXPECT_FALSE(parsed.options.deviceFolder);
    EXPECT_EQ(parsed.options.scale, 2);
    EXPECT_FALSE(parsed.options.headless);
    EXPECT_FALSE(parsed.options.startSecondOfDay);
    EXPECT_EQ(parsed.options.format, PixelFormat::Rgb565);
    EXPECT_FALSE(parsed.options.scriptFile);
    EXPECT_FALSE(parsed.options.screenshotFile);
}

TEST(HostOptions, EveryOptionIsStored) {
    const ParsedOptions parsed = ParseHostOptions({"--device", "dev", "--scale", "3", "--fullscreen", "--headless",
                                                   "--time=23:59:58", "--format", "555", "--script", "-",
                                                   "--screenshot", "a.PNG", "--busy", "--mute", "--tz", "Europe/Berlin"});
    ASSERT_EQ(parsed.action, OptionsAction::Run) << parsed.message;
    const HostOptions& options = parsed.options;
    EXPECT_EQ(options.deviceFolder, "dev");
    EXPECT_EQ(options.scale, 3);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.startSecondOfDay, 86398);
    EXPECT_EQ(options.format, PixelFormat::Rgb555);
    EXPECT_EQ(options.scriptFile, "-");
    EXPECT_EQ(options.screenshotFile, "a.PNG");
    EXPECT_TRUE(options.busy);
    EXPECT_TRUE(options.mute);
    EXPECT_EQ(options.timeZone, "Europe/Berlin");
}

TEST(HostOptions, TimesOfDay) {
    const struct Case {
        const char* text;
        std::optional<int> second;
    } cases[] = {
        {"0:00:00", 0},        {"00:00:01", 1},      {"9:05:07", 32707},   {"13:30:00", 48600},
        {"23:59:59", 86399},   {"24:00:00", {}},     {"12:60:00", {}},     {"12:00:60", {}},
        {"123:00:00", {}},     {"12:0:00", {}},      {"12:00:0", {}},      {"12:00:000", {}},
        {"12-00-00", {}},      {"", {}},             {":00:00", {}},       {"+1:00:00", {}},
        {"12:00", {}},         {" 1:00:00", {}},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = ParseHostOptions({"--time", c.text});
        EXPECT_EQ(parsed.options.startSecondOfDay, c.second) << c.text;
        EXPECT_EQ(parsed.action, c.second ? OptionsAction::Run : OptionsAction::Refuse) << c.text;
    }
}

TEST(HostOptions, HelpAndVersionWinUnlessABadOptionComesFirst) {
    EXPECT_EQ(ParseHostOptions({"--headless", "--help", "--bogus"}).action, OptionsAction::ShowHelp);
    EXPECT_EQ(ParseHostOptions({"--version"}).action, OptionsAction::ShowVersion);
    EXPECT_EQ(ParseHostOptions({"--bogus", "--help"}).action, OptionsAction::Refuse);
}

TEST(HostOptions, RefusedCommandLines) {
    const struct Case {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--tz", "Europe/Nowhere"}, "unknown time zone 'Europe/Nowhere'"},
        {{"--bogus"}, "unknown option --bogus (see --help)"},
        {{"-h"}, "unknown option -h (see --help)"},
        {{"clock"}, "unexpected argument \"clock\""},
        {{"-"}, "unexpected argument \"-\""},
        {{"--scale"}, "--scale needs a value"},
        {{"--scale", "0"}, "--scale must be a whole number from 1 to 16, not \"0\""},
        {{"--scale", "17"}, "--scale must be a whole number from 1 to 16, not \"17\""},
        {{"--scale", "2x"}, "--scale must be a whole number from 1 to 16, not \"2x\""},
        {{"--scale=-1"}, "--scale must be a whole number from 1 to 16, not \"-1\""},
        {{"--format", "888"}, "--format must be 565 or 555, not \"888\""},
        {{"--time", "25:00:00"}, "--time must be HH:MM:SS, not \"25:00:00\""},
        {{"--screenshot", "shot.jpg"}, "--screenshot must name a .png or .bmp file, not \"shot.jpg\""},
        {{"--screenshot", ".png"}, "--screenshot must name a .png or .bmp file, not \".png\""},
        {{"--device", ""}, "--device needs a folder"},
        {{"--script="}, "--script needs a file or -"},
        {{"--busy=yes"}, "--busy takes no value"},
        {{"--headless", "--device"}, "--device needs a value"},
        {{"--close", "--screenshot", "a.png"}, "--close runs no script: leave out --script and --screenshot"},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = ParseHostOptions(c.arguments);
        EXPECT_EQ(parsed.action, OptionsAction::Refuse) << c.message;
        EXPECT_EQ(parsed.message, c.message);
    }
}

TEST(HostOptions, UsageListsEveryOption) {
    const std::string usage = UsageText();
    for (const char* option : {"--device DIR", "--scale N", "--fullscreen", "--headless", "--terminal",
                               "--time HH:MM:SS", "--tz ZONE", "--format 565|555", "--script FILE|-",
                               "--screenshot FILE", "--busy", "--mute", "--close", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace zubo::runtime
