#pragma once
// libxml2 loads external entities through one loader for the whole process; while one of the
// tool's documents is read, the loader is one that loads nothing, so a planted FIFO or a huge file
// behind an entity is never opened.
#include <libxml/parser.h>
#include <libxml/xmlIO.h>

namespace zubo::skins {

class NoExternalEntities {
public:
    NoExternalEntities() : previous_(xmlGetExternalEntityLoader()) { xmlSetExternalEntityLoader(LoadNothing); }
    ~NoExternalEntities() { xmlSetExternalEntityLoader(previous_); }
    NoExternalEntities(const NoExternalEntities&) = delete;
    NoExternalEntities& operator=(const NoExternalEntities&) = delete;

    // Entities expanded as librsvg expands them, nothing fetched, and no message of libxml2's own.
    static constexpr int kOptions = XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

private:
    static xmlParserInputPtr LoadNothing(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }
    xmlExternalEntityLoader previous_;
};

}  // namespace zubo::skins
