/*
 * Writes a story's downloaded state to the store and then announces it, keeping no state of its
 * own.
 */
#include "src/news/Model/FlagSetters/F2NewsDownloadedFlagSetter.h"

#include "src/news/Model/Store/F2NewsStoryStateNotifier.h"
#include "src/news/Model/Store/F2NewsStoryStateStore.h"

std::shared_ptr<F2NewsDownloadedFlagSetter> F2NewsDownloadedFlagSetter::create(
    std::shared_ptr<F2NewsStoryStateStore> storyStateStore, std::shared_ptr<F2NewsStoryStateNotifier> storyStateNotifier) {
    return std::make_shared<F2NewsDownloadedFlagSetter>(std::move(storyStateStore), std::move(storyStateNotifier));
}

// Neither argument may be none, as both are used unchecked.
F2NewsDownloadedFlagSetter::F2NewsDownloadedFlagSetter(std::shared_ptr<F2NewsStoryStateStore> storyStateStore,
                                                       std::shared_ptr<F2NewsStoryStateNotifier> storyStateNotifier)
    : storyStateStore_(std::move(storyStateStore)), storyStateNotifier_(std::move(storyStateNotifier)) {}

void F2NewsDownloadedFlagSetter::setDownloaded(bool downloaded, const std::string& suid) {
    // Stored first so that an observer reading the store during the notification sees the new
    // value. The two calls take their arguments in opposite order.
    storyStateStore_->setDownloaded(downloaded, suid);
    storyStateNotifier_->notifyObserversOfDownloadedStatusChange(suid, downloaded);
}
