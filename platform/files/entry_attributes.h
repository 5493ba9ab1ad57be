#pragma once
// The attribute value and the details a search reports for one host entry.
#include <cstdint>
#include <string>

#include "platform/api/types.h"

namespace zubo::device {

struct EntryDetails {
    DWORD attributes = 0;
    std::uint64_t size = 0;
    std::uint64_t writeTime = 0;  // 100-ns intervals since 1601
};

// The user whose write permission makes a file read-only or not, looked up once per listing.
struct EntryOwner {
    unsigned user = 0;
    unsigned group = 0;
    static EntryOwner Current();
};

// The device's view of the entry called name inside the open host folder folderFd: a plain folder
// is exactly 16, a link to a folder adds the reparse bit so no search descends through it, names
// with a leading dot are hidden, files the owner cannot write are read-only, and every file is
// archive. listedAsLink says that the folder listing itself names the entry a link, which saves a
// look at the link's own status. An entry that cannot be looked at any more reports 0.
EntryDetails DetailsOfEntry(int folderFd, const std::string& name, bool listedAsLink, const EntryOwner& owner);

}  // namespace zubo::device
