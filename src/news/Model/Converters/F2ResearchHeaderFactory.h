#pragma once

#include <memory>

class F2NewsArticleSummaryProtocol;
class F2NewsStoryHeaderProtocol;
class F2NewsStoryStateNotifier;
class F2NewsStoryStateStore;

// Makes the research story header of an older research summary: the summary's fields, the read
// state from the summary or (when the server has not marked it read) the story-state store, the
// downloaded state from the store, and the header registered with the notifier for its story.
// Without a store or notifier the header keeps the summary's state only. Main thread.
class F2ResearchHeaderFactory {
public:
    static std::shared_ptr<F2ResearchHeaderFactory> initWithStoryStateStore(std::shared_ptr<F2NewsStoryStateStore> store,
                                                                            std::shared_ptr<F2NewsStoryStateNotifier> notifier);
    F2ResearchHeaderFactory() = default;
    F2ResearchHeaderFactory(std::shared_ptr<F2NewsStoryStateStore> store, std::shared_ptr<F2NewsStoryStateNotifier> notifier);
    virtual ~F2ResearchHeaderFactory() = default;

    // An F2ResearchStoryHeader; a summary without research fields gives one with only the story's.
    virtual std::shared_ptr<F2NewsStoryHeaderProtocol> articleHeaderForSummary(const F2NewsArticleSummaryProtocol& summary);

    const std::shared_ptr<F2NewsStoryStateStore>& storyStateStore() const { return storyStateStore_; }
    const std::shared_ptr<F2NewsStoryStateNotifier>& storyStateNotifier() const { return storyStateNotifier_; }

private:
    std::shared_ptr<F2NewsStoryStateStore> storyStateStore_;
    std::shared_ptr<F2NewsStoryStateNotifier> storyStateNotifier_;
};
