/*
 * Pins down how a command line becomes a ParsedOptions: the action to take, the option values and,
 * for a refusal, the exact message. Tests hand ParseHostOptions a list of words without the
 * program's name and look at the result; nothing is started and no window is opened. Tables gather
 * the accepted and refused spellings of one kind of value, so a new rule usually means a new row.
 * The last test checks the help text, which the parser's results do not cover.
 */
#include "platform/runtime/host_options.h"

#include <gtest/gtest.h>

namespace zubo::runtime {
namespace {

using device::PixelFormat;

// The folder, time, script and screenshot stay empty rather than taking a default, so a caller can
// tell an option that was not given from one that was.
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
    // Values come both as the next word and after an equals sign. A lone "-" is accepted as the
    // value of --script, though it is refused as an argument of its own, and the upper-case .PNG
    // shows that the ending is matched without regard to case.
    const ParsedOptions parsed = ParseHostOptions({"--device", "dev", "--scale", "3", "--fullscreen", "--headless",
                                                   "--time=23:59:58", "--format", "555", "--script", "-",
                                                   "--screenshot", "a.PNG", "--busy", "--mute", "--tz", "Europe/Berlin"});
    // Stops here with the parser's message on a refusal, since the checks of single options below
    // would then only add noise.
    ASSERT_EQ(parsed.action, OptionsAction::Run) << parsed.message;
    const HostOptions& options = parsed.options;
    EXPECT_EQ(options.deviceFolder, "dev");
    EXPECT_EQ(options.scale, 3);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_TRUE(options.headless);
    // 23 * 3600 + 59 * 60 + 58 = 82800 + 3540 + 58 = 86398.
    EXPECT_EQ(options.startSecondOfDay, 86398);
    EXPECT_EQ(options.format, PixelFormat::Rgb555);
    EXPECT_EQ(options.scriptFile, "-");
    EXPECT_EQ(options.screenshotFile, "a.PNG");
    EXPECT_TRUE(options.busy);
    EXPECT_TRUE(options.mute);
    EXPECT_EQ(options.timeZone, "Europe/Berlin");
}

TEST(HostOptions, TimesOfDay) {
    // An empty second marks a text that must be refused. The hour may have one digit or two,
    // minutes and seconds need exactly two: 9:05:07 gives 9 * 3600 + 5 * 60 + 7 = 32707. The last
    // second of the day is 86399, so 24:00:00 is out of range and does not wrap to 0.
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
        // Both sides are optionals, so a refused text must also leave the option empty.
        EXPECT_EQ(parsed.options.startSecondOfDay, c.second) << c.text;
        // The condition asks whether a second is present, not whether it is nonzero: midnight
        // holds 0 and must still run.
        EXPECT_EQ(parsed.action, c.second ? OptionsAction::Run : OptionsAction::Refuse) << c.text;
    }
}

// Words are judged from left to right and the first that settles the matter ends the parse:
// --bogus after --help is never looked at, while --bogus before it is refused.
TEST(HostOptions, HelpAndVersionWinUnlessABadOptionComesFirst) {
    EXPECT_EQ(ParseHostOptions({"--headless", "--help", "--bogus"}).action, OptionsAction::ShowHelp);
    EXPECT_EQ(ParseHostOptions({"--headless", "-h", "--bogus"}).action, OptionsAction::ShowHelp);
    EXPECT_EQ(ParseHostOptions({"--version"}).action, OptionsAction::ShowVersion);
    EXPECT_EQ(ParseHostOptions({"--bogus", "--help"}).action, OptionsAction::Refuse);
}

