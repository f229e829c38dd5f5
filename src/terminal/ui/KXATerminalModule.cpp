#include "src/terminal/ui/KXATerminalModule.h"

#include "platform/network/HttpCookieStorage.h"
#include "src/foundation/UserService/KXAUserService.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/core/KXAUserSignIn.h"
#include "src/terminal/Heartbeat/KXAHeartbeatDataManager.h"
#include "src/terminal/Model/F2MDIDAccessor.h"
#include "src/terminal/Model/KXACitrixKeychainAccessor.h"
#include "src/terminal/Model/KXATerminalSettings.h"
#include "src/terminal/ui/App/F2CitrixApp.h"

namespace {

// The wipe runs after the log-off removed "userKey", so the token goes by the user's name; the
// sessions' heartbeat logs and the web login's cookies go with it.
class TerminalService final : public KXAUserService {
public:
    explicit TerminalService(std::string username) : username_(std::move(username)) {}
    std::string userServiceName() const override { return "terminal"; }
    void wipe() override {
        if (!username_.empty()) F2MDIDAccessor::clearStoredAuthTokenOfUser(username_);
        KXAHeartbeatDataManager::removeAllLogs();
        if (const auto host = KXATerminalSettings::webHost(); !host.empty()) platform::HttpCookieStorage::shared()->deleteCookiesForDomain(host);
    }

private:
    std::string username_;
};

}  // namespace

void clearCurrentRemoteTerminalToken() {
    // Without a current user there is nothing to clear (and nothing to log).
    if (const auto user = KXACitrixKeychainAccessor::defaultUsername()) F2MDIDAccessor::clearStoredAuthTokenOfUser(*user);
}

void registerTerminalModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2CitrixApp::kClassName, {.shouldRegister = &F2CitrixApp::shouldRegister,
                                                  .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                      return std::make_shared<F2CitrixApp>(context.sharedContext());
                                                  }});
    modules.addUserService("terminal", [](const KXAUserSignIn& signIn, const KXAUserServiceRegistry&) {
        return std::make_shared<TerminalService>(signIn.username);
    });
}
