#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class F2App;
class F2AppClassRegistry;
class F2SeguePerformer;
class F2UserContext;
class MSGStatusSource;

// What the user context cannot make itself because the classes belong to later subsystems (news,
// mail, chat, people, files, notification settings, hints and widgets, web packages, the hardware
// token check). The composition root fills these as each feature lands; an unfilled hook leaves
// its members empty, and calls on empty members do nothing. Every hook runs on the main thread
// with the context, whose setters for those members it uses.
struct F2UserContextHooks {
    // The feature apps by class name (the default apps are looked up here). None: no class is known.
    std::shared_ptr<F2AppClassRegistry> appClasses = {};

    // At creation, after the command manager: the news launcher and the URL handlers (news URLs,
    // news files, files opened in the application) appended to `urlHandler` in that order; the
    // chat status flags.
    std::function<void(F2UserContext&)> makeURLHandlers = {};
    std::function<void(F2UserContext&)> makeZQStatus = {};
    // At creation (true) and release (false): the hints' popover manager takes (or drops) the
    // preference manager and the key-value store.
    std::function<void(F2UserContext&, bool connect)> connectEducationPopoverManager = {};
    // A link of the release notes ran a function: the hints of the screens it opens come without
    // the button that turns all hints off.
    std::function<void(F2UserContext&)> holdHintsWithoutDismissAll = {};

    // startServices, step 1 (mail and people) and stopServices, step 5 (before the context drops
    // the upload and message services).
    std::function<void(F2UserContext&)> startMail = {};
    std::function<void(F2UserContext&)> stopMail = {};
    // The mail's status for the status strip: hands the message service's inbox status to the
    // function once the user's mailboxes are open (at once when they are), on the main thread;
    // never when there is no service or no status.
    std::function<void(F2UserContext&, std::function<void(std::shared_ptr<MSGStatusSource>)>)> whenMsgStatusReady = {};
    // startServices, push step: the notification settings model (before push registration).
    std::function<void(F2UserContext&)> makeNotificationSettingsModel = {};

    // startApps, step 1: builds the chat and returns its app; stopServices, step 4: takes it down.
    std::function<std::shared_ptr<F2App>(F2UserContext&)> setupZQ = {};
    std::function<void(F2UserContext&)> tearDownZQ = {};
    // startApps, step 5: the notifications settings item, registered with the settings app.
    std::function<void(F2UserContext&)> registerNotificationsSettingsItem = {};
    // The hardware-token warning, when due (apps started while connected; the transport running).
    // The hook holds (or finds) the check, which may be missing.
    std::function<void(F2UserContext&)> displayVFobWarningIfRequired = {};
    // The root user view became the URL segue performer: the news launcher and file handler follow.
    std::function<void(F2UserContext&, const std::shared_ptr<F2SeguePerformer>&)> setURLSeguePerformer = {};

    // The web app of a package shipped in the bundle, and whether the package is internal-only;
    // nothing when the package cannot be read.
    struct WebApp {
        std::shared_ptr<F2App> app = {};
        bool internal = false;
    };
    std::function<std::optional<WebApp>(F2UserContext&, const std::string& packageName)> makeWebApp = {};
};
