#pragma once

#include <map>
#include <string>

namespace KestrolanLP::ResumableUpload {

// HTTP headers of a request, name to value.
using Headers = std::map<std::string, std::string>;

}  // namespace KestrolanLP::ResumableUpload
