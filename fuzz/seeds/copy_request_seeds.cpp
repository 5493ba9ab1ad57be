// The request lines of the single-copy mechanism, as a second copy sends them.
#include <string>

#include "fuzz/seeds/seeds.h"
#include "platform/files/copy_request.h"

namespace zubo::fuzz {

void WriteCopyRequestSeeds(const std::filesystem::path& folder) {
    for (const device::CopyRequest& request :
         {device::CopyRequest{device::CopyRequestKind::Raise}, device::CopyRequest{device::CopyRequestKind::Close},
          device::CopyRequest{device::CopyRequestKind::Move, -1920, 40}}) {
        const std::string line = device::RequestLine(request);
        WriteSeed(folder, std::string(line.substr(0, line.size() - 1)), Bytes(line.begin(), line.end()));
    }
}

}  // namespace zubo::fuzz
