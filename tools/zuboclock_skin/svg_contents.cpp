/*
 * Streams an SVG's bytes through libxml2's pull reader, node by node, and stops at the first thing
 * that embeds a picture or document. EmbeddedElement judges element names, while HoldsDataAddress
 * judges attribute values, style text and processing instructions. The vector-only answer needs
 * the reader to reach the end without an error, but a find made before a later error still counts.
 */
#include "tools/zuboclock_skin/svg_contents.h"

#include <libxml/xmlreader.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

#include "tools/zuboclock_skin/no_external_entities.h"

namespace zubo::skins {

namespace {

struct ReaderDeleter {
    void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};

std::optional<std::string> EmbeddedElement(std::string_view localName);
bool HoldsDataAddress(const xmlChar* text);

}  // namespace

SvgScan ScanSvgContents(const std::string& bytes) {
    // Declared before the reader, so it is destroyed after it and covers the whole parse.
    const NoExternalEntities guard;
    const std::unique_ptr<xmlTextReader, ReaderDeleter> reader(xmlReaderForMemory(
        bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, NoExternalEntities::kOptions));
    if (!reader) return {};
    bool inStyle = false;
    int step = 0;
    while ((step = xmlTextReaderRead(reader.get())) == 1) {
        const int type = xmlTextReaderNodeType(reader.get());
        // The local name leaves out any prefix, so svg:image is caught as image.
        const auto* name = reinterpret_cast<const char*>(xmlTextReaderConstLocalName(reader.get()));
        const std::string_view localName = name != nullptr ? name : "";
        if (type == XML_READER_TYPE_ELEMENT) {
            if (const std::optional<std::string> embedded = EmbeddedElement(localName)) {
                return {SvgContents::Embedded, *embedded};
            }
            // An empty style element gets no end node of its own, so setting the flag for it would
            // leave later text counted as style.
            inStyle = localName == "style" && !xmlTextReaderIsEmptyElement(reader.get());
            while (xmlTextReaderMoveToNextAttribute(reader.get()) == 1) {
                if (HoldsDataAddress(xmlTextReaderConstValue(reader.get()))) {
                    return {SvgContents::Embedded, "a data: address"};
                }
            }
        } else if (type == XML_READER_TYPE_END_ELEMENT) {
            inStyle = false;
        } else if ((inStyle && (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA)) ||
                   type == XML_READER_TYPE_PROCESSING_INSTRUCTION) {
            // A style sheet's url(data:...) names another document as surely as an attribute does.
            if (HoldsDataAddress(xmlTextReaderConstValue(reader.get()))) return {SvgContents::Embedded, "a data: address"};
        }
    }
    // The loop ends with 0 at the end of the document and -1 on a parse error, which yields the
    // default, Unreadable.
    if (step != 0) return {};
    return {SvgContents::VectorOnly, ""};
}

namespace {

std::optional<std::string> EmbeddedElement(std::string_view localName) {
    if (localName == "image" || localName == "feImage") return "an <" + std::string(localName) + "> element";
    if (localName == "include") return std::string("an XInclude <include> element");
    return std::nullopt;
}

// A "data:" that begins a word: an address's scheme, not the end of a word such as "metadata:".
bool HoldsDataAddress(const xmlChar* text) {
    if (text == nullptr) return false;
    std::string lowered(reinterpret_cast<const char*>(text));
    // Schemes ignore case, so DATA: must match too. Taking unsigned char keeps bytes above 127
    // valid for tolower.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    // Each match is tested by the character before it: "url(data:" has a bracket there and counts,
    // "metadata:" has a letter and the search goes on. A match at the very start counts as
    // following a space.
    for (std::size_t at = lowered.find("data:"); at != std::string::npos; at = lowered.find("data:", at + 1)) {
        const unsigned char before = at == 0 ? ' ' : static_cast<unsigned char>(lowered[at - 1]);
        if (!std::isalnum(before) && before != '-' && before != '_' && before != '.') return true;
    }
    return false;
}

}  // namespace

}  // namespace zubo::skins
