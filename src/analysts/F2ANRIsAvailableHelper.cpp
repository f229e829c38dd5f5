/*
 * Answers from two flags that the component replies set, so a question may start a request but
 * returns what is known by then. The component service calls back into this object as its
 * delegate; each reply is reduced to one bool and applied on the main thread, where the flags and
 * the observer list are used. A reply can only turn availability on, and observers are told after
 * both flags are up to date.
 */
#include "src/analysts/F2ANRIsAvailableHelper.h"

#include <utility>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Value.h"
#include "src/foundation/Utility/SecurityTicker.h"
#include "src/markets/MonSv/F2MonSvComponentService.h"

struct F2ANRIsAvailableHelper::Passkey {};

F2ANRIsAvailableHelper::F2ANRIsAvailableHelper(const Passkey&) {}

std::shared_ptr<F2ANRIsAvailableHelper> F2ANRIsAvailableHelper::create(std::shared_ptr<F2DataRequester> requester) {
    auto helper = std::make_shared<F2ANRIsAvailableHelper>(Passkey());
    // The helper has to exist first because it is passed to the service as its delegate. The first
    // request comes after this assignment, since requesting does nothing while the service is
    // null.
    if (requester) helper->componentService_ = F2MonSvComponentService::create(std::move(requester), helper);
    helper->requestComponents();
    return helper;
}

void F2ANRIsAvailableHelper::requestComponents() {
    if (componentService_) componentService_->requestComponentsWithSecurity(std::string(kProbeSecurity), false);
}

bool F2ANRIsAvailableHelper::securityQualifies(const std::string& security, std::int32_t type) {
    if (type == 4) return true;
    return type == 2 && SecurityTicker::parseTicker(security).yellowKey() == SecurityTicker::Equity;
}

bool F2ANRIsAvailableHelper::isANRAvailable(bool force, const std::string& security, std::int32_t type) {
    const bool qualifies = securityQualifies(security, type);
    // Asking comes before the flag is read, so a stored reply delivered inside the call already
    // counts in this answer. It also happens for a security that does not qualify.
    if (!hasReceivedSuccessResponse_ || force) requestComponents();
    return qualifies && anrEnabled_;
}

bool F2ANRIsAvailableHelper::replyListsANR(const platform::Value& componentsResponse) {
    const auto* entries = componentsResponse["components"].arrayPtr();
    if (!entries) return false;
    for (const auto& entry : *entries) {
        if (!entry["componentId"].stringValue().empty()) continue;  // a component outside any group
        const auto* members = entry["components"].arrayPtr();
        if (!members) continue;
        for (const auto& member : *members) {
            const auto* id = member["componentId"].string();
            if (id && *id == kComponentId) return true;
        }
    }
    return false;
}

std::shared_ptr<void> F2ANRIsAvailableHelper::addAnswerObserver(std::function<void()> observer) {
    // The list keeps only a weak pointer, so the returned handle is the sole owner: a caller that
    // ignores it loses the observer at once.
    auto handle = std::make_shared<std::function<void()>>(std::move(observer));
    answerObservers_.push_back(handle);
    return handle;
}

void F2ANRIsAvailableHelper::readReply(bool listsANR) {
    if (listsANR) anrEnabled_ = true;  // never set back
    // Set even when the reply does not list the component, which stops unforced questions from
    // asking again.
    hasReceivedSuccessResponse_ = true;
    // A copy: an observer may add or drop observers (or ask again) while it is told; one whose
    // handle went meanwhile is not told.
    std::erase_if(answerObservers_, [](const auto& weak) { return weak.expired(); });
    const auto observers = answerObservers_;
    for (const auto& weak : observers)
        if (auto observer = weak.lock(); observer && *observer) (*observer)();
}

void F2ANRIsAvailableHelper::didGetComponentsReponse(const platform::Value& componentsResponse) {
    const bool listsANR = replyListsANR(componentsResponse);
    if (platform::isMainThread()) {
        readReply(listsANR);
        return;
    }
    // The flags are read by questions on the main thread: write them there.
    platform::dispatch::Queue::main()->async([weakSelf = weak_from_this(), listsANR] {
        if (auto self = weakSelf.lock()) self->readReply(listsANR);
    });
}

// A failure changes nothing: while no reply was read, the next question asks again.
void F2ANRIsAvailableHelper::didEncounterError(const std::string&, int) {}
