#pragma once
// The device's file search: the entries of a folder in name order, each with its attributes.
#include "platform/api/types.h"

namespace zubo {

constexpr int MAX_PATH = 260;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;

// 100-nanosecond intervals since 1 January 1601, split in two halves.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

// One entry that a search delivers; cFileName is the entry's name alone, NUL-terminated.
struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwOID;
    WCHAR cFileName[MAX_PATH];
};

// Starts a search for "folder\pattern" ("*", "*.bmp", "Main.bmp"; "?" matches one character) and
// fills data with the first entry; INVALID_HANDLE_VALUE when the folder is missing or nothing matches.
HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data);
// Fills data with the next entry; FALSE when there are no more entries or the handle is not a search.
BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* data);
// Ends a search; FALSE when the handle is not a live search.
BOOL FindClose(HANDLE search);

}  // namespace zubo
