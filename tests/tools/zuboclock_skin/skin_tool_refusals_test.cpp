// What the skin tool refuses, run as a user would run it: FIFOs and folders where its files belong,
// pictures whose headers claim more than the file or a skin can hold, cut files, SVG layers that
// embed pictures, missing folders to write into, and a tool without its clock. None of them may
// hang it: each run is given ten seconds.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/small_disk.h"
#include "tests/tools/zuboclock_skin/theme_test_files.h"

namespace zubo {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedSkins = fs::path(ZUBO_BINARY_DIR) / "device-template" / "My Documents" / "ZuboClock" / "skins";
// The theme comes from the source tree, while the skins above come from the build's device
// template.
const fs::path kZenithTheme = fs::path(ZUBO_SOURCE_DIR) / "themes" / "zenith";

// The 54 header bytes of a 24-bit BMP file of that size, rows bottom-up from byte 54.
std::string BmpHeader(int width, int height) {
    // Fields that are not set below stay zero, the file size among them.
    std::string header(54, '\0');
    // Writes the value lowest byte first, as BMP files store it: a width of 16384 becomes the
    // bytes 0, 64, 0, 0.
    const auto put = [&](int at, std::uint32_t value, int size) {
        for (int k = 0; k < size; ++k) header[at + k] = static_cast<char>(value >> (8 * k));
    };
    // 19778 is 77 * 256 + 66, which puts the letters B and M at the start.
    put(0, 19778, 2);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    return header;
}

class SkinToolRefusals : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(scratch_.Path().empty()); }

    // Runs the tool as the scratch folder's user, temporary folder included, for at most ten seconds.
    test::ProgramRun Tool(const std::vector<std::string>& arguments, const std::string& program = ZUBO_BINARY_DIR "/zuboclock-skin",
                          const fs::path& temporary = {}) const {
        // The folder has a fixed name, so runs must follow one another; it is removed at the end
        // of each.
        const fs::path files = scratch_.Path() / "run";
        fs::create_directories(files);
        // Creates the empty input file, which has to exist before the program is started on it.
        std::ofstream(files / "in").flush();
        // A caller passes its own temporary folder to limit the room the tool has; otherwise it
        // lies in the scratch folder, where render can put its private files.
        const fs::path tmp = temporary.empty() ? scratch_.Path() / "tmp" : temporary;
        fs::create_directories(tmp);
        std::vector<std::string> environment = scratch_.Environment();
        environment.push_back("TMPDIR=" + tmp.string());
        test::ProgramRun run;
        const pid_t child = test::StartProgram(program, arguments, test::WithSanitizerSettings(environment),
                                               {files / "in", files / "out", files / "err", {}});
        // Without a child there is nothing to wait for, and the status keeps its initial value.
        run.started = child > 0;
        if (run.started) run.status = test::WaitForExit(child, std::chrono::seconds(10));
        // Both files are read after the wait, when the output is complete, and before their folder
        // is removed.
        run.out = test::ReadText(files / "out");
        run.err = test::ReadText(files / "err");
        fs::remove_all(files);
        return run;
    }

    // A copy of a shipped skin, in a folder of that name.
    fs::path SkinCopy(const std::string& name, const char* shipped = "Classic") const {
        const fs::path skin = scratch_.Path() / name;
        fs::create_directories(skin);
        // Copying fails if the target exists, so a name can be used once in a test.
        for (const char* file : {"Main.bmp", "Sprites.bmp"}) fs::copy_file(kShippedSkins / shipped / file, skin / file);
        return skin;
    }

    fs::path ThemeCopy(const std::string& name) const {
        const fs::path theme = scratch_.Path() / name;
        // Without the recursive option this makes the new folder and copies the files directly in
        // it, but no subfolders.
        fs::copy(kZenithTheme, theme);
        return theme;
    }

    // Compares the whole of standard error, so the line must be complete and the only one. Cases
    // that know just the start of a message compare the prefix themselves.
    static void Expect(const test::ProgramRun& run, int status, const std::string& line) {
        EXPECT_EQ(run.status, status) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "zuboclock-skin: " + line + "\n");
    }

    test::ScratchFolder scratch_;
};

