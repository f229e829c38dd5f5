#pragma once

#include <cstdint>
#include <string>

// A document attached to a story: type 0 a document, 4 a company filing (its id prefixed "CF_").
struct F2NewsStoryAttachment {
    std::int32_t type = 0;
    std::string attachmentId;
    std::string extension;
    std::string attachmentDescription;
    std::string tagId;

    bool hasValidDocId() const { return !attachmentId.empty(); }
};
