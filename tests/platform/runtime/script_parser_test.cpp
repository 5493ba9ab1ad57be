/*
 * Checks the step from script text to a list of commands, without a device or a window. Small
 * helpers build the expected commands, which are compared whole, line numbers included, with what
 * ParseScript returns. A script with a bad line must give an error with its line number and text,
 * and no commands. The last test covers the command list that a single screenshot stands for,
 * which is built without any script text.
 */
#include "platform/runtime/script.h"
#include "platform/runtime/script_lines.h"

#include <gtest/gtest.h>

namespace zubo::runtime {
namespace {

// Fields not set here keep their defaults, so a test fills in just what its kind of command
// carries.
ScriptCommand Command(CommandKind kind, int line) {
    ScriptCommand command;
    command.kind = kind;
    command.line = line;
    return command;
}

ScriptCommand Wait(long milliseconds, int line) {
    ScriptCommand command = Command(CommandKind::Wait, line);
    command.milliseconds = milliseconds;
    return command;
}

// The meaning of down depends on the kind. For Key it is the direction, for Focus it is true when
// focus is gained, and for Press, which goes down and up by itself, the expected value is false.
// Focus has no key, so its virtualKey is 0.
ScriptCommand Key(CommandKind kind, int virtualKey, bool down, int line) {
    ScriptCommand command = Command(kind, line);
    command.virtualKey = virtualKey;
    command.down = down;
    return command;
}

TEST(ScriptParser, ReadsEveryCommandWithItsLine) {
    const char* text =
        "# a comment line\n"
        "wait 100\n"
        "\n"
        "  wait   redraw   # trailing comment\n"
        "key up down\r\n"
        "key 200 up\n"
        "key stylus down\n"
        "press app6\n"
        "press action\n"
        "tap 239 319\n"
        "focus lost\n"
        "focus gained\n"
        "time 6:15:30\n"
        "shot out dir/face.bmp\n"
        "\tclose";
    const ParsedScript script = ParseScript(text);
    ASSERT_FALSE(script.error) << script.error->what;
    // 239 and 319 are the largest coordinates accepted; the bad-line cases below refuse 240 and
    // 320.
    ScriptCommand tap = Command(CommandKind::Tap, 10);
    tap.x = 239;
    tap.y = 319;
    ScriptCommand time = Command(CommandKind::Time, 13);
    // 6:15:30 gives 21600 + 900 + 30 = 22530 seconds since midnight; the hour may have a single
    // digit.
    time.secondOfDay = 6 * 3600 + 15 * 60 + 30;
    ScriptCommand shot = Command(CommandKind::Shot, 14);
    // The space belongs to the file name: shot takes the rest of the line, not one word.
    shot.file = "out dir/face.bmp";
    const std::vector<ScriptCommand> expected = {
        Wait(100, 2),
        Command(CommandKind::WaitRedraw, 4),
        Key(CommandKind::Key, 38, true, 5),
        Key(CommandKind::Key, 200, false, 6),
        Key(CommandKind::Key, 1, true, 7),
        Key(CommandKind::Press, 198, false, 8),
        Key(CommandKind::Press, 13, false, 9),
        tap,
        Key(CommandKind::Focus, 0, false, 11),
        Key(CommandKind::Focus, 0, true, 12),
        time,
        shot,
        Command(CommandKind::Close, 15),
    };
    EXPECT_EQ(script.commands, expected);
}

// A key can be given by name or by its decimal code from 1 to 255, so "stylus" and "1" mean the
// same key.
TEST(ScriptParser, KeyNames) {
    const struct Case {
        const char* name;
        int virtualKey;
    } cases[] = {
        {"up", 38},   {"down", 40},   {"left", 37},   {"right", 39},  {"app1", 193}, {"app2", 194},
        {"app3", 195}, {"app4", 196}, {"app5", 197}, {"app6", 198}, {"action", 13}, {"stylus", 1},
        {"1", 1},     {"255", 255},
    };
    for (const Case& c : cases) {
        const ParsedScript script = ParseScript(std::string("press ") + c.name);
        // Stops here when the count is wrong, since commands[0] below needs an element.
        ASSERT_EQ(script.commands.size(), 1u) << c.name;
        EXPECT_EQ(script.commands[0].virtualKey, c.virtualKey) << c.name;
    }
}

TEST(ScriptParser, EmptyAndCommentOnlyScriptsHaveNoCommands) {
    for (const char* text : {"", "\n\n", "# nothing\n   # more\n", "\r\n"}) {
        const ParsedScript script = ParseScript(text);
        EXPECT_FALSE(script.error) << text;
        EXPECT_TRUE(script.commands.empty()) << text;
    }
}

// The cases sit at the edges of what is accepted. Names are case-sensitive, so "WAIT" and "Up" are
// unknown; 2147483648 is one more than a signed 32-bit integer holds; key codes 0 and 256 lie just
// outside the range.
TEST(ScriptParser, BadLinesAreReportedWithTheirNumber) {
    const struct Case {
        const char* text;
        int line;
        const char* what;
    } cases[] = {
        {"jump", 1, "unknown command \"jump\""},
        {"wait 1\nWAIT 5", 2, "unknown command \"WAIT\""},
        {"wait", 1, "expected \"wait MS\" or \"wait redraw\""},
        {"wait 1 2", 1, "expected \"wait MS\" or \"wait redraw\""},
        {"wait -5", 1, "\"-5\" is not a number of milliseconds"},
        {"wait 1.5", 1, "\"1.5\" is not a number of milliseconds"},
        {"wait 2147483648", 1, "\"2147483648\" is not a number of milliseconds"},
        {"# c\n\nwait soon", 3, "\"soon\" is not a number of milliseconds"},
        {"key up", 1, "expected \"key NAME down\" or \"key NAME up\""},
        {"key home down", 1, "unknown key \"home\""},
        {"key Up down", 1, "unknown key \"Up\""},
        {"key 0 down", 1, "unknown key \"0\""},
        {"key 256 down", 1, "unknown key \"256\""},
        {"key app7 down", 1, "unknown key \"app7\""},
        {"key up pressed", 1, "\"pressed\" is not down or up"},
        {"press", 1, "expected \"press NAME\""},
        {"press app0", 1, "unknown key \"app0\""},
        {"tap 10", 1, "expected \"tap X Y\""},
        {"tap 240 0", 1, "tap 240 0 is not a pixel of the 240 x 320 screen"},
        {"tap 0 320", 1, "tap 0 320 is not a pixel of the 240 x 320 screen"},
        {"tap -1 5", 1, "tap -1 5 is not a pixel of the 240 x 320 screen"},
        {"focus", 1, "expected \"focus lost\" or \"focus gained\""},
        {"focus away", 1, "\"away\" is not lost or gained"},
        {"time 7", 1, "\"7\" is not a time HH:MM:SS"},
        {"time 24:00:00", 1, "\"24:00:00\" is not a time HH:MM:SS"},
        {"time", 1, "expected \"time HH:MM:SS\""},
        {"shot", 1, "expected \"shot FILE\" with FILE ending in .png or .bmp"},
        {"shot face.gif", 1, "expected \"shot FILE\" with FILE ending in .png or .bmp"},
        {"close now", 1, "expected \"close\" alone"},
        {"wait 1\r\nclose\r\nbad\r\n", 3, "unknown command \"bad\""},
        {"shot a\x01.png", 1, "a shot's file name must not hold control characters"},
    };
    for (const Case& c : cases) {
        const ParsedScript script = ParseScript(c.text);
        ASSERT_TRUE(script.error) << c.text;
        EXPECT_EQ(script.error->line, c.line) << c.text;
        EXPECT_EQ(script.error->what, c.what) << c.text;
        EXPECT_TRUE(script.commands.empty()) << c.text;
    }
}

TEST(ScriptParser, ALineLongerThanTheBoundIsRefusedWithItsNumber) {
    // The two bytes of "# " plus 4094 of x make exactly 4096. The newline is not counted, but
    // comment text is, so one more x is refused even though the line holds no command.
    const std::string longest = "# " + std::string(kLongestScriptLine - 2, 'x');
    EXPECT_FALSE(ParseScript(longest + "\nclose\n").error);
    const ParsedScript script = ParseScript("close\n" + longest + "x\nclose\n");
    ASSERT_TRUE(script.error);
    EXPECT_EQ(script.error->line, 2);
    EXPECT_EQ(script.error->what, "longer than 4096 bytes");
}

TEST(ScriptParser, ScreenshotStandsForWaitRedrawShotClose) {
    // These commands come from no script line, so their line number is 0.
    ScriptCommand shot = Command(CommandKind::Shot, 0);
    shot.file = "face.png";
    const std::vector<ScriptCommand> expected = {Command(CommandKind::WaitRedraw, 0), shot,
                                                 Command(CommandKind::Close, 0)};
    EXPECT_EQ(ScreenshotCommands("face.png"), expected);
}

}  // namespace
}  // namespace zubo::runtime
