/*
 * Copies a BMP's headers and pixel rows into a new host file, each range at the offset it has in
 * the source. The layout read from the headers decides whether anything is copied and where the
 * rows lie; CopyRange then moves one range at a time in bounded chunks, so the memory used does
 * not grow with the picture.
 */
#include "tools/zuboclock_skin/copy_read_bytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "framework/gdi/bmp_layout.h"
#include "platform/files/unique_fd.h"

namespace zubo::skins {

namespace {

// A BMP's file header of 14 bytes and its info header of 40.
constexpr long kHeadersSize = 54;
constexpr int kSeekFromStart = 0;

bool CopyRange(FILE* from, int to, long at, long long count, std::string* problem);

}  // namespace

bool CopyReadBytes(const char* devicePath, const std::filesystem::path& to, std::string* problem) {
    FILE* from = fopen(devicePath, "rb");
    if (from == nullptr) {
        *problem = std::string(devicePath) + ": missing or unreadable";
        return false;
    }
    const BmpLayout layout = ReadBmpLayout(from);
    // O_EXCL refuses a file that is already there. The new file is not removed when the copy
    // fails, so clearing it away is left to the caller, as render does with its temporary folder.
    device::UniqueFd out(open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    bool copied = layout.verdict == BmpVerdict::Readable && out;
    if (!copied) {
        *problem = std::string(devicePath) + (out ? ": not a picture the clock reads" : ": cannot copy it: " + std::string(std::strerror(errno)));
    } else {
        const long long end = layout.rowsAt + layout.rowBytes;
        // Setting the length last gives the file its full size even when the final bytes were
        // missing: rows at 1078 with 76800 bytes make it 77878 long.
        copied = CopyRange(from, out.get(), 0, kHeadersSize, problem) &&
                 CopyRange(from, out.get(), layout.rowsAt, layout.rowBytes, problem) && ftruncate(out.get(), end) == 0;
        // CopyRange names only a failed seek. A failed write or ftruncate leaves problem empty,
        // and errno tells the reason, so problem must be empty on entry.
        if (!copied && problem->empty()) *problem = to.string() + ": " + std::strerror(errno);
    }
    fclose(from);
    return copied;
}

namespace {

// The count bytes at `at` of the device file, written at the same place in the host file.
bool CopyRange(FILE* from, int to, long at, long long count, std::string* problem) {
    if (fseek(from, at, kSeekFromStart) != 0) {
        *problem = "cannot read the picture";
        return false;
    }
    std::vector<char> chunk(65536);
    while (count > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<long long>(count, static_cast<long long>(chunk.size())));
        const std::size_t got = fread(chunk.data(), 1, want, from);
        if (got == 0) return true;  // the last row's fill bytes may be missing
        for (std::size_t done = 0; done < got;) {
            // A write may take fewer bytes than asked, so the rest goes out at a place moved on by
            // what is done.
            const ssize_t wrote = pwrite(to, chunk.data() + done, got - done, at + static_cast<long>(done));
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) return false;
            done += static_cast<std::size_t>(wrote);
        }
        at += static_cast<long>(got);
        count -= static_cast<long long>(got);
    }
    return true;
}

}  // namespace

}  // namespace zubo::skins
