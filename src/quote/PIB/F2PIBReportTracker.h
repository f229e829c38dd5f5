/*
 * Turns the answers to one report request into callbacks that carry the tracker itself, so a
 * receiver following several requests can tell them apart. The tracker is handed to the service as
 * the delegate of a report call; a token or an error then passes straight on to the receiver. The
 * receiver is held weakly, so a pending request does not keep a closed screen alive, and answers
 * that come after it is gone are dropped.
 */
#pragma once

#include <memory>
#include <string>

#include "src/quote/PIB/F2PIBServiceDelegate.h"

class F2PIBReportTracker;

class F2PIBReportTrackerDelegate {
public:
    virtual ~F2PIBReportTrackerDelegate() = default;
    virtual void onPibRequestTokenReceived(const std::string& token, F2PIBReportTracker& tracker) = 0;
    virtual void onPibGenerateReportError(const platform::Error& error, F2PIBReportTracker& tracker) = 0;
};

// One report request as the quote screen follows it: the token, or the failure, of the request.
class F2PIBReportTracker : public F2PIBServiceDelegate {
public:
    static std::shared_ptr<F2PIBReportTracker> initWithDelegate(std::weak_ptr<F2PIBReportTrackerDelegate> delegate) {
        auto tracker = std::make_shared<F2PIBReportTracker>();
        tracker->delegate_ = std::move(delegate);
        return tracker;
    }
    // Null once the receiver is gone. The callbacks below keep the returned pointer while they
    // run, so the receiver cannot be destroyed in the middle of one.
    std::shared_ptr<F2PIBReportTrackerDelegate> delegate() const { return delegate_.lock(); }

    void pibServiceDidGetTopics(const std::shared_ptr<F2PIBService>&, const std::vector<std::shared_ptr<F2PIBTopic>>&,
                                const std::shared_ptr<Security>&) override {}
    void pibServiceDidUpdateTopicDetails(const std::shared_ptr<F2PIBService>&,
                                         const std::vector<std::shared_ptr<F2PIBTopicDetails>>&,
                                         const std::shared_ptr<Security>&) override {}
    void pibServiceDidFinishWithError(const std::shared_ptr<F2PIBService>&, const platform::Error& error,
                                      const std::shared_ptr<Security>&) override {
        if (auto d = delegate()) d->onPibGenerateReportError(error, *this);
    }
    void pibServiceDidGenerateReportForSecurity(const std::shared_ptr<F2PIBService>&, const std::shared_ptr<Security>&,
                                                const std::string& token) override {
        if (auto d = delegate()) d->onPibRequestTokenReceived(token, *this);
    }

private:
    std::weak_ptr<F2PIBReportTrackerDelegate> delegate_;
};
