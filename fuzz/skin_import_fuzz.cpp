// Hostile SVG clock themes through `zuboclock-skin import`: a theme folder made from the fuzz bytes
// either becomes a skin that `zuboclock-skin check` passes without a warning, or is refused with
// one line and leaves nothing behind.
//
// Input: a byte whose bits say which of the optional layers are there, the background colour
// (three bytes), then the layers' SVG texts separated by NUL bytes: the face, the second, minute
// and hour hands, then each optional layer that is there, in the order of kOptionalLayers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/fuzz_device.h"
#include "fuzz/skin_import_input.h"
#include "tools/zuboclock_skin/check_skin.h"
#include "tools/zuboclock_skin/import_theme.h"

namespace {

namespace fs = std::filesystem;
using zubo::fuzz::Require;
using namespace zubo::fuzz::theme;

// What a call printed to a stream of its own.
class Captured {
public:
    Captured() : stream_(open_memstream(&text_, &size_)) {}
    ~Captured() {
        if (stream_) std::fclose(stream_);
        std::free(text_);
    }
    Captured(const Captured&) = delete;
    Captured& operator=(const Captured&) = delete;

    std::FILE* Stream() const { return stream_; }
    std::string Text() {
        std::fflush(stream_);
        return text_ ? std::string(text_, size_) : std::string();
    }

private:
    char* text_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
};

// Writes the theme's layers into folder; the needed ones always, empty when the input ran out.
void WriteTheme(const zubo::fuzz::FuzzDevice& device, const std::string& folder, std::uint8_t present,
                std::string_view texts) {
    const auto next = [&texts] {
        const std::size_t end = std::min(texts.find('\0'), texts.size());
        const std::string_view text = texts.substr(0, end);
        texts.remove_prefix(std::min(end + 1, texts.size()));
        return text;
    };
    const auto write = [&](const char* layer) {
        const std::string_view text = next();
        device.Write(folder + "/" + layer, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    };
    for (const char* layer : kNeededLayers) write(layer);
    for (std::size_t k = 0; k < kOptionalLayers.size(); ++k) {
        if ((present >> k & 1) != 0) write(kOptionalLayers[k]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const zubo::fuzz::FuzzDevice device;
    if (size < kHeaderSize) return 0;
    std::error_code error;
    fs::remove_all(device.Host("theme"), error);
    fs::remove_all(device.Host("out"), error);
    WriteTheme(device, "theme", data[0],
               std::string_view(reinterpret_cast<const char*>(data + kHeaderSize), size - kHeaderSize));
    Captured err;
    const zubo::skins::Rgb behind{data[1], data[2], data[3]};
    const int status = zubo::skins::ImportTheme(device.Host("theme"), device.Host("out"), behind, err.Stream());
    const std::string complaint = err.Text();
    std::size_t entries = 0;
    for (fs::directory_iterator it(device.Host(""), error), end; !error && it != end; it.increment(error)) ++entries;
    if (status != 0) {
        Require(status == 1, "a refused theme gives status 1");
        Require(complaint.starts_with("zuboclock-skin: ") && complaint.find('\n') == complaint.size() - 1,
                "a refused theme gets one line");
        Require(!fs::exists(device.Host("out"), error) && entries == 1, "a refused theme leaves nothing behind");
        return 0;
    }
    Require(complaint.empty() && entries == 2, "an imported theme is one skin folder and no complaint");
    const zubo::skins::SkinReport report = zubo::skins::CheckSkin(device.Host("out"));
    Require(report.errors.empty() && report.warnings.empty(), "an imported skin passes the check without warnings");
    return 0;
}
