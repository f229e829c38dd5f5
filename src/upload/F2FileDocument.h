#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"

// One item of the file screens' lists: a file of the user's store, a downloaded document or an
// upload on its way. Compose attaches such an item by its document id. Only the first three are
// required; the rest answer "none" (or NO, or 0) unless an item knows better.
class F2FileDocument {
public:
    virtual ~F2FileDocument() = default;
    virtual std::string displayName() const = 0;
    virtual std::string documentId() const = 0;
    virtual std::int64_t totalSize() const = 0;

    virtual std::optional<std::string> displayType() const { return std::nullopt; }
    virtual std::optional<std::string> descriptor() const { return std::nullopt; }
    virtual std::optional<platform::Date> timeOfArrival() const { return std::nullopt; }
    virtual std::optional<platform::Date> queueTime() const { return std::nullopt; }
    virtual bool showOfflineStatus() const { return false; }
    virtual bool complete() const { return false; }
    virtual bool failed() const { return false; }
    virtual double progress() const { return 0; }
    virtual std::uint64_t localFileSize() const { return 0; }
    // Optional: only items that answer it give a text.
    virtual bool answersSubTitle() const { return false; }
    virtual std::optional<std::string> subTitle() const { return std::nullopt; }
};