// Two kinds of refusal are covered: a word or value that is wrong by itself, and options that are
// fine alone but need or exclude each other. The second kind does not depend on order: --headless
// --terminal and --terminal --mute --headless give the same message.
TEST(HostOptions, RefusedCommandLines) {
    // An empty text after an equals sign still counts as a value: --script= is told what it needs,
    // and --help= is refused for having one. An unknown option is named without its value, so -h=1
    // is reported as -h. Night times are compared as minutes while the message repeats them as
    // typed: 7:30 and 07:30 are both minute 450, hence an empty range. In the --version= row the
    // refusal comes before --help is reached.
    const struct Case {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--tz", "Europe/Nowhere"}, "unknown time zone 'Europe/Nowhere'"},
        {{"--bogus"}, "unknown option --bogus (see --help)"},
        {{"-x"}, "unknown option -x (see --help)"},
        {{"-h=1"}, "unknown option -h (see --help)"},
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
        {{"--above"}, "--above needs --widget"},
        {{"--below", "--headless"}, "--below needs --widget"},
        {{"--widget", "--above", "--below"}, "--above and --below exclude each other"},
        {{"--widget", "--fullscreen"}, "--widget and --fullscreen exclude each other"},
        {{"--headless", "--terminal"}, "--headless and --terminal exclude each other"},
        {{"--terminal", "--mute", "--headless"}, "--headless and --terminal exclude each other"},
        {{"--help=x"}, "--help takes no value"},
        {{"--help="}, "--help takes no value"},
        {{"--version=1"}, "--version takes no value"},
        {{"--headless", "--version=", "--help"}, "--version takes no value"},
        {{"--mute=yes"}, "--mute takes no value"},
        {{"--night", "22:00-22:00"}, "--night 22:00-22:00 is an empty range: its start and end are the same time"},
        {{"--night=7:30-07:30@50"}, "--night 7:30-07:30@50 is an empty range: its start and end are the same time"},
        {{"--backend", "mir"}, "--backend must be x11 or wayland, not \"mir\""},
        {{"--backend"}, "--backend needs a value"},
        {{"--backend=wayland", "--headless"}, "--backend and --headless exclude each other"},
        {{"--terminal", "--backend", "x11"}, "--backend and --terminal exclude each other"},
        {{"--night", "22:00"}, "--night must be HH:MM-HH:MM or HH:MM-HH:MM@PERCENT (1 to 100), not \"22:00\""},
        {{"--close", "--screenshot", "a.png"}, "--close runs no script: leave out --script and --screenshot"},
        {{"--opacity", "0"}, "--opacity must be a percent from 1 to 100, not \"0\""},
        {{"--opacity", "101"}, "--opacity must be a percent from 1 to 100, not \"101\""},
        {{"--opacity", "50%%"}, "--opacity must be a percent from 1 to 100, not \"50%%\""},
        {{"--opacity", "%"}, "--opacity must be a percent from 1 to 100, not \"%\""},
        {{"--opacity", "0.5"}, "--opacity must be a percent from 1 to 100, not \"0.5\""},
        {{"--click-through"}, "--click-through needs --widget"},
        {{"--widget", "--click-through=1"}, "--click-through takes no value"},
        {{"--autostart", "yes"}, "--autostart must be on or off, not \"yes\""},
        {{"--autostart"}, "--autostart needs a value"},
        {{"--autostart", "on", "--close"}, "--autostart and --close exclude each other"},
        {{"--move", "10"}, "--move must be X,Y in screen pixels, not \"10\""},
        {{"--move", "10,"}, "--move must be X,Y in screen pixels, not \"10,\""},
        {{"--move", "1,2,3"}, "--move must be X,Y in screen pixels, not \"1,2,3\""},
        {{"--move", "+1,2"}, "--move must be X,Y in screen pixels, not \"+1,2\""},
        {{"--move", "1000001,0"}, "--move must be X,Y in screen pixels, not \"1000001,0\""},
        {{"--move", " 1,2"}, "--move must be X,Y in screen pixels, not \" 1,2\""},
        {{"--move", "1,2", "--close"}, "--move excludes --close and --autostart"},
        {{"--move", "1,2", "--script", "-"}, "--move runs no script: leave out --script and --screenshot"},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = ParseHostOptions(c.arguments);
        EXPECT_EQ(parsed.action, OptionsAction::Refuse) << c.message;
        // The whole text is compared, so rewording a message in the parser means changing its row
        // here too.
        EXPECT_EQ(parsed.message, c.message);
    }
}

TEST(HostOptions, WidgetAndItsLayer) {
    // --below comes before the --widget it needs, so that need can only be judged once all words
    // are read. Giving the same layer twice is no conflict.
    const ParsedOptions below = ParseHostOptions({"--below", "--widget", "--below"});
    ASSERT_EQ(below.action, OptionsAction::Run) << below.message;
    EXPECT_TRUE(below.options.widget);
    EXPECT_EQ(below.options.layer, device::WindowLayer::Below);
    const ParsedOptions above = ParseHostOptions({"--widget", "--above", "--scale", "3"});
    EXPECT_EQ(above.options.layer, device::WindowLayer::Above);
    // A widget with no layer asked for gets Normal, neither above nor below.
    EXPECT_EQ(ParseHostOptions({"--widget"}).options.layer, device::WindowLayer::Normal);
}

// Only the stored choice is checked, so the test needs neither window system to be present.
TEST(HostOptions, TheWindowSystemFollowsTheSessionUnlessOneIsAsked) {
    EXPECT_EQ(ParseHostOptions({}).options.windowSystem, WindowSystem::Session);
    EXPECT_EQ(ParseHostOptions({"--backend", "x11"}).options.windowSystem, WindowSystem::X11);
    EXPECT_EQ(ParseHostOptions({"--backend=wayland", "--widget"}).options.windowSystem, WindowSystem::Wayland);
}

