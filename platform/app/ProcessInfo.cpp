/*
 * Computes resident memory from the second number in /proc/self/statm, which counts pages.
 */
#include "platform/app/ProcessInfo.h"

#include <unistd.h>

#include <fstream>

namespace platform {

std::optional<std::uint64_t> residentMemoryBytes() {
    // statm: total and resident size in pages.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t totalPages = 0;
    std::uint64_t residentPages = 0;
    // A file that cannot be opened fails here too, since extraction from a failed stream fails.
    if (!(statm >> totalPages >> residentPages)) return std::nullopt;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) return std::nullopt;
    // With 4,096-byte pages, 2,560 resident pages give 10,485,760 bytes.
    return residentPages * static_cast<std::uint64_t>(pageSize);
}

}  // namespace platform
