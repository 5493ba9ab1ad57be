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

// The device's view of the entry hostPath named name: a plain folder is exactly 16, a link to a
// folder adds the reparse bit so no search descends through it, names with a leading dot are
// hidden, files the user cannot write are read-only, and every file is archive.
EntryDetails DetailsOfEntry(const std::string& hostPath, const std::string& name);

}  // namespace zubo::device
