/*
 * Turns the command line into filled options, a request for help or the version, or one message
 * saying why it is refused. ParseHostOptions splits an argument at its first equals sign, finds
 * its row in kOptions and lets that row's setter check and store the value; the first message that
 * is not empty ends the parse. Rules between options, apart from the clash of the two layers, wait
 * until the whole command line is read. A new option needs a row in the table with a setter, and
 * its own line in UsageText.
 */
#include "platform/runtime/host_options.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/picture/picture_files.h"
#include "platform/runtime/night_hours_text.h"
#include "platform/runtime/time_of_day_text.h"
#include "platform/time/zone_name.h"

#ifndef ZUBO_VERSION
// Must be a string literal, since VersionText joins it to its neighbours at compile time.
#define ZUBO_VERSION "0.0.0"
#endif

namespace zubo::runtime {

namespace {

// The limit is also spelled out in SetScale's message and in UsageText, so all three change
// together.
constexpr long kMaxScale = 16;
// Places beyond this are no screen's.
constexpr long kFarthest = 1000000;

// Stores an option's value (empty for a flag); returns what is wrong with it, or an empty string.
using OptionSetter = std::string (*)(HostOptions& options, const std::string& value);

// One row of the option table. takesValue decides whether the parser looks for a value at all; a
// setter whose row says false is handed an empty string.
struct OptionSpec {
    std::string_view name;
    bool takesValue;
    OptionSetter set;
};

std::string SetDevice(HostOptions& options, const std::string& value) {
    // "--device=" reaches this point with an empty value, as does an empty argument after
    // "--device".
    if (value.empty()) return "--device needs a folder";
    options.deviceFolder = value;
    return {};
}

std::string SetScale(HostOptions& options, const std::string& value) {
    const std::optional<long> scale = ParseBoundedNumber(value, kMaxScale);
    // The parser is given only the upper bound, so zero has to be refused here.
    if (!scale || *scale < 1) return "--scale must be a whole number from 1 to 16, not \"" + value + "\"";
    options.scale = static_cast<int>(*scale);
    // Kept apart from the number so that a scale the user asked for can be told from a default of
    // the same size.
    options.scaleGiven = true;
    return {};
}

std::string SetOpacity(HostOptions& options, const std::string& value) {
    // Drops one trailing percent sign at most: "75%" and "75" both pass on "75", while "75%%"
    // still passes on "75%".
    const std::string_view digits = std::string_view(value).substr(0, value.size() - (value.ends_with('%') ? 1 : 0));
    const std::optional<long> percent = ParseBoundedNumber(digits, 100);
    if (!percent || *percent < 1) return "--opacity must be a percent from 1 to 100, not \"" + value + "\"";
    options.opacity = static_cast<int>(*percent);
    return {};
}

std::string SetAutostart(HostOptions& options, const std::string& value) {
    if (value != "on" && value != "off") return "--autostart must be on or off, not \"" + value + "\"";
    options.autostart = value == "on";
    return {};
}

// A coordinate of a place: a whole number, negative left of or above the first screen.
std::optional<int> ParseCoordinate(std::string_view text) {
    // The sign is taken off first, so the same bound holds on both sides of zero: "-20" is parsed
    // as 20 and then negated. With at most 1000000 either way, the result fits an int.
    const bool negative = text.starts_with('-');
    const std::optional<long> magnitude = ParseBoundedNumber(text.substr(negative ? 1 : 0), kFarthest);
    if (!magnitude) return std::nullopt;
    return static_cast<int>(negative ? -*magnitude : *magnitude);
}

std::string SetMove(HostOptions& options, const std::string& value) {
    // "-20,40" splits at index 3 into "-20" and "40". Without a comma both coordinates stay empty
    // and the value is refused; with several, everything after the first goes to the second
    // coordinate.
    const std::size_t comma = value.find(',');
    const std::optional<int> x = comma == std::string::npos ? std::nullopt : ParseCoordinate(std::string_view(value).substr(0, comma));
    const std::optional<int> y = comma == std::string::npos ? std::nullopt : ParseCoordinate(std::string_view(value).substr(comma + 1));
    if (!x || !y) return "--move must be X,Y in screen pixels, not \"" + value + "\"";
    options.move = device::WindowSpot{*x, *y};
    return {};
}

std::string SetTime(HostOptions& options, const std::string& value) {
    // The parsed result goes straight into the options, so a failed parse leaves the field empty,
    // but the refusal below then discards these options altogether.
    options.startSecondOfDay = ParseTimeOfDay(value);
    if (!options.startSecondOfDay) return "--time must be HH:MM:SS, not \"" + value + "\"";
    return {};
}

std::string SetFormat(HostOptions& options, const std::string& value) {
    if (value == "565") {
        options.format = device::PixelFormat::Rgb565;
    } else if (value == "555") {
        options.format = device::PixelFormat::Rgb555;
    } else {
        return "--format must be 565 or 555, not \"" + value + "\"";
    }
    return {};
}

std::string SetScript(HostOptions& options, const std::string& value) {
    // A lone "-" passes, as it stands for standard input.
    if (value.empty()) return "--script needs a file or -";
    options.scriptFile = value;
    return {};
}

std::string SetScreenshot(HostOptions& options, const std::string& value) {
    // Checked before the extension, although ShotFormatOf refuses such names too: the other
    // message quotes the name, and this one keeps control bytes out of the output.
    if (picture::HoldsControlBytes(value)) return "--screenshot must name a file without control characters";
    if (!picture::ShotFormatOf(value)) return "--screenshot must name a .png or .bmp file, not \"" + value + "\"";
    options.screenshotFile = value;
    return {};
}

std::string SetTimeZone(HostOptions& options, const std::string& value) {
    if (!device::IsKnownZone(value)) return "unknown time zone '" + value + "'";
    options.timeZone = value;
    return {};
}

// Without this option windowSystem keeps its Session value, by which CheckCombination knows that
// no backend was asked for.
std::string SetBackend(HostOptions& options, const std::string& value) {
    if (value == "x11") {
        options.windowSystem = WindowSystem::X11;
    } else if (value == "wayland") {
        options.windowSystem = WindowSystem::Wayland;
    } else {
        return "--backend must be x11 or wayland, not \"" + value + "\"";
    }
    return {};
}

std::string SetNight(HostOptions& options, const std::string& value) {
    options.night = ParseNightHours(value);
    if (!options.night) return "--night must be HH:MM-HH:MM or HH:MM-HH:MM@PERCENT (1 to 100), not \"" + value + "\"";
    // Only equal ends are refused here; a start later than the end, as in 22:00-06:00, gets past
    // this check.
    if (options.night->startMinute == options.night->endMinute) {
        return "--night " + value + " is an empty range: its start and end are the same time";
    }
    return {};
}

template <device::WindowLayer layer>
std::string SetLayer(HostOptions& options, const std::string&) {
    // Repeating the same flag is harmless, but the second of two different ones is refused,
    // whichever comes first.
    if (options.layer != device::WindowLayer::Normal && options.layer != layer) return "--above and --below exclude each other";
    options.layer = layer;
    return {};
}

// What is wrong with options that do not go together; an empty string when they do.
std::string CheckCombination(const HostOptions& options) {
    // Runs once all arguments are stored, so "--above --widget" and "--widget --above" are judged
    // alike. The first rule that is broken gives the message, and the later ones are not looked
    // at.
    if (options.layer != device::WindowLayer::Normal && !options.widget) {
        return options.layer == device::WindowLayer::Above ? "--above needs --widget" : "--below needs --widget";
    }
    if (options.widget && options.fullscreen) return "--widget and --fullscreen exclude each other";
    if (options.headless && options.terminal) return "--headless and --terminal exclude each other";
    // Neither a run without a window nor one in the terminal has a window system to choose.
    if (options.windowSystem != WindowSystem::Session && (options.headless || options.terminal)) {
        return options.headless ? "--backend and --headless exclude each other" : "--backend and --terminal exclude each other";
    }
    if (options.clickThrough && !options.widget) return "--click-through needs --widget";
    if (options.autostart && options.close) return "--autostart and --close exclude each other";
    if (options.move && (options.close || options.autostart)) return "--move excludes --close and --autostart";
    return {};
}

// Turns on the flag that an option without a value names.
template <bool HostOptions::*flag>
std::string SetFlag(HostOptions& options, const std::string&) {
    // The member is a template argument rather than a captured value, so each flag gets a plain
    // function that fits the OptionSetter pointer in the table.
    options.*flag = true;
    return {};
}

// --help and --version are decided before any setter.
std::string SetNothing(HostOptions&, const std::string&) { return {}; }

// The array's length follows from its rows. Names are stored with their dashes and must begin with
// two of them, since the parser looks up no others.
constexpr std::array kOptions = {
    OptionSpec{"--device", true, SetDevice},
    OptionSpec{"--scale", true, SetScale},
    OptionSpec{"--fullscreen", false, SetFlag<&HostOptions::fullscreen>},
    OptionSpec{"--headless", false, SetFlag<&HostOptions::headless>},
    OptionSpec{"--terminal", false, SetFlag<&HostOptions::terminal>},
    OptionSpec{"--backend", true, SetBackend},
    OptionSpec{"--widget", false, SetFlag<&HostOptions::widget>},
    OptionSpec{"--above", false, SetLayer<device::WindowLayer::Above>},
    OptionSpec{"--below", false, SetLayer<device::WindowLayer::Below>},
    OptionSpec{"--opacity", true, SetOpacity},
    OptionSpec{"--click-through", false, SetFlag<&HostOptions::clickThrough>},
    OptionSpec{"--autostart", true, SetAutostart},
    OptionSpec{"--move", true, SetMove},
    OptionSpec{"--night", true, SetNight},
    OptionSpec{"--time", true, SetTime},
    OptionSpec{"--tz", true, SetTimeZone},
    OptionSpec{"--format", true, SetFormat},
    OptionSpec{"--script", true, SetScript},
    OptionSpec{"--screenshot", true, SetScreenshot},
    OptionSpec{"--busy", false, SetFlag<&HostOptions::busy>},
    OptionSpec{"--mute", false, SetFlag<&HostOptions::mute>},
    OptionSpec{"--close", false, SetFlag<&HostOptions::close>},
    OptionSpec{"--help", false, SetNothing},
    OptionSpec{"--version", false, SetNothing},
};

// Compares whole names, so a shortened "--full" finds nothing. The pointer leads into the constant
// table and stays valid for the whole run; it is null for an unknown name.
const OptionSpec* FindOption(std::string_view name) {
    for (const OptionSpec& spec : kOptions) {
        if (spec.name == name) return &spec;
    }
    return nullptr;
}

// Returns fresh options instead of the half-filled ones, so nothing stored before the refusal
// reaches the caller.
ParsedOptions Refused(std::string message) { return {OptionsAction::Refuse, {}, std::move(message)}; }

}  // namespace

// Arguments are handled strictly from left to right, and the first refusal or request for help
// ends the loop: "--scale 0 --help" is refused, while "--help --scale 0" shows the help.
ParsedOptions ParseHostOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Only the first equals sign separates, so "--script=a=b" gives the value "a=b". Where
        // there is none, the position is npos and the name below is the whole argument.
        const std::size_t equals = argument.find('=');
        // -h is the one short option: the habit of every command-line program.
        const std::string name = argument == "-h" ? "--help" : argument.substr(0, equals);
        const OptionSpec* spec = name.starts_with("--") ? FindOption(name) : nullptr;
        if (!spec) {
            // A word without a dash, or a dash alone, is reported as a stray argument; anything
            // else that starts with a dash is reported as an unknown option.
            if (!argument.starts_with("-") || argument == "-") return Refused("unexpected argument \"" + argument + "\"");
            return Refused("unknown option " + name + " (see --help)");
        }
        std::string value;
        if (!spec->takesValue) {
            // Looks at the sign and not at the value, so "--mute=" is refused as well.
            if (equals != std::string::npos) return Refused(name + " takes no value");
            if (name == "--help") return {OptionsAction::ShowHelp, {}, {}};
            if (name == "--version") return {OptionsAction::ShowVersion, {}, {}};
        } else if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like. That lets "--move -5,10" work,
            // but it also makes "--device --mute" name a folder called "--mute". The index moves
            // on so that the value is not read as an option.
            value = arguments[++i];
        } else {
            return Refused(name + " needs a value");
        }
        // The setter writes into the shared options at once, so a repeated option replaces the
        // earlier value: "--scale 2 --scale 3" leaves 3.
        std::string problem = spec->set(parsed.options, value);
        if (!problem.empty()) return Refused(std::move(problem));
    }
    if (std::string problem = CheckCombination(parsed.options); !problem.empty()) return Refused(std::move(problem));
    // Reached only when CheckCombination found nothing, so --move with --close is reported by that
    // rule even if a script is given too.
    if (parsed.options.close && (parsed.options.scriptFile || parsed.options.screenshotFile)) {
        return Refused("--close runs no script: leave out --script and --screenshot");
    }
    if (parsed.options.move && (parsed.options.scriptFile || parsed.options.screenshotFile)) {
        return Refused("--move runs no script: leave out --script and --screenshot");
    }
    // The action is not set on this path, so the default that ParsedOptions gives it is what the
    // caller sees.
    return parsed;
}

