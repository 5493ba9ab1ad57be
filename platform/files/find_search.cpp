#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/api/files.h"
#include "platform/core/handle_table.h"
#include "platform/files/beneath.h"
#include "platform/files/device_folder.h"
#include "platform/files/device_names.h"
#include "platform/files/entry_attributes.h"
#include "platform/files/folder_listing.h"
#include "platform/files/wildcard_match.h"
#include "platform/system/device_file_contents.h"

namespace zubo {

namespace {

struct FoundEntry {
    std::size_t nameStart = 0;  // in Search::names, NUL-terminated there
    std::size_t nameLength = 0;
    device::EntryDetails details;
};

// The entries of one search, taken when it starts, handed out one by one; their wide names sit
// end to end in one string, so a listing of thousands of entries costs a few allocations.
struct Search {
    std::wstring names;
    std::vector<FoundEntry> entries;
    std::size_t next = 0;
};

struct HostEntry {
    std::string name;
    bool link;  // as the folder entry's own type says; file systems that give none say no
};

device::HandleTable<Search>& Searches() {
    static device::HandleTable<Search> searches(0x4649);
    return searches;
}

// The host names of the open folder that can be device names, in byte order.
std::vector<HostEntry> ReadSortedNames(DIR* folder) {
    std::vector<HostEntry> names;
    while (const dirent* entry = readdir(folder)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == ".." || name.find('\\') != std::string_view::npos) continue;
        names.push_back({std::string(name), entry->d_type == DT_LNK});
    }
    std::sort(names.begin(), names.end(), [](const HostEntry& a, const HostEntry& b) { return a.name < b.name; });
    return names;
}

// Appends the name widened with the locale; plain ASCII, the same in every locale, is copied.
bool AppendWide(std::wstring& names, const std::string& name) {
    if (std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        names.append(name.begin(), name.end());
        return true;
    }
    const std::optional<std::wstring> wide = device::WidenName(name);
    if (wide) names += *wide;
    return wide.has_value();
}

// The matching entries of the folder, in byte order of their names; names that do not fit
// cFileName are left out rather than cut short into another name.
void ListMatches(const std::string& hostFolder, const std::wstring& pattern, Search& search) {
    const device::UniqueFd beneath = device::OpenFolderBeneath(device::DeviceRoot(), hostFolder);
    const device::FolderListing folder = beneath ? device::ListFolder(beneath.get()) : nullptr;
    if (!folder) return;
    const int fd = dirfd(folder.get());
    const device::EntryOwner owner = device::EntryOwner::Current();
    for (const HostEntry& host : ReadSortedNames(folder.get())) {
        const std::size_t start = search.names.size();
        if (!AppendWide(search.names, host.name)) continue;
        const std::size_t length = search.names.size() - start;
        const std::wstring_view wide(search.names.data() + start, length);
        if (length >= static_cast<std::size_t>(MAX_PATH) || !device::MatchesWildcard(pattern, wide)) {
            search.names.resize(start);
            continue;
        }
        search.names.push_back(L'\0');
        search.entries.push_back({start, length, device::DetailsOfEntry(fd, host.name, host.link, owner)});
    }
}

void Fill(const std::wstring& names, const FoundEntry& entry, WIN32_FIND_DATAW* data) {
    *data = WIN32_FIND_DATAW{};
    data->dwFileAttributes = entry.details.attributes;
    data->ftLastWriteTime = {static_cast<DWORD>(entry.details.writeTime), static_cast<DWORD>(entry.details.writeTime >> 32)};
    data->ftCreationTime = data->ftLastWriteTime;
    data->ftLastAccessTime = data->ftLastWriteTime;
    data->nFileSizeHigh = static_cast<DWORD>(entry.details.size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(entry.details.size);
    std::wmemcpy(data->cFileName, names.data() + entry.nameStart, entry.nameLength + 1);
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
    ListMatches(*hostFolder, *namePattern, *search);
    if (search->entries.empty()) return INVALID_HANDLE_VALUE;
    Fill(search->names, search->entries[0], data);
    search->next = 1;
    const std::uintptr_t handle = Searches().Add(std::move(search));
    return handle != 0 ? reinterpret_cast<HANDLE>(handle) : INVALID_HANDLE_VALUE;
}

BOOL FindNextFileW(HANDLE handle, WIN32_FIND_DATAW* data) {
    Search* search = Searches().Find(handle);
    if (!search || !data || search->next >= search->entries.size()) return FALSE;
    Fill(search->names, search->entries[search->next++], data);
    return TRUE;
}

BOOL FindClose(HANDLE handle) { return Searches().Remove(handle) ? TRUE : FALSE; }

}  // namespace zubo
