#pragma once

namespace KestrolanLP::security::cryptwrapper::X509 {

// Brackets the use of the library. Made once at start and kept for the life of the process.
class GlobalResourceManager {
public:
    virtual ~GlobalResourceManager() = default;
};

}  // namespace KestrolanLP::security::cryptwrapper::X509
