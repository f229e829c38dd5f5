#pragma once

#include <string>
#include <vector>

namespace platform::media {

// The application's audio category and activation. This device plays nothing: the category is
// kept and every change recorded, in order, so that tests can see it. Main thread.
class AudioSession {
public:
    static constexpr const char* kCategoryAmbient = "AudioSessionCategoryAmbient";
    static constexpr const char* kCategoryPlayback = "AudioSessionCategoryPlayback";

    static AudioSession& shared();

    const std::string& category() const { return category_; }
    void setCategory(std::string category);
    bool isActive() const { return active_; }
    void setActive(bool active);
    // "category <name>" and "active <0|1>" entries.
    const std::vector<std::string>& history() const { return history_; }
    void resetForTesting();

private:
    std::string category_ = kCategoryAmbient;
    bool active_ = true;
    std::vector<std::string> history_;
};

}  // namespace platform::media
