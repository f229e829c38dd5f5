#pragma once

#include <filesystem>
#include <functional>

#include "platform/foundation/Value.h"

namespace platform {

// Small files that the operating system keeps for the device in the home's System folder
// (identifiers, the push token): made once, then read back on every later start.
class SystemFolderFile {
public:
    // The contents of `path` when `isValid` accepts them; otherwise `make()` is written there
    // (mode 0600, never half-written) and returned. When two processes race on one home, both
    // get the contents of whichever wrote first. Throws std::runtime_error when the folder
    // cannot be written.
    static Data readOrCreate(const std::filesystem::path& path, const std::function<Data()>& make,
                             const std::function<bool(const Data&)>& isValid);
};

}  // namespace platform
