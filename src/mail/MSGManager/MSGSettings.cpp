#include "src/mail/MSGManager/MSGSettings.h"

#include "src/transport/Communication/Requests/MSG/MSGSettingsRequest.h"
#include "src/transport/Communication/Requests/MSG9/GetMsg9SettingsRequest.h"
#include "src/transport/Communication/Requests/MSG9/Msg9Request.h"
#include "src/transport/Communication/Requests/MSG9/SetMsg9Request.h"
#include "src/transport/Communication/Requests/MSG9/SetMsg9SettingsRequest.h"
#include "src/transport/Communication/Responses/MSG/MSGSettingsResponse.h"
#include "src/transport/Communication/Responses/MSG9/GetMsg9AutoFwdResponse.h"
#include "src/transport/Communication/Responses/MSG9/GetMsg9OutCopyResponse.h"
#include "src/transport/Communication/Responses/MSG9/Msg9Response.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/msg/MessageUser.h"
#include "src/transport/profile/BoundTransactionCallback.h"

namespace MSG {

namespace {

std::string joinedNames(const MSGSettings::Users& users) {
    std::string names;
    for (std::size_t i = 0; i < users.size(); ++i) {
        if (i) names += ", ";
        if (users[i]) names += users[i]->displayName();
    }
    return names;
}

}  // namespace

std::shared_ptr<MSGSettings> MSGSettings::create(TransactionManager* manager, UUID user, Callback callback) {
    return std::make_shared<MSGSettings>(manager, user, std::move(callback));
}

MSGSettings::MSGSettings(TransactionManager* manager, UUID user, Callback callback)
    : manager_(manager),
      callback_(std::move(callback)),
      greetingRequest_(Msg9Request::create(static_cast<long>(user.value))),
      outCopyRequest_(GetMsg9SettingsRequest::create(GetMsg9SettingsRequest::OUT_COPY)),
      autoForwardRequest_(GetMsg9SettingsRequest::create(GetMsg9SettingsRequest::AUTO_FWD)),
      composeRequest_(MSGSettingsRequest::create()) {}

void MSGSettings::start(const std::shared_ptr<Request>& request) {
    if (!manager_ || !request) return;
    // The callback holds the settings object until the reply has been handled. Results are
    // handled on the thread that completes them, as they arrive: posting them on would let a read
    // and an update of one setting overtake each other and leave the older value.
    auto self = shared_from_this();
    auto callback = std::make_shared<BoundTransactionCallback>(
        [self](std::shared_ptr<TransactionResult> result) { self->responseCallback(result); }, false);
    manager_->startTransaction(request, callback, false, true, false, true, 3000);
}

void MSGSettings::refresh() {
    std::shared_ptr<Request> greeting, outCopy, autoForward, compose;
    {
        std::lock_guard lock(settingsMutex_);
        greeting = greetingRequest_;
        outCopy = outCopyRequest_;
        autoForward = autoForwardRequest_;
        compose = composeRequest_;
    }
    start(greeting);
    start(outCopy);
    start(autoForward);
    start(compose);
}

void MSGSettings::updateMsg9Greeting(const std::string& text) {
    auto request = SetMsg9Request::create(text);
    {
        std::lock_guard lock(settingsMutex_);
        greetingUpdateRequest_ = request;
    }
    start(request);
}

void MSGSettings::updateOutCopySettings(const std::shared_ptr<SetMsg9SettingsRequest>& request) {
    {
        std::lock_guard lock(settingsMutex_);
        outCopyUpdateRequest_ = request;
    }
    start(request);
}

void MSGSettings::updateAutoForwardSettings(const std::shared_ptr<SetMsg9SettingsRequest>& request) {
    {
        std::lock_guard lock(settingsMutex_);
        autoForwardUpdateRequest_ = request;
    }
    start(request);
}

std::string MSGSettings::msg9Greeting() const {
    std::lock_guard lock(settingsMutex_);
    return greeting_;
}

MSGSettings::OutCopy MSGSettings::outCopySettings() const {
    std::lock_guard lock(settingsMutex_);
    return outCopy_;
}

MSGSettings::AutoForward MSGSettings::autoForwardSettings() const {
    std::lock_guard lock(settingsMutex_);
    return autoForward_;
}

MSGSettings::ComposeOptions MSGSettings::composeOptions() const {
    std::lock_guard lock(settingsMutex_);
    return compose_;
}

void MSGSettings::responseCallback(const std::shared_ptr<TransactionResult>& result) {
    if (!result || !result->getComplete()) return;
    const std::shared_ptr<Request> request = result->getRequest();
    const bool success = result->getErrorCode() == 0;
    const std::shared_ptr<Response> response = result->getResponse();
    ResponseType type;
    {
        std::lock_guard lock(settingsMutex_);
        if (request == greetingRequest_) {
            type = GreetingRead;
            if (success) {
                const auto reply = std::dynamic_pointer_cast<Msg9Response>(response);
                greeting_ = reply && reply->items && !reply->items->empty() ? reply->items->front().greeting : "";
            }
        } else if (greetingUpdateRequest_ && request == greetingUpdateRequest_) {
            type = GreetingUpdate;
            if (success) greeting_ = greetingUpdateRequest_->greeting();
        } else if (request == outCopyRequest_) {
            type = OutCopyRead;
            if (success) {
                const auto reply = std::dynamic_pointer_cast<GetMsg9OutCopyResponse>(response);
                if (reply && reply->enabled && reply->recipient && !reply->recipient->displayName().empty())
                    outCopy_ = {reply->includeInternetMessages, reply->recipient};
                else
                    outCopy_ = {};
            }
        } else if (request == autoForwardRequest_) {
            type = AutoForwardRead;
            if (success) {
                const auto reply = std::dynamic_pointer_cast<GetMsg9AutoFwdResponse>(response);
                if (reply && reply->enabled && reply->recipients && !reply->recipients->empty())
                    autoForward_ = {reply->lastFieldZero, reply->recipients, joinedNames(*reply->recipients)};
                else
                    autoForward_ = {};
            }
        } else if (outCopyUpdateRequest_ && request == outCopyUpdateRequest_) {
            type = OutCopyUpdate;
            if (success) {
                const auto list = outCopyUpdateRequest_->recipients();
                outCopy_.includeInternet = outCopyUpdateRequest_->includeInternetMessages;
                outCopy_.user = list && !list->empty() ? list->front() : nullptr;
            }
        } else if (autoForwardUpdateRequest_ && request == autoForwardUpdateRequest_) {
            type = AutoForwardUpdate;
            if (success) {
                const auto list = autoForwardUpdateRequest_->recipients();
                autoForward_.flag = autoForwardUpdateRequest_->includeInternetMessages;
                if (list && !list->empty()) {
                    autoForward_.users = std::make_shared<Users>(*list);
                    autoForward_.names = joinedNames(*list);
                } else {
                    autoForward_.users.reset();
                    autoForward_.names.clear();
                }
            }
        } else if (request == composeRequest_) {
            type = ComposeSettingsRead;
            if (success) {
                if (const auto reply = std::dynamic_pointer_cast<MSGSettingsResponse>(response))
                    compose_ = {reply->emailModeEnabled(), reply->defaultsToBcc(), reply->expnTortureEnabled(),
                                reply->autoFwdRestricted()};
            }
        } else {
            return;  // answers a request a later one replaced
        }
    }
    if (callback_) callback_(type, success);
}

}  // namespace MSG
