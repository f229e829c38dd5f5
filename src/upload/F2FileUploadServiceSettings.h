#pragma once

#include <cstdint>
#include <memory>
#include <string>

class KXATarvoPrefManager;

// The largest file that may be uploaded, read from the synced preferences each time it is asked
// for ("default.file.upload.maxSize.ios", 25 MiB by default, 0: no limit).
class F2FileUploadServiceSettings {
public:
    static constexpr const char* kMaxSizeKey = "default.file.upload.maxSize.ios";
    static constexpr std::int64_t kDefaultMaxSize = 26214400;

    explicit F2FileUploadServiceSettings(std::weak_ptr<KXATarvoPrefManager> prefManager)
        : prefManager_(std::move(prefManager)) {}
    // The preference's text (not device-specific), else the default's.
    std::string userPrefValueForPrefKey(const std::string& key) const;
    // The value as a signed number (see maxSizeFromText).
    std::int64_t maxSize() const;
    // Leading blanks, an optional sign and the digits that follow; 0 when there are none. A
    // number beyond the 64-bit range stops at its end of the range. A negative limit is kept as
    // the server gave it; the document and the pasteboard builders take it as no limit.
    static std::int64_t maxSizeFromText(const std::string& text);

private:
    std::weak_ptr<KXATarvoPrefManager> prefManager_;
};
