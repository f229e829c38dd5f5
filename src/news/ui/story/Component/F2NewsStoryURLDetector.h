#pragma once

#include <optional>
#include <string_view>

#include "platform/foundation/Url.h"

// Finds the first web address in a story's body (after its head).
class F2NewsStoryURLDetector {
public:
    F2NewsStoryURLDetector() = delete;
    static std::optional<platform::Url> firstUrlInStoryBody(std::optional<std::string_view> html);
};
