/*
 * Walks a folder tree with two functions that call each other: FindFolderOf goes through the
 * entries of one folder, and VisitEntry descends into a subfolder or compares a file's name. The
 * first match ends the loop at each level, and its string passes up unchanged to the outermost
 * caller.
 */
#include "clock/find_folder_of.h"

#include <cstring>

#include "clock/path_buffer.h"
#include "platform/api/files.h"

namespace zubo {

namespace {

char* CopyOf(const char* text) {
    const std::size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

// What one entry of the search contributes: the folder found below it, or null to go on.
char* VisitEntry(const char* folder, const char* fileName, const WIN32_FIND_DATAW& entry) {
    char name[kPathBufferSize];
    if (!NarrowName(name, sizeof name, entry.cFileName)) return nullptr;
    // Equality, not a bit test: a folder with a further attribute, such as hidden, is not entered.
    if (entry.dwFileAttributes == FILE_ATTRIBUTE_DIRECTORY) {
        char path[kPathBufferSize];
        if (!JoinPath(path, sizeof path, folder, "\\", name)) return nullptr;
        return FindFolderOf(path, fileName);
    }
    return std::strcmp(name, fileName) == 0 ? CopyOf(folder) : nullptr;
}

}  // namespace

char* FindFolderOf(const char* folder, const char* fileName) {
    char pattern[kPathBufferSize];
    wchar_t widePattern[kPathBufferSize];
    if (!JoinPath(pattern, sizeof pattern, folder, "\\*") || !WidenPath(widePattern, kPathBufferSize, pattern)) {
        return nullptr;
    }
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(widePattern, &entry);
    if (search == INVALID_HANDLE_VALUE) return nullptr;
    char* found = nullptr;
    do {
        found = VisitEntry(folder, fileName, entry);
    } while (!found && FindNextFileW(search, &entry));
    // The handle stays open while subfolders are searched, and is closed whether or not a match
    // came.
    FindClose(search);
    return found;
}

}  // namespace zubo
