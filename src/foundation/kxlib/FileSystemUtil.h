#pragma once

#include <string>
#include <vector>

namespace FileSystemUtil {

// The parts with `separator` between them, none before the first or after the last; an empty
// list gives an empty text.
std::string join(const std::vector<std::string>& parts, const std::string& separator);

}  // namespace FileSystemUtil
