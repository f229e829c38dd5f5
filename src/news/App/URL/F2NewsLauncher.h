#pragma once

#include <string>

// Opens what a news URL or an opened news file names: a story, the headlines of a topic or of a
// source. Main thread.
class F2NewsLauncher {
public:
    virtual ~F2NewsLauncher() = default;
    virtual void launchNewsStory(const std::string& storyId) = 0;
    virtual void launchNewsTopic(const std::string& topic) = 0;
    virtual void launchNewsSource(const std::string& source) = 0;
};