// A picture in place of each skin file, and the one line check and render give for it.
TEST_F(SkinToolRefusals, SpecialFilesHugeHeadersAndCutFilesAreRefusedAtOnce) {
    const std::string main = std::string(kShippedSkins / "Classic" / "Main.bmp");
    const std::string whole = test::ReadText(main);
    // The byte counts expected below rest on this size: 54 + 230400 = 230454, so the file that is
    // one byte short holds 230453. A row of 720 bytes is a multiple of four and needs no padding.
    ASSERT_EQ(whole.size(), 54u + 240 * 320 * 3);
    // Opening a FIFO that nobody writes to would block, and /dev/zero never ends, so the tool has
    // to see what kind of file it has before reading. The files with huge headers hold just 54
    // bytes, yet the expected complaint is about the picture's size, so that is judged before the
    // length.
    const struct Case {
        const char* name;
        const char* file;
        // Puts the faulty file at a path that is free by then; whole is the content of a good
        // Main.bmp, for the cases that cut it.
        void (*make)(const fs::path& file, const std::string& whole);
        std::string problem;
    } cases[] = {
        {"FIFO main", "Main.bmp", [](const fs::path& f, const std::string&) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
         "not a regular file"},
        {"FIFO sheet", "Sprites.bmp", [](const fs::path& f, const std::string&) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
         "not a regular file"},
        {"folder", "Main.bmp", [](const fs::path& f, const std::string&) { fs::create_directory(f); }, "not a regular file"},
        {"device", "Sprites.bmp", [](const fs::path& f, const std::string&) { fs::create_symlink("/dev/zero", f); },
         "not a regular file"},
        {"huge header", "Main.bmp",
         [](const fs::path& f, const std::string&) { std::ofstream(f, std::ios::binary) << BmpHeader(16384, 4096); },
         "the picture is 16384 x 4096 pixels; the clock reads none wider or taller than 4096 pixels or of more than "
         "2097152 pixels"},
        {"huge sheet", "Sprites.bmp",
         [](const fs::path& f, const std::string&) { std::ofstream(f, std::ios::binary) << BmpHeader(8192, 8192); },
         "the picture is 8192 x 8192 pixels; the clock reads none wider or taller than 4096 pixels or of more than "
         "2097152 pixels"},
        {"headers alone", "Main.bmp",
         [](const fs::path& f, const std::string& w) { std::ofstream(f, std::ios::binary) << w.substr(0, 54); },
         "the file is cut short: its 240 x 320 pixels need 230400 bytes from byte 54 on, and it holds 54 bytes in all"},
        {"one byte short", "Main.bmp",
         [](const fs::path& f, const std::string& w) { std::ofstream(f, std::ios::binary) << w.substr(0, w.size() - 1); },
         "the file is cut short: its 240 x 320 pixels need 230400 bytes from byte 54 on, and it holds 230453 bytes in all"},
        {"cut sheet", "Sprites.bmp",
         [](const fs::path& f, const std::string&) {
             // The content passed in is that of Main.bmp, so this case reads the sheet itself and
             // keeps its first half.
             const std::string sheet = test::ReadText(kShippedSkins / "Classic" / "Sprites.bmp");
             std::ofstream(f, std::ios::binary) << sheet.substr(0, sheet.size() / 2);
         },
         "the file is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path skin = SkinCopy(c.name);
        // The good copy has to go first: a FIFO, a folder or a link cannot be made under a name in
        // use.
        fs::remove(skin / c.file);
        c.make(skin / c.file, whole);
        const std::string start = "zuboclock-skin: " + (skin / c.file).string() + ": " + c.problem;
        const fs::path picture = scratch_.Path() / "picture.png";
        // Both commands must give the same reason, since render refuses what check calls an error.
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"check", skin.string()}, {"render", skin.string(), picture.string()}}) {
            SCOPED_TRACE(arguments.front());
            const test::ProgramRun run = Tool(arguments);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, "");
            // Only the start is compared, as the cut sheet's message goes on with numbers the
            // table leaves out.
            EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_FALSE(fs::exists(picture));
        }
    }
}

