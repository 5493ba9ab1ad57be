#pragma once
// The depth-first search for the folder that holds a file.

namespace zubo {

// The first folder below folder (itself included) that holds an entry named fileName (case-sensitive),
// without a trailing backslash, as a new[] string the caller owns; null when there is none. Only
// plain folders are searched, so links and loops are never followed; an entry whose path would not
// fit the 512-byte buffer is passed over.
char* FindFolderOf(const char* folder, const char* fileName);

}  // namespace zubo
