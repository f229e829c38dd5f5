#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "src/mail/MSGManager/MSGTypes.h"

class Request;
class TransactionManager;
class TransactionResult;
class MessageUser;
class Msg9Request;
class SetMsg9Request;
class GetMsg9SettingsRequest;
class SetMsg9SettingsRequest;
class MSGSettingsRequest;

namespace MSG {

// One user's mail account settings held by the server: the greeting, the out copy, the
// auto-forward list and the compose options. Every finished transaction is reported to the
// callback with its kind and success; a reply to a request a later one replaced is dropped.
class MSGSettings : public std::enable_shared_from_this<MSGSettings> {
public:
    enum ResponseType {
        GreetingRead = 0, GreetingUpdate = 1, OutCopyRead = 2, AutoForwardRead = 3, OutCopyUpdate = 4,
        AutoForwardUpdate = 5, ComposeSettingsRead = 6
    };
    using Callback = std::function<void(ResponseType type, bool success)>;
    using Users = std::vector<std::shared_ptr<MessageUser>>;

    struct OutCopy {
        bool includeInternet = false;
        std::shared_ptr<MessageUser> user;
    };
    struct AutoForward {
        bool flag = false;
        std::shared_ptr<Users> users;
        std::string names;
    };
    struct ComposeOptions {
        bool emailModeEnabled = false;
        bool defaultsToBcc = false;
        bool expnTortureEnabled = false;
        bool autoFwdRestricted = false;
    };

    static std::shared_ptr<MSGSettings> create(TransactionManager* manager, UUID user, Callback callback);
    MSGSettings(TransactionManager* manager, UUID user, Callback callback);

    void refresh();
    void updateMsg9Greeting(const std::string& text);
    void updateOutCopySettings(const std::shared_ptr<SetMsg9SettingsRequest>& request);
    void updateAutoForwardSettings(const std::shared_ptr<SetMsg9SettingsRequest>& request);

    std::string msg9Greeting() const;
    OutCopy outCopySettings() const;
    AutoForward autoForwardSettings() const;
    ComposeOptions composeOptions() const;

    void responseCallback(const std::shared_ptr<TransactionResult>& result);

private:
    void start(const std::shared_ptr<Request>& request);

    TransactionManager* const manager_;
    const Callback callback_;
    mutable std::mutex settingsMutex_;  // guards every field below
    std::string greeting_;
    std::shared_ptr<Msg9Request> greetingRequest_;
    std::shared_ptr<SetMsg9Request> greetingUpdateRequest_;
    std::shared_ptr<GetMsg9SettingsRequest> outCopyRequest_;
    std::shared_ptr<GetMsg9SettingsRequest> autoForwardRequest_;
    OutCopy outCopy_;
    AutoForward autoForward_;
    std::shared_ptr<SetMsg9SettingsRequest> outCopyUpdateRequest_;
    std::shared_ptr<SetMsg9SettingsRequest> autoForwardUpdateRequest_;
    std::shared_ptr<MSGSettingsRequest> composeRequest_;
    ComposeOptions compose_;
};

}  // namespace MSG
