#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"

// One filing of a search reply. A reply's document always has `docId`, `sizeInBytes` and
// `uploadDate`; the rest may be absent.
struct F2CFDocument {
    std::optional<std::string> docId;
    std::optional<std::string> companyName;
    std::optional<std::string> formType;
    std::optional<std::string> reportingEntity;
    std::optional<std::string> language;
    std::optional<double> sizeInBytes;
    std::optional<platform::Date> uploadDate;
    std::optional<platform::Date> periodDate;
    bool hasTranscript = true;
    bool hasExtraPdfTranscript = false;
    bool hasSummary = false;
    bool hasRedLine = false;
    bool hasAudio = false;

    // The filing or its redline can be fetched.
    bool canBeOpened() const { return hasTranscript || hasRedLine; }
    bool operator==(const F2CFDocument&) const = default;
    // The hash of the docId text.
    std::size_t hash() const;
};
