#pragma once

#include <string>

// An image placed in a story; fetched by its id.
struct F2NewsStoryImage {
    std::string imageId;
    std::string tagId;
    std::string caption;
    std::string imageDescription;
};
