/*
 * Checks a render request step by step before the clock is started. Bad option values and picture
 * names are refused as command line mistakes with status 2; a missing target folder, a faulty skin
 * or a failed drawing ends with status 1.
 */
#include "platform/picture/picture_files.h"
#include "platform/runtime/time_of_day_text.h"
#include "tools/zuboclock_skin/check_skin.h"
#include "tools/zuboclock_skin/parent_folder.h"
#include "tools/zuboclock_skin/render_skin.h"

namespace zubo::skins {

namespace {

// The option's value, or fallback when it was not given.
std::string OptionOr(const CommandArguments& arguments, const char* name, const char* fallback) {
    const auto given = arguments.options.find(name);
    return given == arguments.options.end() ? fallback : given->second;
}

}  // namespace

int RunRenderCommand(const CommandArguments& arguments) {
    RenderRequest request{arguments.operands[0], arguments.operands[1], std::nullopt,
                          OptionOr(arguments, "--format", "565")};
    // Left empty when not given, and RenderSkin then passes no --time to the clock.
    if (arguments.options.contains("--time")) request.time = arguments.options.at("--time");
    if (request.time && !runtime::ParseTimeOfDay(*request.time)) {
        return RefuseCommandLine("--time must be HH:MM:SS, not \"" + *request.time + "\"");
    }
    if (request.format != "565" && request.format != "555") {
        return RefuseCommandLine("--format must be 565 or 555, not \"" + request.format + "\"");
    }
    // The ending also matters later: RenderSkin gives it to the temporary picture it has the clock
    // write.
    if (!picture::ShotFormatOf(request.out)) {
        return RefuseCommandLine(request.out + ": the picture's name must end in .png or .bmp");
    }
    std::string problem;
    if (!ParentFolderExists(request.out, &problem)) {
        SayError(problem);
        return 1;
    }
    // Where the clock would show its built-in face instead, the checker says why.
    const SkinReport report = CheckSkin(request.skinFolder);
    if (!report.errors.empty()) {
        SayError(DescribeSkinError(request.skinFolder, report.errors.front()));
        return 1;
    }
    // CheckSkin has to run first: the pictures are opened by bare name in the device folder that
    // the check rooted.
    if (!RenderSkin(request, &problem)) {
        SayError(problem);
        return 1;
    }
    return 0;
}

}  // namespace zubo::skins
