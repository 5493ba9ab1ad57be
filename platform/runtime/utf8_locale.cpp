#include "platform/runtime/utf8_locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace zubo::runtime {

namespace {

bool CharactersAreUtf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

}  // namespace

bool UseUtf8Locale() {
    if (!std::setlocale(LC_ALL, "") || !CharactersAreUtf8()) std::setlocale(LC_ALL, "C.UTF-8");
    // Numbers written to and read from the device's files must look the same on every host.
    std::setlocale(LC_NUMERIC, "C");
    return CharactersAreUtf8();
}

}  // namespace zubo::runtime