// The defaults and ranges here are plain text, tied to no constant, and have to be kept in step
// with the setters by hand.
std::string UsageText() {
    return "usage: zuboclock [options]\n"
           "Runs Zubo Clock on an emulated 240 x 320 handheld.\n"
           "\n"
           "  --device DIR        the device's storage folder (default: the user's device folder)\n"
           "  --scale N           window pixels per device pixel, 1 to 16 (default 2, more on a\n"
           "                      screen of more than 96 dpi)\n"
           "  --fullscreen        fill the host screen with the largest whole scale\n"
           "  --headless          no window: memory screen and virtual time\n"
           "  --terminal          draw the screen in the terminal\n"
           "  --backend x11|wayland\n"
           "                      the window system of the window (default: Wayland where $WAYLAND_DISPLAY\n"
           "                      is set, else X11)\n"
           "  --widget            a borderless window in the shape of the face, moved with the right button\n"
           "  --above, --below    keep the widget above other windows, or on the desktop below them\n"
           "  --opacity PERCENT   the window's opacity, 1 to 100 (default 100)\n"
           "  --click-through     clicks and the wheel reach what lies below the widget\n"
           "  --move X,Y          move the window of the clock running on the device to X,Y\n"
           "  --autostart on|off  start the clock at login with the other options given, or no more\n"
           "  --night HH:MM-HH:MM[@PERCENT]\n"
           "                      dim the backlight to PERCENT (default 25) between those local times\n"
           "  --time HH:MM:SS     the device's local time at start\n"
           "  --tz ZONE           the device's time zone, such as Europe/Berlin or IST-5:30\n"
           "  --format 565|555    the screen's pixel layout (default 565)\n"
           "  --script FILE|-     run the script in FILE, or from standard input\n"
           "  --screenshot FILE   write the first new picture to FILE (.png or .bmp) and close\n"
           "  --busy              never wait for host events when the device is idle\n"
           "  --mute              no sound\n"
           "  --close             close the clock running on the device, its skin choice saved\n"
           "  --help, -h          show this text\n"
           "  --version           show the version\n";
}

std::string VersionText() { return "zuboclock " ZUBO_VERSION "\n"; }

}  // namespace zubo::runtime
