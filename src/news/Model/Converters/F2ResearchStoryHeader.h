/*
 * Holds a research report's header as plain fields that are filled through setters and read
 * through the protocol's getters. The story-state callbacks are the one path that both changes a
 * field and notifies observers. Instances come from create and are held by shared pointer.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "src/news/Model/Converters/F2ResearchStoryHeaderProtocol.h"
#include "src/news/Model/Store/F2NewsStoryStateNotifierObserver.h"
#include "src/theme/core/Observers/F2Observers.h"

// The header of one research report: a story's headline fields with the report's broker, ticker,
// document id, rating, broker wire number and page count. Its read and downloaded flags follow the
// story-state notifier it is registered with, telling its observers storyHeaderDidUpdate. Main
// thread.
class F2ResearchStoryHeader : public platform::Object,
                              public F2ResearchStoryHeaderProtocol,
                              public F2NewsStoryStateNotifierObserver {
public:
    static std::shared_ptr<F2ResearchStoryHeader> create() {
        // The constructor is private, which std::make_shared cannot reach, hence the explicit new.
        return std::shared_ptr<F2ResearchStoryHeader>(new F2ResearchStoryHeader());
    }

    void addObserver(const std::shared_ptr<platform::Object>& observer) override { observers_.addObserver(observer); }
    // Removal takes a raw pointer, so the caller needs no shared ownership of the observer to take
    // it off the list.
    void removeObserver(const platform::Object* observer) override { observers_.removeObserver(observer); }
    const F2Observers& observers() const { return observers_; }

    std::string link() const override { return link_; }
    std::string headline() const override { return headline_; }
    std::string wire() const override { return wire_; }
    std::optional<platform::Date> publicationDate() const override { return publicationDate_; }
    bool isRead() const override { return isRead_; }
    bool isKestrolanNewsExclusive() const override { return isKestrolanNewsExclusive_; }
    // Fixed answer: no field or setter backs it, so a research header never reports itself as a
    // market mover.
    bool isMarketMover() const override { return false; }
    bool isWebWire() const override { return isWebWire_; }
    bool isDownloaded() const override { return isDownloaded_; }

    // A text comparison, not a numeric one: "" and "0" are invalid, while "00" or "15" count as
    // valid.
    bool isValidDocId() const override { return !docid_.empty() && docid_ != "0"; }
    std::string broker() const override { return broker_; }
    std::string ticker() const override { return ticker_; }
    std::string docid() const override { return docid_; }
    std::int32_t pageCount() const override { return pageCount_; }
    std::string rating() const override { return rating_; }
    std::int64_t brokerWireNum() const override { return brokerWireNum_; }

    // The setters change their field silently. A caller that changes a header already being
    // observed, for example with setIsRead(true), gets no storyHeaderDidUpdate from it; only the
    // two notifier callbacks send that.
    void setLink(std::string v) { link_ = std::move(v); }
    void setHeadline(std::string v) { headline_ = std::move(v); }
    void setWire(std::string v) { wire_ = std::move(v); }
    // An empty optional clears the date, and the getter then returns none.
    void setPublicationDate(std::optional<platform::Date> v) { publicationDate_ = v; }
    void setIsRead(bool v) { isRead_ = v; }
    void setIsKestrolanNewsExclusive(bool v) { isKestrolanNewsExclusive_ = v; }
    void setIsWebWire(bool v) { isWebWire_ = v; }
    void setIsDownloaded(bool v) { isDownloaded_ = v; }
    void setBroker(std::string v) { broker_ = std::move(v); }
    void setTicker(std::string v) { ticker_ = std::move(v); }
    void setDocid(std::string v) { docid_ = std::move(v); }
    void setPageCount(std::int32_t v) { pageCount_ = v; }
    void setRating(std::string v) { rating_ = std::move(v); }
    void setBrokerWireNum(std::int64_t v) { brokerWireNum_ = v; }

    // Set the flag and tell the observers; the bookmarked state is not kept.
    void storyStateNotifierDidUpdateReadState(F2NewsStoryStateNotifier& notifier, const std::string& suid, bool read) override;
    void storyStateNotifierDidUpdateDownloadedState(F2NewsStoryStateNotifier& notifier, const std::string& suid,
                                                    bool downloaded) override;

private:
    F2ResearchStoryHeader() = default;

    std::string link_;
    std::string headline_;
    std::string wire_;
    std::optional<platform::Date> publicationDate_;
    // A header that is never filled in reads as unread and not downloaded, and its empty docid_
    // makes isValidDocId false.
    bool isRead_ = false;
    bool isKestrolanNewsExclusive_ = false;
    bool isWebWire_ = false;
    bool isDownloaded_ = false;
    std::string broker_;
    std::string ticker_;
    std::string docid_;
    std::string rating_;
    std::int64_t brokerWireNum_ = 0;
    std::int32_t pageCount_ = 0;
    F2Observers observers_;
};
