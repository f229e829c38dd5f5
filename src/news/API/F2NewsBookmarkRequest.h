#pragma once

#include <cstdint>
#include <memory>

#include "src/news/API/F2NewsHeadlinesRequestBase.h"

// "BookmarkRequest" of ten bookmarked headlines from an offset, keyed by its body.
class F2NewsBookmarkRequest : public F2NewsHeadlinesRequestBase {
public:
    explicit F2NewsBookmarkRequest(std::uint32_t offset);
    std::string className() const override { return "F2NewsBookmarkRequest"; }
};
