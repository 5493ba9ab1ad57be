/*
 * Collects the skin folders under the application folder into skinList and sorts them, so that the
 * same set of folders gives a stored index the same skin in each run. A name that does not convert
 * or a path that cannot be allocated costs only that one skin.
 */
#include <cstdlib>
#include <cstring>
#include <new>

#include "clock/clock_app.h"
#include "clock/path_buffer.h"
#include "platform/api/files.h"

namespace zubo {

namespace {

int ComparePaths(const void* first, const void* second) {
    // qsort passes pointers to the elements, hence the extra dereference; byte order puts "Zeta"
    // before "alpha".
    return std::strcmp(*static_cast<char* const*>(first), *static_cast<char* const*>(second));
}

// A new[] string holding folder + "\skins\" + name, exactly as long as it needs to be; null when
// it cannot be had.
char* SkinPath(const char* folder, const char* name) {
    const std::size_t size = std::strlen(folder) + std::strlen("\\skins\\") + std::strlen(name) + 1;
    char* path = new (std::nothrow) char[size];
    if (!path) return nullptr;
    JoinPath(path, size, folder, "\\skins\\", name);
    return path;
}

}  // namespace

void ClockApp::ListSkins() {
    char pattern[kPathBufferSize];
    wchar_t widePattern[kPathBufferSize];
    if (!JoinPath(pattern, sizeof pattern, applicationFolder, "\\skins\\*") ||
        !WidenPath(widePattern, kPathBufferSize, pattern)) {
        return;
    }
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(widePattern, &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        char name[kPathBufferSize];
        if (entry.dwFileAttributes != FILE_ATTRIBUTE_DIRECTORY || !NarrowName(name, sizeof name, entry.cFileName)) {
            // Jumps to the loop condition, so the next entry is still fetched.
            continue;
        }
        char* path = SkinPath(applicationFolder, name);
        // A path the list did not take is still owned here.
        if (path && !skinList.Append(path)) delete[] path;
    } while (FindNextFileW(search, &entry));
    if (skinList.count > 1) {
        std::qsort(skinList.elements, static_cast<std::size_t>(skinList.count), sizeof(char*), ComparePaths);
    }
    FindClose(search);
}

}  // namespace zubo
