#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "src/quote/PIB/F2PIBMessageSource.h"

class F2PIBMessageObserverDelegate {
public:
    virtual ~F2PIBMessageObserverDelegate() = default;
    // The content of a report mail (the quote screen opens its first attachment).
    virtual void onPIBMessageContent(const std::shared_ptr<platform::Object>& content) = 0;
    // A mail for a pending token says the report failed.
    virtual void onPIBErrorMessage() = 0;
};

// Watches the user's inbox for the mails of pending report tokens: "<token>:0" in an unread inbox
// mail's subject is the report, whose content is fetched and handed on; the token without ":0"
// right after it is a failed report. Idle until registered; stops when nothing is pending or the
// application goes to the background. Main thread only.
//
// A failed report keeps its token pending (a token may be part of a longer one, whose mail that
// was) and is told once per mail (its unread mail would otherwise repeat it at every update). A
// content that fails is asked for again after 6, 12 and 24 s, then its id is dropped and logged; the
// mail stays in the inbox. The first wait outlasts the message store's 5 s between two requests of
// one content: asked sooner, the store answers with its empty placeholder, which would pass for
// the report.
class F2PIBMessageObserver : public std::enable_shared_from_this<F2PIBMessageObserver> {
public:
    static constexpr double kContentRetryDelays[] = {6, 12, 24};
    static constexpr const char* kReportMark = ":0";

    static std::shared_ptr<F2PIBMessageObserver> initWithDelegate(std::weak_ptr<F2PIBMessageObserverDelegate> delegate,
                                                                 std::string token);
    F2PIBMessageObserver(std::weak_ptr<F2PIBMessageObserverDelegate> delegate, std::string token);
    ~F2PIBMessageObserver();

    void addToken(const std::string& token);
    void setDelegate(std::weak_ptr<F2PIBMessageObserverDelegate> delegate) { delegate_ = std::move(delegate); }
    void registerToMessageNotifications(const std::shared_ptr<F2PIBMessageSource>& messageService);
    void stopObservation();
    bool isObserving() const { return updateToken_ != nullptr; }

    void filterMessage(const std::optional<std::string>& subject, const std::string& messageId);
    void requestMessageContent(const std::string& messageId);
    void checkAllTokensDone();
    void messageDidUpdate(const F2PIBMessageSource::Update& update);
    void messageContentDidUpdate(const F2PIBMessageSource::Content& content);
    void applicationDidEnterBackground();

    const std::vector<std::string>& tokens() const { return tokens_; }
    const std::vector<std::string>& messageIDs() const { return messageIDs_; }

private:
    struct Pending {
        std::string messageId;
        std::size_t failures = 0;
    };
    void retryContent(const std::string& messageId);

    std::vector<std::string> tokens_;
    std::vector<std::string> messageIDs_;
    std::vector<Pending> failures_;
    // (token, message id) of the failed reports told, while the token is pending.
    std::vector<std::pair<std::string, std::string>> toldFailures_;
    std::weak_ptr<F2PIBMessageObserverDelegate> delegate_;
    std::weak_ptr<F2PIBMessageSource> messageService_;
    F2PIBMessageSource::Token updateToken_;
    F2PIBMessageSource::Token contentToken_;
    platform::ObserverToken backgroundToken_;
};