// A layer that embeds a picture or another document, however its markup hides it, is refused before
// librsvg draws anything, and so is one of no size or an enormous one, or a FIFO; nothing is written.
TEST_F(SkinToolRefusals, ThemeLayersThatEmbedPicturesOrAreNoFilesAreRefused) {
    // The tag is left open so that a case can add its own width and height; sized closes it with
    // 100 x 100.
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" ";
    const std::string sized = svg + "width=\"100\" height=\"100\">";
    const std::string png = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAATiAAAE4gCAIAAAB";
    const std::string embedded = "; the import draws only shapes, never embedded pictures or documents";
    // The cases hide the same few things in different ways. The prefix in s:image does not count,
    // an entity holds an element that appears when it is expanded, &#100; is the letter d and so
    // spells data:, and DATA: is found whatever its case. A plain search of the file's text for
    // one spelling would miss some of them.
    const struct Case {
        const char* name;
        // The layer of the theme that the case replaces; the others stay as shipped, so the
        // message must name this file.
        const char* file;
        std::string text;  // empty: a FIFO
        std::string problem;
    } cases[] = {
        {"image", "clock-face.svg", sized + "<image width=\"100\" height=\"100\" href=\"" + png + "\"/></svg>",
         "the SVG holds an <image> element" + embedded},
        {"prefixed image", "clock-glass.svg",
         "<s:svg xmlns:s=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><s:image width=\"1\" height=\"1\"/></s:svg>",
         "the SVG holds an <image> element" + embedded},
        {"filter image", "clock-hour-hand.svg",
         sized + "<filter id=\"f\"><feImage href=\"" + png + "\"/></filter><rect width=\"9\" height=\"9\" filter=\"url(#f)\"/></svg>",
         "the SVG holds an <feImage> element" + embedded},
        {"entity image", "clock-marks.svg",
         "<!DOCTYPE svg [<!ENTITY e \"<image width='9' height='9'/>\">]>" + sized + "&e;</svg>",
         "the SVG holds an <image> element" + embedded},
        {"used document", "clock-frame.svg",
         sized + "<use xlink:href=\"&#100;ata:image/svg+xml;base64,PHN2Zy8+#a\"/></svg>", "the SVG holds a data: address" + embedded},
        {"styled document", "clock-face.svg",
         sized + "<style>rect { fill: url(DATA:image/svg+xml,x#g) }</style><rect width=\"9\" height=\"9\"/></svg>",
         "the SVG holds a data: address" + embedded},
        {"inclusion", "clock-face.svg",
         sized + "<xi:include xmlns:xi=\"http://www.w3.org/2001/XInclude\" href=\"clock-face.svg\"/></svg>",
         "the SVG holds an XInclude <include> element" + embedded},
        {"enormous", "clock-face.svg", svg + "width=\"100000\" height=\"100\"/>",
         "the SVG is 100000 x 100 pixels; a layer's width and height must each lie between 1 and 16384"},
        {"tiny", "clock-face.svg", svg + "width=\"0.5\" height=\"0.5\"/>",
         "the SVG is 0.5 x 0.5 pixels; a layer's width and height must each lie between 1 and 16384"},
        {"FIFO face", "clock-face.svg", "", "not a regular file"},
        {"FIFO hand", "clock-second-hand.svg", "", "not a regular file"},
        {"FIFO shadow", "clock-drop-shadow.svg", "", "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path theme = ThemeCopy(c.name);
        // Clears the name for mkfifo; removing a file that is not there is no error.
        fs::remove(theme / c.file);
        if (c.text.empty()) {
            ASSERT_EQ(mkfifo((theme / c.file).c_str(), 0600), 0);
        } else {
            std::ofstream(theme / c.file) << c.text;
        }
        // The same output path serves all cases, which works because no refused import may create
        // it.
        const fs::path out = scratch_.Path() / "skin";
        Expect(Tool({"import", theme.string(), out.string()}), 1, (theme / c.file).string() + ": " + c.problem);
        EXPECT_FALSE(fs::exists(out));
    }
}

// The words a shape is made of may hold "data:" inside them without embedding anything.
TEST_F(SkinToolRefusals, WordsEndingInDataAreNoAddress) {
    const fs::path theme = ThemeCopy("metadata");
    // Replaces one layer of a good theme. Here data: ends the longer word metadata: in an
    // attribute and stands in plain text in the description, and neither refers to anything.
    std::ofstream(theme / "clock-marks.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
                                                "id=\"metadata:marks\"><desc>data: none</desc></svg>";
    const fs::path out = scratch_.Path() / "skin";
    const test::ProgramRun run = Tool({"import", theme.string(), out.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    // Success has to mean a written skin, not just the absence of a complaint.
    EXPECT_TRUE(fs::exists(out / "Main.bmp"));
}

// Neither import nor render makes the folder it is to write into: a mistyped path is refused.
TEST_F(SkinToolRefusals, MissingFoldersToWriteIntoAreRefusedByBoth) {
    const fs::path missing = scratch_.Path() / "no such folder";
    const fs::path skin = missing / "skin";
    const fs::path picture = missing / "picture.png";
    // The theme is good, as is the skin below, so the missing folder is the one thing to refuse.
    Expect(Tool({"import", kZenithTheme.string(), skin.string()}), 1,
           skin.string() + ": the folder it goes in, " + missing.string() + ", does not exist");
    Expect(Tool({"render", (kShippedSkins / "Classic").string(), picture.string()}), 1,
           picture.string() + ": the folder it goes in, " + missing.string() + ", does not exist");
    // The parent must not have been made on the way to the refusal.
    EXPECT_FALSE(fs::exists(missing));
}

// A tool installed without its clock says which program it looked for and why it could not run it.
TEST_F(SkinToolRefusals, RenderWithoutTheClockBesideItSaysWhy) {
    const fs::path alone = scratch_.Path() / "bin";
    fs::create_directories(alone);
    // The tool looks for the clock beside itself, so a copy alone in a folder finds none. The copy
    // keeps its permissions and can be run.
    fs::copy_file(ZUBO_BINARY_DIR "/zuboclock-skin", alone / "zuboclock-skin");
    const fs::path picture = scratch_.Path() / "picture.png";
    const std::string why = " (render runs the zuboclock program installed beside zuboclock-skin)";
    Expect(Tool({"render", (kShippedSkins / "Classic").string(), picture.string()}, (alone / "zuboclock-skin").string()), 1,
           "cannot start the clock " + (alone / "zuboclock").string() + ": No such file or directory" + why);
    // Now the clock's file exists but cannot be run, so the reason must change from a missing file
    // to a denied permission.
    std::ofstream(alone / "zuboclock") << "not a program";
    // Replaces the permissions outright, leaving no execute bit for anyone.
    fs::permissions(alone / "zuboclock", fs::perms::owner_read | fs::perms::owner_write);
    // Root may run what it may read; only a file no one may run is refused by everyone.
    Expect(Tool({"render", (kShippedSkins / "Classic").string(), picture.string()}, (alone / "zuboclock-skin").string()), 1,
           "cannot start the clock " + (alone / "zuboclock").string() + ": Permission denied" + why);
    EXPECT_FALSE(fs::exists(picture));
}

// A Main.bmp that ends in a gigabyte of nothing is a good skin; render reads it where it lies, so a
// temporary folder of a few megabytes is enough.
TEST_F(SkinToolRefusals, RenderReadsASparseSkinWhereItLies) {
    const test::SmallDisk disk("8M");
    if (!disk.Mounted()) GTEST_SKIP() << "a small tmpfs needs root: the sparse skin is not rendered";
    // Two copies of one skin that will differ only in the length of Main.bmp, so their pictures
    // must be equal.
    const fs::path plain = SkinCopy("plain", "Sunrise");
    const fs::path sparse = SkinCopy("sparse", "Sunrise");
    // Growing the file adds zero bytes after the pixels; 1 << 30 is 1073741824 bytes, far more
    // than the 8 MB disk can take.
    fs::resize_file(sparse / "Main.bmp", std::uintmax_t{1} << 30);
    // The word struct is needed because a function is also called stat.
    struct stat status {};
    ASSERT_EQ(stat((sparse / "Main.bmp").c_str(), &status), 0);
    // Blocks are counted in units of 512 bytes, so fewer than 8192 of them may be in use. On a
    // disk that really stored the zeros, the test stops here.
    ASSERT_LT(status.st_blocks * 512, 4 << 20) << "the scratch folder's disk does not keep files sparse";
    const fs::path expected = scratch_.Path() / "plain.bmp";
    const fs::path rendered = scratch_.Path() / "sparse.bmp";
    // The reference picture is made with the usual temporary folder, and at the same time of day,
    // or the hands would differ.
    ASSERT_EQ(Tool({"render", plain.string(), expected.string(), "--time", "07:15:30"}).status, 0);
    const test::ProgramRun check = Tool({"check", sparse.string()});
    EXPECT_EQ(check.status, 0) << check.err;
    // This run has the small disk as its temporary folder, so copying the skin there would fail
    // for lack of room.
    const test::ProgramRun run = Tool({"render", sparse.string(), rendered.string(), "--time", "07:15:30"}, ZUBO_BINARY_DIR "/zuboclock-skin",
                                      disk.Folder());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(test::ReadText(rendered), test::ReadText(expected));
    // Whatever render put in the temporary folder must be gone when it ends.
    EXPECT_TRUE(fs::is_empty(disk.Folder()));
}

// Each command takes --help and -h, whatever else is given, and "--" ends the options.
TEST_F(SkinToolRefusals, CommandHelpAndTheEndOfOptions) {
    // An absolute path that ends in --help but starts with a slash; it is never created.
    const fs::path odd = scratch_.Path() / "--help";
    // After "--" the words are operands: import takes -h as its theme folder and finds no such
    // folder, while render counts --format as one operand and misses the second. Before "--", help
    // wins over an unknown option or operands that do not exist.
    const struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;  // the start of standard output
        std::string err;  // all of standard error
    } cases[] = {
        {{"check", "--help"}, 0, "usage: zuboclock-skin check DIR\n      say what is wrong", ""},
        {{"check", "-h", "--frobnicate"}, 0, "usage: zuboclock-skin check DIR\n", ""},
        {{"import", "a", "b", "--help"}, 0, "usage: zuboclock-skin import THEME_DIR OUT_DIR [--background COLOUR]\n", ""},
        {{"render", "-h"}, 0, "usage: zuboclock-skin render SKIN_DIR OUT [--time HH:MM:SS] [--format 565|555]\n", ""},
        {{"check", "--", "--help"}, 1, "", "zuboclock-skin: --help: not a folder\n"},
        {{"check", "--", odd.string()}, 1, "", "zuboclock-skin: " + odd.string() + ": not a folder\n"},
        {{"import", "--", "-h", "--time"}, 1, "", "zuboclock-skin: -h: not a folder\n"},
        {{"render", "--", "--format"}, 2, "", "zuboclock-skin: render needs a skin folder and a picture file (see zuboclock-skin --help)\n"},
        {{"render", "--format", "555", "--", (kShippedSkins / "Classic").string(), "--x.gif"}, 2, "",
         "zuboclock-skin: --x.gif: the picture's name must end in .png or .bmp (see zuboclock-skin --help)\n"},
    };
    for (const Case& c : cases) {
        // Every case has at least two words, which the index 1 relies on.
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments[1]);
        const test::ProgramRun run = Tool(c.arguments);
        EXPECT_EQ(run.status, c.status);
        // Help texts are compared by their start, while standard error below must match in full.
        EXPECT_EQ(run.out.rfind(c.out, 0), 0u) << run.out;
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
}  // namespace zubo
