/*
 * Follows each report from its token to the content of its mail. A token waits in tokens_ until an
 * unread inbox mail carries it with the report mark; the mail's id then moves to messageIDs_ and
 * waits there for the content. Failed contents go through retryContent, which asks again or gives
 * up. Whenever an entry leaves either list, checkAllTokensDone ends the observation if both are
 * empty.
 */
#include "src/quote/PIB/F2PIBMessageObserver.h"

#include <algorithm>
#include <utility>

#include "platform/app/Application.h"
#include "platform/dispatch/Queue.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

// The report's own logging category.
constexpr auto kReportLogCategory = static_cast<KXConsoleCategory>(41);
constexpr const char* kInbox = "INBOX";

}  // namespace

std::shared_ptr<F2PIBMessageObserver> F2PIBMessageObserver::initWithDelegate(std::weak_ptr<F2PIBMessageObserverDelegate> delegate,
                                                                             std::string token) {
    // Shared ownership is required: without it weak_from_this() is empty and the registered
    // callbacks would do nothing.
    return std::make_shared<F2PIBMessageObserver>(std::move(delegate), std::move(token));
}

F2PIBMessageObserver::F2PIBMessageObserver(std::weak_ptr<F2PIBMessageObserverDelegate> delegate, std::string token)
    : tokens_{std::move(token)}, delegate_(std::move(delegate)) {}

F2PIBMessageObserver::~F2PIBMessageObserver() { stopObservation(); }

// This does not start the observation; after a stop the caller has to register again for the new
// token to be seen.
void F2PIBMessageObserver::addToken(const std::string& token) { tokens_.push_back(token); }

void F2PIBMessageObserver::registerToMessageNotifications(const std::shared_ptr<F2PIBMessageSource>& messageService) {
    messageService_ = messageService;
    if (!messageService) return;
    // The observer owns the registration tokens, so callbacks holding it strongly could keep it
    // alive and its destructor from ever running.
    std::weak_ptr<F2PIBMessageObserver> weak = weak_from_this();
    updateToken_ = messageService->addMessageUpdateObserver([weak](const F2PIBMessageSource::Update& update) {
        if (auto self = weak.lock()) self->messageDidUpdate(update);
    });
    contentToken_ = messageService->addMessageContentObserver([weak](const F2PIBMessageSource::Content& content) {
        if (auto self = weak.lock()) self->messageContentDidUpdate(content);
    });
    backgroundToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Application::kDidEnterBackgroundNotification, [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->applicationDidEnterBackground();
        });
}

void F2PIBMessageObserver::stopObservation() {
    // The pending tokens and message ids are kept, so registering again carries on with them.
    updateToken_.reset();
    contentToken_.reset();
}

void F2PIBMessageObserver::messageDidUpdate(const F2PIBMessageSource::Update& update) {
    if (update.mailboxId != kInbox || update.isRead) return;
    filterMessage(update.subject, update.messageId);
}

void F2PIBMessageObserver::filterMessage(const std::optional<std::string>& subject, const std::string& messageId) {
    if (!subject) return;
    for (auto it = tokens_.begin(); it != tokens_.end();) {
        const std::string& token = *it;
        const auto at = subject->find(token);
        if (at == std::string::npos) {
            ++it;
            continue;
        }
        // With tokens "T5" and "T7", the subject "Report T7:0" skips the first and matches the
        // second. The whole subject is searched for the marked token, so an earlier bare "T7" does
        // not hide it.
        if (subject->find(token + kReportMark) != std::string::npos) {
            // The id must be listed before the token goes; otherwise the check below could find
            // both lists empty and stop before the content arrives.
            requestMessageContent(messageId);
            // This has to come before the erase from tokens_, because token is a reference into
            // that vector.
            toldFailures_.erase(std::remove_if(toldFailures_.begin(), toldFailures_.end(),
                                               [&](const auto& told) { return told.first == token; }),
                                toldFailures_.end());
            tokens_.erase(it);
            checkAllTokensDone();
            // The erase has invalidated the iterator, and one mail is the report of one token
            // only.
            return;
        }
        // A failed report. The token stays pending: it may only be part of a longer token whose
        // report this is, and its own report can still come. Each mail tells it once, though its
        // unread mail comes back at every update.
        const std::pair<std::string, std::string> told{token, messageId};
        // The key includes the message id, so a second mail for the same token is told again.
        if (std::find(toldFailures_.begin(), toldFailures_.end(), told) == toldFailures_.end()) {
            toldFailures_.push_back(told);
            if (auto d = delegate_.lock()) d->onPIBErrorMessage();
        }
        ++it;
    }
    checkAllTokensDone();
}

void F2PIBMessageObserver::requestMessageContent(const std::string& messageId) {
    if (auto service = messageService_.lock()) service->requestMessageContent(messageId);
    // The content is requested every time, but the id is listed once.
    if (std::find(messageIDs_.begin(), messageIDs_.end(), messageId) == messageIDs_.end()) messageIDs_.push_back(messageId);
}

void F2PIBMessageObserver::messageContentDidUpdate(const F2PIBMessageSource::Content& content) {
    const bool pending = std::find(messageIDs_.begin(), messageIDs_.end(), content.messageId) != messageIDs_.end();
    if (content.error) {
        KXLOG_ERROR(kReportLogCategory, "PIB message content has error %s", content.error->localizedDescription().c_str());
        if (pending) retryContent(content.messageId);
        return;
    }
    // Neither error nor content: the id stays pending for a later update.
    if (!content.content) return;
    if (pending) {
        // Removing the id first means that a repeated content update for this mail is not handed
        // on twice.
        messageIDs_.erase(std::remove(messageIDs_.begin(), messageIDs_.end(), content.messageId), messageIDs_.end());
        if (auto d = delegate_.lock()) d->onPIBMessageContent(content.content);
    }
    checkAllTokensDone();
}

void F2PIBMessageObserver::retryContent(const std::string& messageId) {
    auto it = std::find_if(failures_.begin(), failures_.end(), [&](const Pending& p) { return p.messageId == messageId; });
    if (it == failures_.end()) it = failures_.insert(failures_.end(), Pending{messageId, 0});
    // The count is tested before it is used as an index: failures 0, 1 and 2 pick 6, 12 and 24 s,
    // and the fourth failure finds 3 and gives up.
    if (it->failures >= std::size(kContentRetryDelays)) {
        // Given up: the report stays in the inbox for the person to open.
        KXLOG_ERROR(kReportLogCategory, "PIB message content given up for %s", messageId.c_str());
        // Dropping the count lets a later request for the same mail start again with the first
        // delay.
        failures_.erase(it);
        messageIDs_.erase(std::remove(messageIDs_.begin(), messageIDs_.end(), messageId), messageIDs_.end());
        checkAllTokensDone();
        return;
    }
    const double delay = kContentRetryDelays[it->failures++];
    std::weak_ptr<F2PIBMessageObserver> weak = weak_from_this();
    platform::dispatch::Queue::main()->after(delay, [weak, messageId] {
        auto self = weak.lock();
        // The content may have arrived during the wait; its id is then gone and nothing more is
        // requested.
        if (!self || std::find(self->messageIDs_.begin(), self->messageIDs_.end(), messageId) == self->messageIDs_.end()) return;
        if (auto service = self->messageService_.lock()) service->requestMessageContent(messageId);
    });
}

void F2PIBMessageObserver::checkAllTokensDone() {
    if (tokens_.empty() && messageIDs_.empty()) stopObservation();
}

void F2PIBMessageObserver::applicationDidEnterBackground() { stopObservation(); }
