/*
 * Holds the values of one headline row: code that builds the row fills them through the setters,
 * and readers see them through F2NewsStoryHeaderProtocol. The read and downloaded flags have a
 * second way in, the notifier callbacks, which also inform the observers. The class does not
 * register itself with a notifier, so the flags follow one only after other code has registered
 * the header.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/Model/Store/F2NewsStoryStateNotifierObserver.h"
#include "src/theme/core/Observers/F2Observers.h"

// One line of a headline list. Its read and downloaded flags follow the story-state notifier it is
// registered with; a plain assignment tells nobody. Used on the main thread.
class F2NewsStoryHeader : public platform::Object,
                          public F2NewsStoryHeaderProtocol,
                          public F2NewsStoryStateNotifierObserver {
public:
    // Calls `new` directly because make_shared cannot reach the private constructor; the header is
    // owned by a shared_ptr from the start.
    static std::shared_ptr<F2NewsStoryHeader> create() { return std::shared_ptr<F2NewsStoryHeader>(new F2NewsStoryHeader()); }

    void addObserver(const std::shared_ptr<platform::Object>& observer) override { observers_.addObserver(observer); }
    void removeObserver(const platform::Object* observer) override { observers_.removeObserver(observer); }
    // Lets a caller inspect the observers without being able to change them.
    const F2Observers& observers() const { return observers_; }

    // The text getters return copies, so a string obtained here stays valid after a later setter
    // call.
    std::string link() const override { return link_; }
    std::string headline() const override { return headline_; }
    std::string wire() const override { return wire_; }
    std::optional<platform::Date> publicationDate() const override { return publicationDate_; }
    bool isRead() const override { return isRead_; }
    bool isKestrolanNewsExclusive() const override { return isKestrolanNewsExclusive_; }
    bool isMarketMover() const override { return isMarketMover_; }
    bool isWebWire() const override { return isWebWire_; }
    bool isDownloaded() const override { return isDownloaded_; }

    void setLink(std::string v) { link_ = std::move(v); }
    void setHeadline(std::string v) { headline_ = std::move(v); }
    void setWire(std::string v) { wire_ = std::move(v); }
    void setPublicationDate(std::optional<platform::Date> v) { publicationDate_ = v; }
    void setIsRead(bool v) { isRead_ = v; }
    void setIsKestrolanNewsExclusive(bool v) { isKestrolanNewsExclusive_ = v; }
    void setIsMarketMover(bool v) { isMarketMover_ = v; }
    void setIsWebWire(bool v) { isWebWire_ = v; }
    void setIsDownloaded(bool v) { isDownloaded_ = v; }

    // Set the flag and tell the observers storyHeaderDidUpdate.
    void storyStateNotifierDidUpdateReadState(F2NewsStoryStateNotifier& notifier, const std::string& suid, bool read) override;
    // Neither callback compares `suid` with this header; each applies the update it receives, so
    // the registration must be for the right story.
    void storyStateNotifierDidUpdateDownloadedState(F2NewsStoryStateNotifier& notifier, const std::string& suid,
                                                    bool downloaded) override;

private:
    F2NewsStoryHeader() = default;

    std::string link_;
    std::string headline_;
    std::string wire_;
    std::optional<platform::Date> publicationDate_;
    // Until something sets them, a header counts as unread and not downloaded.
    bool isRead_ = false;
    bool isKestrolanNewsExclusive_ = false;
    bool isMarketMover_ = false;
    bool isWebWire_ = false;
    bool isDownloaded_ = false;
    F2Observers observers_;
};
