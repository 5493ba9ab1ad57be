// The request lines of the single-copy mechanism, as a second copy sends them.
#include <string_view>

#include "fuzz/seeds/seeds.h"
#include "platform/files/copy_request.h"

namespace zubo::fuzz {

void WriteCopyRequestSeeds(const std::filesystem::path& folder) {
    for (const device::CopyRequest request : {device::CopyRequest::Raise, device::CopyRequest::Close}) {
        const std::string_view line = device::RequestLine(request);
        WriteSeed(folder, std::string(line.substr(0, line.size() - 1)), Bytes(line.begin(), line.end()));
    }
}

}  // namespace zubo::fuzz
