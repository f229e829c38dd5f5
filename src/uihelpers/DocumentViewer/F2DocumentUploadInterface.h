#pragma once

#include <string>

#include "src/shell/Interfaces/F2Interface.h"

// Offered by the file app: uploads a local file to the user's files (the root folder) and shows
// the progress itself.
class F2DocumentUploadInterface : public virtual F2Interface {
public:
    static constexpr const char* kInterfaceName = "F2DocumentUploadInterface";
    // Finds or makes the upload of `fileUrl` named `displayName` and starts it. With
    // `keepLocalFile` the uploaded file is not cleaned up afterwards; otherwise the upload keeps
    // its own setting.
    virtual void uploadFile(const std::string& fileUrl, const std::string& displayName, bool keepLocalFile) = 0;
};
