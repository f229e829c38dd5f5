#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/shell/User/F2UserContextHooks.h"
#include "src/startup/Migration/F2MigrationSlots.h"

class F2LoginScreenSlot;
class F2UserContext;
class F2LockScreenSlot;
class F2LandingScreenViewControllerDelegate;
class KXAModuleRegistry;
class TarvoTransport;

namespace platform::ui {
class ViewController;
}

// The chat's sign-in as the application level drives it: sign in again at start when the user
// asked for it, sign out at log-off. Status 0 is signed out, 3 signed in.
class F2ChatSignInSlot {
public:
    virtual ~F2ChatSignInSlot() = default;
    virtual int signInStatus() const = 0;
    virtual bool shouldAutoLogonOnRestart() const = 0;
    virtual void signIn() = 0;
    virtual void signOutSilent() = 0;
    virtual bool hasForcedSignout() const = 0;
};

// What the composition root hands the run levels: the module list (per-user services), the user
// context's hooks and the makers of the screens and checks that live above the levels. A maker
// left empty is an unfilled slot: the level goes on without that screen (tests fill them with fakes).
struct F2StartupSlots {
    std::shared_ptr<KXAModuleRegistry> modules;
    F2UserContextHooks contextHooks;

    // The login screen for the stored user (none: a fresh screen).
    std::function<std::shared_ptr<F2LoginScreenSlot>(const std::optional<std::string>& username, bool hasSharedSecret)>
        makeLoginScreen;
    std::function<std::shared_ptr<F2LockScreenSlot>(const std::string& username)> makeLockScreen;
    // The first-run landing screen, telling `delegate` when the user continues.
    std::function<std::shared_ptr<platform::ui::ViewController>(std::weak_ptr<F2LandingScreenViewControllerDelegate> delegate)>
        makeLandingScreen;
    // Wipe steps of stores whose owners are not in this build yet (news store, file uploads) and
    // the remote-terminal login token, which goes at every log-off.
    std::function<void()> wipeNewsStore;
    std::function<void()> wipeFileUploads;
    std::function<void()> clearRemoteTerminalToken;
    // The version check hears of the session: 0 after a successful login or re-login (a stored
    // session, an offline-checked password, an unlock), 2 when the signed-in user's levels are
    // left at log-off (the user views report 1 when they load).
    std::function<void(int status)> reportVersionUserStatus;
    // The splash screen shown while the levels start.
    std::function<std::shared_ptr<platform::ui::ViewController>()> makeSplashScreen;
    // The running application's main interface for the signed-in user (the phone or pad user
    // view). Empty: the application level shows a plain screen in its place.
    std::function<std::shared_ptr<platform::ui::ViewController>(const std::shared_ptr<F2UserContext>& userContext)>
        makeUserViewController;
    // Features of later subsystems the application level reaches: the chat's sign-in (none: no
    // chat) and the mail notifications' observer, which opens screens from the user view.
    std::function<std::shared_ptr<F2ChatSignInSlot>(F2UserContext&)> chatSignIn;
    std::function<void(F2UserContext&, const std::shared_ptr<platform::ui::ViewController>& userViewController)>
        setRemoteNotificationUserViewController;
    // What the migration of an older installation needs from later features.
    F2MigrationSlots migration;
};
