#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/Date.h"

// A finished upload of the file app, as the document list records it.
class KXAResearchUploadInfo {
public:
    virtual ~KXAResearchUploadInfo() = default;
    virtual std::string displayName() const = 0;
    virtual platform::Date timeOfArrival() const = 0;
    virtual std::int64_t totalSize() const = 0;
    // The local path of the uploaded document's file.
    virtual std::string documentPath() const = 0;
};
