#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/api/files.h"
#include "platform/core/handle_table.h"
#include "platform/files/device_folder.h"
#include "platform/files/device_names.h"
#include "platform/files/entry_attributes.h"
#include "platform/files/wildcard_match.h"
#include "platform/system/device_file_contents.h"

namespace zubo {

namespace {

struct FoundEntry {
    std::wstring name;
    device::EntryDetails details;
};

// The entries of one search, taken when it starts, handed out one by one.
struct Search {
    std::vector<FoundEntry> entries;
    std::size_t next = 0;
};

device::HandleTable<Search>& Searches() {
    static device::HandleTable<Search> searches(0x4649);
    return searches;
}

// The matching entries of the folder, in byte order of their names; names that do not fit
// cFileName are left out rather than cut short into another name.
std::vector<FoundEntry> ListMatches(const std::string& hostFolder, const std::wstring& pattern) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(hostFolder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (device::IsDeviceName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    std::vector<FoundEntry> entries;
    for (const std::string& name : names) {
        std::wstring wide = *device::WidenName(name);
        if (wide.size() >= static_cast<std::size_t>(MAX_PATH) || !device::MatchesWildcard(pattern, wide)) continue;
        entries.push_back({std::move(wide), device::DetailsOfEntry(hostFolder + "/" + name, name)});
    }
    return entries;
}

void Fill(const FoundEntry& entry, WIN32_FIND_DATAW* data) {
    *data = WIN32_FIND_DATAW{};
    data->dwFileAttributes = entry.details.attributes;
    data->ftLastWriteTime = {static_cast<DWORD>(entry.details.writeTime), static_cast<DWORD>(entry.details.writeTime >> 32)};
    data->ftCreationTime = data->ftLastWriteTime;
    data->ftLastAccessTime = data->ftLastWriteTime;
    data->nFileSizeHigh = static_cast<DWORD>(entry.details.size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(entry.details.size);
    std::wmemcpy(data->cFileName, entry.name.c_str(), entry.name.size() + 1);
}

}  // namespace

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data) {
    if (!pattern || !data) return INVALID_HANDLE_VALUE;
    const std::optional<std::string> narrow = device::NarrowDevicePath(pattern);
    if (!narrow) return INVALID_HANDLE_VALUE;
    const std::size_t cut = narrow->find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string() : narrow->substr(0, cut);
    const std::optional<std::wstring> namePattern = device::WidenName(narrow->substr(cut + 1));
    const std::optional<std::string> hostFolder = device::ResolveDevicePath(folder);
    if (!namePattern || namePattern->empty() || !hostFolder) return INVALID_HANDLE_VALUE;
    auto search = std::make_unique<Search>();
    search->entries = ListMatches(*hostFolder, *namePattern);
    if (search->entries.empty()) return INVALID_HANDLE_VALUE;
    Fill(search->entries[0], data);
    search->next = 1;
    const std::uintptr_t handle = Searches().Add(std::move(search));
    return handle != 0 ? reinterpret_cast<HANDLE>(handle) : INVALID_HANDLE_VALUE;
}

BOOL FindNextFileW(HANDLE handle, WIN32_FIND_DATAW* data) {
    Search* search = Searches().Find(handle);
    if (!search || !data || search->next >= search->entries.size()) return FALSE;
    Fill(search->entries[search->next++], data);
    return TRUE;
}

BOOL FindClose(HANDLE handle) { return Searches().Remove(handle) ? TRUE : FALSE; }

}  // namespace zubo
