/*
 * Keeps one process-wide category and active flag, and logs each setter call even when the value
 * stays the same.
 */
#include "platform/media/AudioSession.h"

namespace platform::media {

AudioSession& AudioSession::shared() {
    static AudioSession session;
    return session;
}

void AudioSession::setCategory(std::string category) {
    category_ = std::move(category);
    history_.push_back("category " + category_);
}

void AudioSession::setActive(bool active) {
    active_ = active;
    history_.push_back(std::string("active ") + (active ? "1" : "0"));
}

// Restores the members' initial values without logging it.
void AudioSession::resetForTesting() {
    category_ = kCategoryAmbient;
    active_ = true;
    history_.clear();
}

}  // namespace platform::media