TEST(HostOptions, WhatWidgetUsersAskFor) {
    const ParsedOptions parsed =
        ParseHostOptions({"--widget", "--click-through", "--opacity", "35", "--autostart=on", "--device", "d"});
    ASSERT_EQ(parsed.action, OptionsAction::Run) << parsed.message;
    EXPECT_TRUE(parsed.options.clickThrough);
    EXPECT_EQ(parsed.options.opacity, 35);
    EXPECT_EQ(parsed.options.autostart, true);
    EXPECT_FALSE(parsed.options.scaleGiven);
    // One percent sign after the number is allowed; two, or a sign without a number, are refused
    // in the table above. Both ends of the range, 1 and 100, are accepted.
    EXPECT_EQ(ParseHostOptions({"--opacity=100%"}).options.opacity, 100);
    EXPECT_EQ(ParseHostOptions({"--opacity", "1"}).options.opacity, 1);
    EXPECT_EQ(ParseHostOptions({}).options.opacity, 100);
    EXPECT_EQ(ParseHostOptions({"--autostart", "off"}).options.autostart, false);
    // The scale asked for here equals the default, so options.scale is 2 either way and only
    // scaleGiven tells the two apart.
    EXPECT_TRUE(ParseHostOptions({"--scale", "2"}).options.scaleGiven);
    // Each coordinate may go to one million either way, the limit included; 1000001 is refused
    // above. A leading minus is part of the number even when the value is a word of its own, so
    // -1920,1080 is not taken for an option. Leading zeros are decimal: 007 is 7.
    const struct Case {
        const char* text;
        int x;
        int y;
    } moves[] = {{"0,0", 0, 0}, {"-1920,1080", -1920, 1080}, {"1000000,-1000000", 1000000, -1000000}, {"007,8", 7, 8}};
    for (const Case& c : moves) {
        const ParsedOptions move = ParseHostOptions({"--move", c.text});
        ASSERT_EQ(move.action, OptionsAction::Run) << c.text << move.message;
        // The outer parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(move.options.move, (device::WindowSpot{c.x, c.y})) << c.text;
    }
}

TEST(HostOptions, NightHours) {
    // 22:00 is 22 * 60 = 1320 and 07:00 is 7 * 60 = 420; without an @ part the percent is 25. The
    // start may be later than the end, as in 23:59-0:00 with 1439 and 0, but not equal to it. The
    // hour may have one digit, and spaces, seconds or a percent outside 1 to 100 are refused.
    const struct Case {
        const char* text;
        std::optional<device::NightHours> night;  // start and end in minutes of the day, percent
    } cases[] = {
        {"22:00-07:00", device::NightHours{1320, 420, 25}},
        {"0:00-23:59@100", device::NightHours{0, 1439, 100}},
        {"08:30-17:05@1", device::NightHours{510, 1025, 1}},
        {"23:59-0:00@40", device::NightHours{1439, 0, 40}},
        {"22:00-22:00", {}},        {"22:00-07:00@0", {}},    {"22:00-07:00@101", {}},
        {"22:00-07:00@", {}},       {"22:00-07:00@2x", {}},   {"24:00-07:00", {}},
        {"22:60-07:00", {}},        {"22:00-07:00:00", {}},   {"22:00", {}},
        {"22:00-", {}},             {"-07:00", {}},           {"22.00-07.00", {}},
        {"22:00-07:00@-5", {}},     {"22:00 - 07:00", {}},    {"", {}},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = ParseHostOptions({"--night", c.text});
        EXPECT_EQ(parsed.action, c.night ? OptionsAction::Run : OptionsAction::Refuse) << c.text;
        // Must be an ASSERT: the lines below read through the optional, which is undefined when it
        // is empty. A failure ends the whole test, leaving later rows untried.
        ASSERT_EQ(parsed.options.night.has_value(), c.night.has_value()) << c.text;
        if (!c.night) continue;
        EXPECT_EQ(parsed.options.night->startMinute, c.night->startMinute) << c.text;
        EXPECT_EQ(parsed.options.night->endMinute, c.night->endMinute) << c.text;
        EXPECT_EQ(parsed.options.night->percent, c.night->percent) << c.text;
    }
}

TEST(HostOptions, UsageListsEveryOption) {
    const std::string usage = UsageText();
    // Each entry includes the form of its value, so the help text must match that too. The list is
    // kept by hand: a new option is checked only once it is added here.
    for (const char* option : {"--device DIR", "--scale N", "--fullscreen", "--headless", "--terminal", "--backend x11|wayland",
                               "--widget", "--above", "--below", "--night HH:MM-HH:MM[@PERCENT]",
                               "--time HH:MM:SS", "--tz ZONE", "--format 565|555", "--script FILE|-",
                               "--screenshot FILE", "--busy", "--mute", "--close", "--opacity PERCENT", "--click-through",
                               "--move X,Y", "--autostart on|off", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace zubo::runtime
