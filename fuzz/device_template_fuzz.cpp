// Hostile offered-skins lists: the bundled template is offered to a device whose
// "My Documents\ZuboClock\skins\.offered" holds the fuzzed text. A skin already offered is never
// offered again, every other one is, the user's files stay as they are and no name offered is
// ever forgotten.
//
// Input: a byte of flags (bit 0: a new device; bits 1 to 3: the device already holds its own
// Main.bmp in the first, second, third template skin's folder), then the list's text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "fuzz/fuzz_device.h"
#include "platform/runtime/device_template.h"

namespace {

namespace fs = std::filesystem;
using zubo::fuzz::Require;

const fs::path kSkins = fs::path("My Documents") / "ZuboClock" / "skins";
constexpr const char* kTemplateSkins[] = {"Classic", "Midnight", "Sunrise"};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::string& text) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::ofstream(file, std::ios::binary) << text;
}

// The template: the program file, a skin choice and three skins, made once.
const fs::path& Template(const zubo::fuzz::FuzzDevice& device) {
    static const fs::path folder = [&device] {
        const fs::path made = device.Host("template");
        Write(made / "My Documents" / "ZuboClock" / "ZuboClock.exe", "program");
        Write(made / kSkins / "ZuboClockData", "1");
        for (const char* skin : kTemplateSkins) Write(made / kSkins / skin / "Main.bmp", skin);
        return made;
    }();
    return folder;
}

std::set<std::string> Lines(const std::string& text) {
    std::set<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.insert(line);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const zubo::fuzz::FuzzDevice device;
    if (size < 1) return 0;
    const fs::path& templateFolder = Template(device);
    const fs::path folder = device.Host("device");
    std::error_code error;
    fs::remove_all(folder, error);
    const bool newDevice = (data[0] & 1) != 0;
    const std::string list(reinterpret_cast<const char*>(data + 1), size - 1);
    Write(folder / kSkins / ".offered", list);
    for (int k = 0; k < 3; ++k) {
        if ((data[0] >> (k + 1) & 1) != 0) Write(folder / kSkins / kTemplateSkins[k] / "Main.bmp", "mine");
    }
    const std::set<std::string> offered = Lines(list);

    zubo::runtime::OfferTemplate(folder, templateFolder, newDevice);

    const std::set<std::string> after = Lines(Read(folder / kSkins / ".offered"));
    for (const std::string& name : offered) Require(after.count(name) == 1, "a name once offered stays offered");
    for (int k = 0; k < 3; ++k) {
        const std::string skin = kTemplateSkins[k];
        const std::string main = Read(folder / kSkins / skin / "Main.bmp");
        Require(after.count(skin) == 1, "every template skin is on the list afterwards");
        if ((data[0] >> (k + 1) & 1) != 0) {
            Require(main == "mine", "the user's own files are never overwritten");
        } else if (newDevice || offered.count(skin) == 0) {
            Require(main == skin, "a new device, or a skin not yet offered, gets the template's skin");
        } else {
            Require(!fs::exists(folder / kSkins / skin, error), "a skin offered before is not offered again");
        }
    }
    Require(Read(templateFolder / kSkins / "Classic" / "Main.bmp") == "Classic", "the template is only read");
    return 0;
}
