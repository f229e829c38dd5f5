#pragma once

#include <string>

// A video of a story.
struct F2NewsStoryVideo {
    std::string attachmentId;
    std::string extension;
    std::string attachmentDescription;
    std::string tagId;
};
