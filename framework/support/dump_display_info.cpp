/*
 * Writes the GX display properties to a text file, one labelled line per value. Sizes, pitches and
 * colour depth come first, then the raw format word, then the flag table is walked in order to
 * show that word bit by bit. The values go through WriteInt, which puts the number right after the
 * label.
 */
#include <memory>

#include "framework/support/data_file.h"
#include "framework/support/platform_helpers.h"
#include "platform/api/gx.h"

namespace zubo {

namespace {

struct FormatFlag {
    DWORD bit;
    const char* label;
};

// Labels are padded to one width so the equals signs line up; none may hold '%', which WriteInt
// refuses.
constexpr FormatFlag kFormatFlags[] = {
    {kfLandscape, "KfLandscape     ="},      {kfPalette, "KfPalette       ="},
    {kfDirect, "KfDirect        ="},         {kfDirectInverted, "KfDirectInverted="},
    {kfDirect555, "kfDirect555     ="},      {kfDirect565, "kfDirect565     ="},
    {kfDirect888, "kfDirect888     ="},
};

}  // namespace

// A file that cannot be created leaves the data file failed, and every write below is skipped.
void DumpDisplayInfo() {
    const auto file = std::make_unique<DataFile>("gxinfo.txt", "wt");
    const GXDisplayProperties properties = GXGetDisplayProperties();
    file->Print("Video Frame Buffer Properties:\n\n");
    file->WriteInt("cxWidth =", static_cast<std::int32_t>(properties.cxWidth));
    file->WriteInt("cyHeight=", static_cast<std::int32_t>(properties.cyHeight));
    file->WriteInt("cbxPitch=", properties.cbxPitch);
    file->WriteInt("cbyPitch=", properties.cbyPitch);
    file->WriteInt("cBPP    =", properties.cBPP);
    file->Print("\n");
    file->Print("\n");
    file->WriteInt("ffFormat=", static_cast<std::int32_t>(properties.ffFormat));
    file->Print("\n");
    // A set bit is written as 1, whatever its mask value.
    for (const FormatFlag& flag : kFormatFlags) file->WriteInt(flag.label, (properties.ffFormat & flag.bit) ? 1 : 0);
}

}  // namespace zubo
