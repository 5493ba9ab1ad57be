#pragma once
// What an SVG layer may hold before librsvg draws it: vector shapes only. librsvg decodes an
// embedded picture at its full size whatever size it is drawn at (a picture of 20000 x 20000
// pixels costs gigabytes), and a data: address can bring in a whole other document.
#include <optional>
#include <string>

namespace zubo::skins {

enum class SvgContents {
    VectorOnly,
    Embedded,    // an <image> or <feImage>, an XInclude, or a data: address
    Unreadable,  // not XML the reader can take (a broken or a compressed file)
};

struct SvgScan {
    SvgContents contents = SvgContents::Unreadable;
    std::string what;  // for Embedded: what was found, "an <image> element"
};

// Reads the SVG text as librsvg would (entities expanded, nothing outside it loaded) and looks for
// anything that would make librsvg decode a picture or read another document.
SvgScan ScanSvgContents(const std::string& bytes);

}  // namespace zubo::skins
