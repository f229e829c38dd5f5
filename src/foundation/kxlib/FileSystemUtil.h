#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace FileSystemUtil {

// The parts with `separator` between them, none before the first or after the last; an empty
// list gives an empty text.
std::string join(const std::vector<std::string>& parts, const std::string& separator);

// Writes all `size` bytes to the open file `fd`, retrying interrupted writes. 0, or the errno of
// the first failure.
int writeAll(int fd, const char* data, std::size_t size);

// Writes all `size` bytes to the open file `fd` (retrying interrupted writes), then closes it.
// 0, or the errno of the first failure of a write or of the close.
int writeAllAndClose(int fd, const char* data, std::size_t size);

}  // namespace FileSystemUtil
