/*
 * Wraps an SVG document in a new outer svg element by editing its libxml2 tree and writing the
 * tree back to text. The parsed document owns both the old root and the new one, so freeing it
 * releases everything on each return. Text that does not parse, or a tree that cannot be written,
 * gives an empty result.
 */
#include "tools/zuboclock_skin/svg_frame.h"

#include <libxml/tree.h>

#include <cstdio>
#include <memory>

#include "tools/zuboclock_skin/no_external_entities.h"

namespace zubo::skins {

namespace {

struct DocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

// Seventeen significant digits are enough for a double to read back exactly.
std::string Number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

const xmlChar* Text(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

}  // namespace

std::optional<std::string> InFrame(const std::string& bytes, double width, double height, const LayerFrame& frame) {
    const NoExternalEntities guard;
    const std::unique_ptr<xmlDoc, DocumentDeleter> document(
        xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, NoExternalEntities::kOptions));
    xmlNode* original = document ? xmlDocGetRootElement(document.get()) : nullptr;
    if (original == nullptr) return std::nullopt;
    xmlNode* outer = xmlNewDocNode(document.get(), nullptr, Text("svg"), nullptr);
    xmlSetNs(outer, xmlNewNs(outer, Text("http://www.w3.org/2000/svg"), nullptr));
    xmlNewProp(outer, Text("width"), Text(Number(frame.width)));
    xmlNewProp(outer, Text("height"), Text(Number(frame.height)));
    // The view box has the same size as the viewport, so the scale stays 1 and only the origin
    // moves: with a frame at (-10, -5), the layer's (0, 0) lands 10 right and 5 down.
    xmlNewProp(outer, Text("viewBox"), Text(Number(frame.x) + " " + Number(frame.y) + " " + Number(frame.width) + " " +
                                             Number(frame.height)));
    // This unlinks the old root without freeing it, so it has to be added under the new one next.
    xmlDocSetRootElement(document.get(), outer);
    xmlAddChild(outer, original);
    // Nested, the original keeps the size it had as the whole document, sits at the origin, and
    // shows what lies outside it, as a whole document drawn by librsvg does.
    xmlSetProp(original, Text("width"), Text(Number(width)));
    xmlSetProp(original, Text("height"), Text(Number(height)));
    xmlSetProp(original, Text("overflow"), Text("visible"));
    // On a root element x and y have no effect, but on a nested one they would shift the layer.
    xmlUnsetProp(original, Text("x"));
    xmlUnsetProp(original, Text("y"));
    xmlChar* written = nullptr;
    int size = 0;
    xmlDocDumpMemory(document.get(), &written, &size);
    if (written == nullptr) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(written), static_cast<std::size_t>(size));
    xmlFree(written);
    return text;
}

}  // namespace zubo::skins
