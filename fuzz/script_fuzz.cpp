// Hostile scripts through the runner's script parser; the same bytes also as the runner's command
// line, one argument per NUL-separated piece.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_device.h"
#include "platform/runtime/host_options.h"
#include "platform/runtime/script.h"

namespace {

using zubo::fuzz::Require;

void CheckScript(std::string_view text) {
    const zubo::runtime::ParsedScript script = zubo::runtime::ParseScript(text);
    if (script.error) {
        Require(script.commands.empty(), "a refused script runs no command");
        Require(script.error->line >= 1 && !script.error->what.empty(), "a refusal names its line and reason");
        return;
    }
    int line = 1;
    for (const zubo::runtime::ScriptCommand& command : script.commands) {
        Require(command.line >= line, "commands keep the order of their lines");
        line = command.line;
    }
}

void CheckOptions(std::string_view text) {
    std::vector<std::string> arguments;
    // The <= yields a last piece even when it is empty: "a" and a NUL give "a" and "", and an
    // empty text gives one empty argument. Without a further NUL, find returns npos, which min
    // cuts to the text's size, so start lands one past it and the loop ends.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    const zubo::runtime::ParsedOptions parsed = zubo::runtime::ParseHostOptions(arguments);
    if (parsed.action == zubo::runtime::OptionsAction::Refuse) {
        Require(!parsed.message.empty(), "a refused command line says why");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view carries its length, so NUL bytes within the input reach both checks.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckScript(text);
    CheckOptions(text);
    return 0;
}
