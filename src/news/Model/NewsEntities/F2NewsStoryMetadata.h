#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "src/news/Model/Store/F2NewsStoryStateNotifierObserver.h"
#include "src/theme/core/Observers/F2Observers.h"

// Authors, time and flags of one story. Its bookmark flag follows the story-state notifier it is
// registered with. Used on the main thread.
class F2NewsStoryMetadata : public platform::Object, public F2NewsStoryStateNotifierObserver {
public:
    static std::shared_ptr<F2NewsStoryMetadata> create() { return std::shared_ptr<F2NewsStoryMetadata>(new F2NewsStoryMetadata()); }

    bool isQJ = false;
    bool isBookmarked = false;
    bool isKestrolanNewsExclusive = false;
    bool isMarketMover = false;
    platform::Value authors;  // an array, as the reply gave it
    std::optional<platform::Date> timestamp;

    std::optional<platform::Date> publicationDate() const { return timestamp; }
    // "EEEE, MMMM dd, yyyy hh:mm a" in the device's locale and zone; none without a timestamp.
    std::optional<std::string> publicationDateString() const;

    // F2NewsStoryMetadataObserver objects, weakly.
    void addObserver(const std::shared_ptr<platform::Object>& observer) { observers_.addObserver(observer); }
    void removeObserver(const platform::Object* observer) { observers_.removeObserver(observer); }
    const F2Observers& observers() const { return observers_; }

    // Sets isBookmarked and tells the observers storyMetadataDidChange.
    void storyStateNotifierDidUpdateBookmarkedState(F2NewsStoryStateNotifier& notifier, const std::string& suid,
                                                    bool bookmarked) override;

private:
    F2NewsStoryMetadata() = default;
    F2Observers observers_;
};
