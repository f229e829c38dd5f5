/*
 * Reads one listed file straight from its raw object, looking up each key when asked, so a
 * replaced object takes effect at once. Fields that are missing or of the wrong type turn into
 * empty text, zero or no value. The permitted changes depend on the parent folder's type and id,
 * not on the file's own fields.
 */
#include "src/files/F2FileFileAdapter.h"

#include <algorithm>
#include <cmath>

#include "src/files/F2FileConstants.h"

namespace {

// Sizes and times from the service are clamped: never negative, never absurd.
constexpr std::int64_t kMaxSize = 1'000'000'000'000'000;
// About 3,170 years to either side of zero.
constexpr double kMaxSeconds = 1e11;

std::string text(const platform::Value& dict, const char* key) {
    const auto* value = dict[key].string();
    return value ? *value : std::string();
}

// Unlike text(), keeps a missing field apart from an empty one.
std::optional<std::string> optionalText(const platform::Value& dict, const char* key) {
    const auto* value = dict[key].string();
    if (!value) return std::nullopt;
    return *value;
}

}  // namespace

F2FileFileAdapter::F2FileFileAdapter(platform::Value dict, std::string parentFolderId, std::string parentFolderType)
    : dict_(std::move(dict)), parentFolderId_(std::move(parentFolderId)), parentFolderType_(std::move(parentFolderType)) {}

std::string F2FileFileAdapter::displayName() const { return text(dict_, "name"); }
std::string F2FileFileAdapter::documentId() const { return text(dict_, "docId"); }
std::string F2FileFileAdapter::fileId() const { return text(dict_, "fileId"); }
std::optional<std::string> F2FileFileAdapter::displayType() const { return optionalText(dict_, "mimeTypeName"); }

// Has a value even when both fields are missing: "12" and "a.pdf" give "12_a.pdf", and two missing
// fields give "_".
std::optional<std::string> F2FileFileAdapter::descriptor() const {
    return text(dict_, "fileId") + "_" + text(dict_, "name");
}

std::int64_t F2FileFileAdapter::totalSize() const {
    const auto& size = dict_["size"];
    if (!size.isNumber()) return 0;
    const double value = size.doubleValue();
    if (!std::isfinite(value) || value <= 0) return 0;
    // The limit is compared as a double first, so a huge number never reaches the integer
    // conversion: 2e15 becomes 1e15.
    return value >= static_cast<double>(kMaxSize) ? kMaxSize : size.intValue();
}

std::uint64_t F2FileFileAdapter::localFileSize() const { return static_cast<std::uint64_t>(totalSize()); }

std::optional<platform::Date> F2FileFileAdapter::timeOfArrival() const {
    const auto& modified = dict_["modified"];
    double seconds = modified.isNumber() ? modified.doubleValue() : 0;
    // Has to come before the clamp, which would let NaN through because every comparison with it
    // is false. An infinite time becomes 0 too, not the limit.
    if (!std::isfinite(seconds)) seconds = 0;
    return platform::Date{std::clamp(seconds, -kMaxSeconds, kMaxSeconds)};
}

bool F2FileFileAdapter::supportsRename() const { return parentFolderType_ == F2FileUserType; }
bool F2FileFileAdapter::supportsCompose() const { return parentFolderType_ == F2FileUserType; }
bool F2FileFileAdapter::supportsDelete() const {
    // Files directly in the undeletable folder can still be renamed, but not deleted.
    return parentFolderType_ == F2FileUserType && parentFolderId_ != kF2FileUndeletableFolderId;
}
