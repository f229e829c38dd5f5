#pragma once

#include <optional>
#include <vector>

#include "src/company/Model/F2CFDocument.h"

namespace platform {
class Value;
}

// Reads a filings reply {"searchResponse": {"cfDocuments": [...]}}: documents in reply order;
// an element without a text "docId", a readable "uploadDate" or a numeric "sizeInBytes" is left
// out. Members of another type than expected keep their defaults.
class F2CFDocumentListResponseParser {
public:
    // The largest size read; a larger or negative size is clamped into 0…2^53.
    static constexpr double kMaxSizeInBytes = 9007199254740992.0;

    static std::vector<F2CFDocument> parseDocumentListFromDictionary(const platform::Value& reply);
    static std::optional<F2CFDocument> parseDocumentFromDictionary(const platform::Value& element);
};
