/*
 * Registers the chat with the application: its settings delegate, the maker of room screens and a
 * per-user service whose wipe forgets the automatic sign-in.
 */
#include "src/chat/ui/KXAChatModule.h"

#include "src/chat/ui/F2ChatRoomSwipeViewController.h"
#include "src/chat/ui/F2ZQSettingsDelegate.h"

#include "src/chat/ui/F2ZQSignInTracker.h"
#include "src/foundation/UserService/KXAUserService.h"
#include "src/shell/core/KXAModuleRegistry.h"

namespace {

class ChatUserService final : public KXAUserService {
public:
    // The same name as the key used in registerChatModule; keep the two equal.
    std::string userServiceName() const override { return "chat"; }
    void wipe() override { F2ZQSignInTracker::forgetAutoLogon(); }
};

}  // namespace

void registerChatModule(KXAModuleRegistry& modules) {
    registerChatSettingsDelegate();
    // The room screens: every way into a room shows it.
    F2ChatRoomSwipeViewController::setMaker(&F2ChatRoomSwipeViewController::containerWithSession);
    // The sign-in and registry go unused, as the service holds no user data.
    modules.addUserService("chat", [](const KXAUserSignIn&, const KXAUserServiceRegistry&) {
        return std::make_shared<ChatUserService>();
    });
}
