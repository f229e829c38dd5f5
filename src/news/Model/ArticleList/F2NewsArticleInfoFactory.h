#pragma once

#include <memory>

#include "platform/foundation/Value.h"

class F2NewsStoryHeaderProtocol;

// Makes the story header of one story object of a headline-list, page or section reply.
class F2NewsArticleInfoFactory {
public:
    virtual ~F2NewsArticleInfoFactory() = default;
    virtual std::shared_ptr<F2NewsStoryHeaderProtocol> articleHeaderForNewsPageStory(const platform::Value& story) = 0;
};
