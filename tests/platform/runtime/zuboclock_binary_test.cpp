/*
 * Runs the built clock program as a child process, mostly headless, and judges it from outside by
 * its exit status, its exact output and the files it leaves. The fixture gives each test a scratch
 * folder: Write puts scripts there, Headless builds the usual arguments, and Run starts whatever
 * program_ names and returns the outcome. Tests that need the program elsewhere change program_
 * before calling Run. Tree records a folder's files, and Differences and NoCutFiles compare such
 * records with the device template. Tests on a full disk need a small mounted one and are skipped
 * without it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>

#include "tests/support/program_run.h"
#include "tests/support/small_disk.h"
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

namespace {

namespace fs = std::filesystem;

using Outcome = zubo::test::ProgramRun;
using zubo::test::ReadText;

// Runs the real program headless in a folder of its own, with HOME and the XDG folders inside it.
class ZuboclockBinary : public ::testing::Test {
protected:
    // The device folder is left empty on purpose of many tests: the program fills an empty one
    // from its template, so those that need other contents must put them in before the first Run.
    void SetUp() override {
        folder_ = scratch_.Path();
        ASSERT_FALSE(folder_.empty());
        fs::create_directories(folder_ / "device");
    }

    // Overwrites a file of the same name and returns its path, so a call can stand directly in an
    // argument list. Binary mode keeps the text byte for byte.
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path file = folder_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // Names the fixture's own device folder. Tests that use the default folder or another one pass
    // "--headless" themselves.
    std::vector<std::string> Headless(std::vector<std::string> more) const {
        std::vector<std::string> arguments = {"--headless", "--device", (folder_ / "device").string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }

    // Starts the program; afterStart, when given, runs while it runs, with its process id.
    Outcome Run(const std::vector<std::string>& arguments, const std::string& input = "",
                const std::vector<std::string>& extraEnvironment = {},
                const std::function<void(pid_t)>& afterStart = nullptr) {
        const Outcome outcome = zubo::test::RunProgram(
            program_, arguments, zubo::test::Overridden(scratch_.Environment(), extraEnvironment), input, afterStart);
        // A failed start is recorded but does not stop the test, because gtest's ASSERT macros
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(outcome.started) << program_;
        return outcome;
    }

    // The exit status, or -1 after killing a program that runs for more than a minute.
    static int WaitForExit(pid_t child) { return zubo::test::WaitForExit(child, std::chrono::seconds(60)); }

    zubo::test::ScratchFolder scratch_;
    fs::path folder_;
    // Can be replaced by a test: those that run a copy set it first, and each later Run in the
    // same test then starts the copy.
    std::string program_ = ZUBO_BINARY_DIR "/zuboclock";
};

TEST_F(ZuboclockBinary, HelpListsTheOptions) {
    const Outcome outcome = Run({"--help"});
    EXPECT_EQ(outcome.status, 0);
    for (const char* option : {"--device DIR", "--scale N", "--fullscreen", "--headless", "--terminal",
                               "--widget", "--above", "--below", "--night HH:MM-HH:MM[@PERCENT]", "--time HH:MM:SS", "--tz ZONE", "--format 565|555", "--script FILE|-",
                               "--screenshot FILE", "--busy", "--mute", "--help", "--version"}) {
        EXPECT_NE(outcome.out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(outcome.err, "");
    const Outcome shortForm = Run({"-h"});
    EXPECT_EQ(shortForm.status, 0);
    EXPECT_EQ(shortForm.out, outcome.out);
    EXPECT_EQ(shortForm.err, "");
}

TEST_F(ZuboclockBinary, VersionIsOneLine) {
    const Outcome outcome = Run({"--version"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.out.starts_with("zuboclock ")) << outcome.out;
    // The first line break must be the last character, so there is exactly one line. For empty
    // output both sides would be the same huge number; the check of the first word is what fails
    // then.
    EXPECT_EQ(outcome.out.find('\n'), outcome.out.size() - 1);
}

TEST_F(ZuboclockBinary, ScriptThatWaitsAndClosesEndsWithStatus0) {
    const Outcome outcome = Run(Headless({"--script", Write("run.txt", "wait 100\nclose\n").string()}));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, "");
}

TEST_F(ZuboclockBinary, ScriptFromStandardInput) {
    // A single dash makes the program read the script from standard input, which Run supplies as
    // its second argument. The line with # is skipped as a comment.
    EXPECT_EQ(Run(Headless({"--script", "-"}), "# from a pipe\nwait 10\nclose\n").status, 0);
}

TEST_F(ZuboclockBinary, TenMinutesOfDeviceTimeRunOnVirtualTime) {
    // A minute of host time is the most the run gets: only virtual time can pass ten minutes in it.
    const Outcome outcome = Run(Headless({"--time", "12:00:00", "--script",
                                          Write("minutes.txt", "wait 600000\nclose\n").string()}));
    EXPECT_EQ(outcome.status, 0);
}

TEST_F(ZuboclockBinary, ALongScriptShowsTheSecondItsWaitsAddUpTo) {
    // Ten thousand key lines take no device time: after 1.5 s of waiting the face shows 10:08:31.
    std::string script = "time 10:08:30\n";
    // If each of these lines cost even 1 ms of device time, the 10000 of them would move the face
    // ten seconds on.
    for (int i = 0; i < 5000; ++i) script += "key 200 down\nkey 200 up\n";
    const fs::path waited = folder_ / "waited.png";
    script += "wait 1500\nshot " + waited.string() + "\nclose\n";
    ASSERT_EQ(Run(Headless({"--script", Write("long.txt", script).string()})).status, 0);
    const fs::path expected = folder_ / "expected.png";
    ASSERT_EQ(Run(Headless({"--time", "10:08:31", "--screenshot", expected.string()})).status, 0);
    const fs::path late = folder_ / "late.png";
    // The picture one second later must differ; without this check, a face that did not show
    // seconds would pass the comparison as well.
    ASSERT_EQ(Run(Headless({"--time", "10:08:32", "--screenshot", late.string()})).status, 0);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print the raw bytes of both pictures on
    // a failure.
    EXPECT_TRUE(ReadText(waited) == ReadText(expected));
    EXPECT_FALSE(ReadText(waited) == ReadText(late));
}

TEST_F(ZuboclockBinary, RefusedCommandLinesEndWithStatus2AndOneLine) {
    const struct Case {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {Headless({"--tz", "../zoneinfo/UTC"}), "zuboclock: unknown time zone '../zoneinfo/UTC'\n"},
        {Headless({"--scale", "zero"}), "zuboclock: --scale must be a whole number from 1 to 16, not \"zero\"\n"},
        {Headless({"--script", Write("bad.txt", "wait 10\n# fine\njump 3\nclose\n").string()}),
         "zuboclock: script line 3: unknown command \"jump\"\n"},
        {Headless({"--script", (folder_ / "missing.txt").string()}),
         "zuboclock: cannot read the script " + (folder_ / "missing.txt").string() + ": No such file or directory\n"},
        {Headless({"--script", folder_.string()}),
         "zuboclock: cannot read the script " + folder_.string() + ": Is a directory\n"},
        {{"--headless", "--device", (folder_ / "nowhere").string()},
         "zuboclock: cannot use the device folder " + (folder_ / "nowhere").string() + ": No such file or directory\n"},
        {{"--headless", "--device", Write("file.txt", "").string()},
         "zuboclock: cannot use the device folder " + (folder_ / "file.txt").string() + ": Not a directory\n"},
        {{"--help=x"}, "zuboclock: --help takes no value\n"},
        {{"--version=1"}, "zuboclock: --version takes no value\n"},
        {Headless({"--terminal"}), "zuboclock: --headless and --terminal exclude each other\n"},
        {Headless({"--night", "22:00-22:00"}), "zuboclock: --night 22:00-22:00 is an empty range: its start and end are the same time\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.err;
        EXPECT_EQ(outcome.err, c.err);
    }
}

TEST_F(ZuboclockBinary, ScreenshotWritesThePictureAndCloses) {
    const fs::path png = folder_ / "face.png";
    const fs::path bmp = folder_ / "face.bmp";
    EXPECT_EQ(Run(Headless({"--screenshot", png.string()})).status, 0);
    EXPECT_EQ(Run(Headless({"--format", "555", "--screenshot", bmp.string()})).status, 0);
    const std::string pngBytes = ReadText(png);
    // Stops the test on a missing or tiny file; substr(1, 3) on an empty string would throw.
    ASSERT_GT(pngBytes.size(), 24u);
    // The first byte of the PNG signature is not a letter; the three letters follow it.
    EXPECT_EQ(pngBytes.substr(1, 3), "PNG");
    // 230454 bytes in all: 14 for the BMP file header, 40 for the info header and 230400 for the
    // picture.
    EXPECT_EQ(fs::file_size(bmp), 54u + 720u * 320u);
}

TEST_F(ZuboclockBinary, AShotThatCannotBeWrittenEndsWithStatus1AndSaysWhy) {
    // A plain file, used below as if it were a folder, so that opening a path through it fails
    // with "Not a directory".
    Write("file.txt", "");
    fs::create_directories(folder_ / "folder.bmp");
    const struct Case {
        fs::path file;
        const char* why;
    } cases[] = {
        {folder_ / "missing" / "face.png", "No such file or directory"},
        {folder_ / "file.txt" / "face.bmp", "Not a directory"},
        {folder_ / "folder.bmp", "Is a directory"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Run(Headless({"--script", Write("shot.txt", "shot " + c.file.string() + "\nclose\n").string()}));
        EXPECT_EQ(outcome.status, 1) << c.file;
        EXPECT_EQ(outcome.err, "zuboclock: cannot write " + c.file.string() + ": " + c.why + "\n");
    }
    // The failed shot must not leave a temporary file inside the folder that stood in its way.
    EXPECT_TRUE(fs::is_empty(folder_ / "folder.bmp"));
}

// The files below root, by path relative to it, with their contents; links as "-> target".
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    // The iterator does not go into linked folders by default, so files outside root are not
    // recorded. A root that does not exist makes it throw.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string relative = it->path().lexically_relative(root).string();
        // Links are tested first because is_regular_file follows them: a link to a file would
        // otherwise be recorded with that file's contents and look like a plain copy. Folders are
        // not recorded, so an empty one goes unnoticed in comparisons.
        if (it->is_symlink()) {
            files[relative] = "-> " + fs::read_symlink(it->path()).string();
        } else if (it->is_regular_file()) {
            files[relative] = ReadText(it->path());
        }
    }
    return files;
}

// The names whose contents differ between two trees, or that only one of them holds; empty when none.
std::string Differences(const std::map<std::string, std::string>& actual, const std::map<std::string, std::string>& expected) {
    // Builds a short list of names, so a failure does not print whole pictures. With a=1, b=2
    // against a=1, b=3, c=4 the result is "differs b" and "missing c", a line each.
    std::string names;
    for (const auto& [name, content] : actual) {
        const auto found = expected.find(name);
        if (found == expected.end()) names += "extra " + name + "\n";
        else if (found->second != content) names += "differs " + name + "\n";
    }
    // The first loop sees only names in actual; this one finds those that exist in expected alone.
    for (const auto& [name, content] : expected) {
        if (!actual.count(name)) names += "missing " + name + "\n";
    }
    return names;
}

// The template's files as a new device holds them once its set-up has finished.
std::map<std::string, std::string> FinishedDevice(const fs::path& templateFolder) {
    std::map<std::string, std::string> files = Tree(templateFolder);
    // The set-up writes this list itself, so the template's files alone would not match a finished
    // device.
    files["My Documents/ZuboClock/skins/.offered"] = "Classic\nMidnight\nSunrise\nZenith\n";
    return files;
}

// Whether every file of the device is whole: the template's own, or a hidden one being written.
::testing::AssertionResult NoCutFiles(const fs::path& device, const fs::path& templateFolder) {
    const std::map<std::string, std::string> shipped = Tree(templateFolder);
    for (const auto& [name, content] : Tree(device)) {
        // Hidden names are passed over, since a stopped write may leave its temporary file under
        // one. Files not copied yet are no failure here either; completeness is checked with
        // Differences.
        if (fs::path(name).filename().string()[0] == '.') continue;
        const auto found = shipped.find(name);
        // A visible file unknown to the template is reported in the same way as one with other
        // contents.
        if (found == shipped.end() || found->second != content) return ::testing::AssertionFailure() << name << " is cut";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(ZuboclockBinary, ASetUpKilledHalfWayIsCompletedAtTheNextStart) {
    // An installed copy whose template holds a pipe: the set-up waits at it, half copied, to be killed.
    const fs::path prefix = folder_ / "prefix";
    // The template sits at ../share from the program's bin folder, where the installed program
    // looks for it.
    const fs::path templ = prefix / "share/zuboclock/device-template";
    fs::create_directories(prefix / "bin");
    fs::create_directories(templ.parent_path());
    std::error_code linked;
    // A hard link spares copying the program but fails across file systems; the copy is the way
    // out then.
    fs::create_hard_link(program_, prefix / "bin/zuboclock", linked);
    if (linked) fs::copy_file(program_, prefix / "bin/zuboclock");
    program_ = (prefix / "bin/zuboclock").string();
    fs::copy(ZUBO_BINARY_DIR "/device-template", templ, fs::copy_options::recursive);
    const fs::path pipe = templ / "My Documents/ZuboClock/skins/Classic/Main.bmp";
    // The picture is read before the pipe takes its place: half of it is sent through the pipe,
    // and the whole is put back for the second start.
    const std::string picture = ReadText(pipe);
    fs::remove(pipe);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);

    const fs::path device = folder_ / "home/data/zuboclock/device";
    const Outcome killed = Run({"--headless"}, "", {}, [&](pid_t child) {
        int writer = -1;
        for (int i = 0; i < 2000 && writer < 0; ++i) {
            // Opening a pipe for writing without blocking fails until someone has it open for
            // reading, so success shows that the set-up has reached this file. The loop gives it
            // about 20 s.
            writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_GE(writer, 0) << "the set-up never read the template's pipe";
        // Back to blocking mode, so that the write below waits for the reader when the pipe is
        // full instead of stopping short.
        fcntl(writer, F_SETFL, 0);
        EXPECT_EQ(write(writer, picture.data(), picture.size() / 2), static_cast<ssize_t>(picture.size() / 2));
        // Gives the program time to store the half it was sent. The kill must come before the
        // writer is closed: the end of the pipe would look like the end of the file, and half a
        // picture would pass for a whole one.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(child, SIGKILL);
        close(writer);
    });
    // -1 stands for an end by signal, so the program did not finish before the kill.
    EXPECT_EQ(killed.status, -1);
    // With a pipe still in the template the next start would wait at it again.
    fs::remove(pipe);
    std::ofstream(pipe, std::ios::binary) << picture;
    EXPECT_TRUE(NoCutFiles(device, templ));
    // The half picture must not have its final name, or the next start could take it for finished.
    EXPECT_FALSE(fs::exists(device / "My Documents/ZuboClock/skins/Classic/Main.bmp"));

    const Outcome completed = Run({"--headless", "--script", Write("close.txt", "close\n").string()});
    EXPECT_EQ(completed.status, 0);
    EXPECT_EQ(completed.err, "");
    std::map<std::string, std::string> files = Tree(device);
    // The killed run may leave its temporary file behind; it is taken out of the comparison
    // whether or not there is one.
    std::erase_if(files, [](const auto& file) { return file.first.find("/.Main.bmp.new-") != std::string::npos; });
    EXPECT_EQ(Differences(files, FinishedDevice(templ)), "");
}

TEST_F(ZuboclockBinary, AFullDiskDuringTheSetUpLeavesNoCutFileAndALaterStartCompletesTheDevice) {
    const zubo::test::SmallDisk disk("256k");
    if (!disk.Mounted()) GTEST_SKIP() << "a small tmpfs needs root: the full disk is not tried";
    // The default device folder lies below home/data, so this link puts the whole device on the
    // small disk without a --device option.
    fs::create_symlink(disk.Folder(), folder_ / "home/data");
    const fs::path device = folder_ / "home/data/zuboclock/device";
    const fs::path script = Write("close.txt", "close\n");
    const Outcome full = Run({"--headless", "--script", script.string()});
    // The skin choice cannot be saved either, and the user hears of it.
    EXPECT_EQ(full.status, 1) << full.err;
    // Only the start and the end of the messages are fixed: how many template files fail in
    // between depends on how much fits on the disk.
    EXPECT_TRUE(full.err.starts_with("zuboclock: cannot write " + device.string())) << full.err;
    EXPECT_TRUE(full.err.ends_with("zuboclock: cannot save My Documents\\ZuboClock\\skins\\ZuboClockData on the device: "
                                   "No space left on device\n")) << full.err;
    EXPECT_NE(full.err.find(": No space left on device\n"), std::string::npos) << full.err;
    EXPECT_TRUE(NoCutFiles(device, ZUBO_BINARY_DIR "/device-template"));

    // The same disk grows, so the half-made device is still on it and the second start has to
    // complete it, not make it anew.
    ASSERT_TRUE(disk.Resize("4m"));
    const Outcome completed = Run({"--headless", "--script", script.string()});
    EXPECT_EQ(completed.status, 0);
    EXPECT_EQ(completed.err, "");
    EXPECT_EQ(Differences(Tree(device), FinishedDevice(ZUBO_BINARY_DIR "/device-template")), "");
}

TEST_F(ZuboclockBinary, OnAFullDiskTheSkinChoiceAndOldShotsStayWhole) {
    const zubo::test::SmallDisk disk("2m");
    if (!disk.Mounted()) GTEST_SKIP() << "a small tmpfs needs root: the full disk is not tried";
    const fs::path device = disk.Folder() / "device";
    fs::copy(ZUBO_BINARY_DIR "/device-template", device, fs::copy_options::recursive);
    std::ofstream(device / "My Documents/ZuboClock/skins/ZuboClockData") << "2";
    for (const char* shot : {"old.png", "old.bmp"}) std::ofstream(disk.Folder() / shot) << "old picture";
    // Recorded before the disk is filled, so the filler is not part of what is expected at the
    // end.
    const std::map<std::string, std::string> before = Tree(disk.Folder());
    disk.Fill();
    const fs::path png = disk.Folder() / "old.png";
    const fs::path bmp = disk.Folder() / "old.bmp";
    const Outcome outcome = Run({"--headless", "--device", device.string(), "--script",
                                 Write("run.txt", "wait 10\npress up\nwait 100\nshot " + png.string() + "\nshot " + bmp.string() + "\nclose\n").string()});
    EXPECT_EQ(outcome.status, 1);
    // The order follows the run: each shot fails at its script line, the skin choice last, when
    // the clock closes.
    EXPECT_EQ(outcome.err, "zuboclock: cannot write " + png.string() + ": No space left on device\n"
                           "zuboclock: cannot write " + bmp.string() + ": No space left on device\n"
                           "zuboclock: cannot save My Documents\\ZuboClock\\skins\\ZuboClockData on the device: "
                           "No space left on device\n");
    // The filler has to go before the comparison, where it would count as extra. A temporary file
    // left by a failed write would be reported too.
    disk.Empty();
    EXPECT_EQ(Differences(Tree(disk.Folder()), before), "");
}

TEST_F(ZuboclockBinary, AnEmptyDeviceFolderIsMadeFromTheBundledTemplate) {
    const Outcome outcome = Run(Headless({"--script", Write("up.txt", "wait 10\npress up\nwait 100\nclose\n").string()}));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    std::map<std::string, std::string> expected = FinishedDevice(ZUBO_BINARY_DIR "/device-template");
    // Pressing up once stores "1"; everything else must equal the finished template, so a leftover
    // temporary file fails the test as well.
    expected["My Documents/ZuboClock/skins/ZuboClockData"] = "1";
    EXPECT_EQ(Differences(Tree(folder_ / "device"), expected), "");
}

TEST_F(ZuboclockBinary, AFolderWithoutTheProgramFileRunsWithSkinsOffAndSaysWhy) {
    const fs::path device = folder_ / "device";
    // The files stay from round to round, and none of them makes a usable device: a ZuboClock.exe
    // in a hidden folder does not count, nor does a skin picture without the program.
    for (const char* file : {"notes.txt", "My Documents/.hidden/ZuboClock.exe", "My Documents/ZuboClock/skins/Classic/Main.bmp"}) {
        fs::create_directories((device / file).parent_path());
        std::ofstream(device / file) << "x";
        // Taken after the round's file is written; the run must then leave the tree as it is, so a
        // folder that is not empty is not filled from the template.
        const std::map<std::string, std::string> before = Tree(device);
        const Outcome outcome = Run(Headless({"--script", Write("up.txt", "wait 10\npress up\nwait 100\nclose\n").string()}));
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "zuboclock: skins are off: no ZuboClock.exe below \"My Documents\" in " + device.string() + "\n");
        EXPECT_EQ(Differences(Tree(device), before), "");
    }
}

TEST_F(ZuboclockBinary, TheSkinChoiceIsWrittenThroughLinksInsideTheDeviceOnly) {
    const fs::path device = folder_ / "device";
    fs::copy(ZUBO_BINARY_DIR "/device-template", device, fs::copy_options::recursive);
    const fs::path choice = device / "My Documents/ZuboClock/skins/ZuboClockData";
    const fs::path up = Write("up.txt", "wait 10\npress up\nwait 100\nclose\n");
    const struct Case {
        fs::path target;
        std::string linkText;
        // Every target starts with "1". A choice saved through a link inside the device becomes
        // "2" after one press; outside the device it has to stay "1".
        const char* after;
    } cases[] = {
        {folder_ / "outside choice", (folder_ / "outside choice").string(), "1"},
        {device / "My Documents/choice", "../../choice", "2"},
        {device / "My Documents/choice", (device / "My Documents/choice").string(), "2"},
    };
    // A link out of the device is never read: skins are off, and the clock says why.
    const std::string out = "zuboclock: skins are off: My Documents\\ZuboClock\\skins\\ZuboClockData leads out of the device\n";
    for (const Case& c : cases) {
        // Removes the link itself and not its target, so the next round can make a new one under
        // the same name.
        fs::remove(choice);
        std::ofstream(c.target) << "1";
        // A relative link is resolved from the folder that holds it: from skins, "../../choice"
        // leads up past ZuboClock to My Documents/choice.
        fs::create_symlink(c.linkText, choice);
        const Outcome outcome = Run(Headless({"--script", up.string()}));
        EXPECT_EQ(outcome.status, 0) << c.linkText;
        EXPECT_EQ(outcome.err, c.target.string().starts_with(device.string()) ? "" : out) << c.linkText;
        EXPECT_EQ(ReadText(c.target), c.after) << c.linkText;
        // Saving must write to the target and keep the link; a new file renamed over the link
        // would replace it.
        EXPECT_EQ(fs::read_symlink(choice), c.linkText);
    }
    // A dangling link out of the device makes no file there.
    fs::remove(choice);
    // Here the target does not exist, so a plain open for writing would create it through the
    // link.
    fs::create_symlink(folder_ / "nowhere", choice);
    const Outcome dangling = Run(Headless({"--script", up.string()}));
    EXPECT_EQ(dangling.status, 0);
    EXPECT_EQ(dangling.err, out);
    EXPECT_FALSE(fs::exists(folder_ / "nowhere"));
}

TEST_F(ZuboclockBinary, StopSignalsCloseTheWindowTheRegularWay) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const Outcome outcome = Run(Headless({}), "", {}, [signal](pid_t child) {
            // Lets the program get its window and handlers up before the signal comes. Without a
            // handler each of these signals would end the process, and the status would be -1
            // instead of 0.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            kill(child, signal);
        });
        EXPECT_EQ(outcome.status, 0) << signal;
        EXPECT_EQ(outcome.err, "") << signal;
    }
}

TEST_F(ZuboclockBinary, WithoutADisplayTheWindowIsRefused) {
    // Both a display that does not answer and no display at all, where SDL would fall back to a
    // window that nobody sees.
    // And as after su - or over ssh, without a runtime folder either: no library says a word of its own.
    const std::vector<std::vector<std::string>> environments = {
        {"DISPLAY=:65000", "SDL_VIDEODRIVER=x11", "WAYLAND_DISPLAY="},
        {"XDG_RUNTIME_DIR=" + folder_.string()},
        {"XDG_RUNTIME_DIR=", "WAYLAND_DISPLAY="},
        {"XDG_RUNTIME_DIR=relative", "WAYLAND_DISPLAY=wayland-0"},
    };
    // Taken by value, since each round adds a setting of its own to the list.
    for (std::vector<std::string> environment : environments) {
        // In a build with leak checking, leaks inside the host's libraries would otherwise be
        // reported on standard error and break the exact comparison below. The last setting keeps
        // the list of matched suppressions quiet too.
        environment.push_back("LSAN_OPTIONS=suppressions=" ZUBO_SOURCE_DIR
                              "/tests/platform/runtime/host_library_leaks.supp:print_suppressions=0");
        // Neither --headless nor --terminal is given, so the program has to try for a real window.
        const Outcome outcome = Run({"--device", (folder_ / "device").string()}, "", environment);
        EXPECT_EQ(outcome.status, 1) << environment.front();
        EXPECT_EQ(outcome.err,
                  "zuboclock: cannot open a window (no display?) - use --terminal in a terminal, or --headless\n")
            << environment.front();
    }
}

// The program is found beside the template of its build tree, not by a path of the build tree
// written into it: a copy elsewhere holds no such path and sets no device up from there.
TEST_F(ZuboclockBinary, TheProgramHoldsNoPathOfItsBuildTreeAndACopyElsewhereUsesNone) {
    const std::string bytes = ReadText(program_);
    // An empty text contains no path at all, so an unreadable program would pass the searches
    // below.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find(ZUBO_BINARY_DIR), std::string::npos) << "the program names its build folder";
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizers name each instrumented source by its full path for their reports, a name the
    // compiler does not map; the program itself still reads nothing from there.
    EXPECT_EQ(bytes.find(ZUBO_SOURCE_DIR "/"), std::string::npos) << "the program names its source folder";
#endif

    // The copy falls back to the installed template when there is one and would then set up the
    // device, which the checks below rule out.
    if (fs::exists(ZUBO_INSTALLED_TEMPLATE)) GTEST_SKIP() << "a template is installed at " << ZUBO_INSTALLED_TEMPLATE << ": a copy would use it";
    fs::create_directories(folder_ / "elsewhere/bin");
    fs::copy_file(program_, folder_ / "elsewhere/bin/zuboclock");
    // From this folder no template can be found beside the program, so the empty device stays
    // empty and the clock runs with skins off.
    program_ = (folder_ / "elsewhere/bin/zuboclock").string();
    const Outcome outcome = Run(Headless({"--script", Write("close.txt", "close\n").string()}));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "zuboclock: skins are off: no ZuboClock.exe below \"My Documents\" in " + (folder_ / "device").string() + "\n");
    EXPECT_FALSE(fs::exists(folder_ / "device/My Documents"));
}

}  // namespace
