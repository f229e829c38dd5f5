#pragma once

#include <memory>
#include <string>

class F2NewsStoryStateStore;
class F2NewsStoryStateNotifier;

// Records that a story was downloaded and tells the story's headers; talks to no server.
class F2NewsDownloadedFlagSetter {
public:
    static std::shared_ptr<F2NewsDownloadedFlagSetter> create(std::shared_ptr<F2NewsStoryStateStore> storyStateStore,
                                                              std::shared_ptr<F2NewsStoryStateNotifier> storyStateNotifier);
    F2NewsDownloadedFlagSetter(std::shared_ptr<F2NewsStoryStateStore> storyStateStore,
                               std::shared_ptr<F2NewsStoryStateNotifier> storyStateNotifier);

    // The store first, then the notifier, on the calling thread.
    void setDownloaded(bool downloaded, const std::string& suid);

private:
    const std::shared_ptr<F2NewsStoryStateStore> storyStateStore_;
    const std::shared_ptr<F2NewsStoryStateNotifier> storyStateNotifier_;
};
