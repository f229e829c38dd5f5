#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/shell/userviews/launcher/F2AutoCompleteViewControllerPadDelegate.h"

namespace platform::ui {
class View;
}
class F2Command;
class F2SearchBar;
class F2UserContext;
class F2ViewController;

// What the launcher needs of its autocomplete screens (the phone's search screen, the tablet's
// search panel). They are made by the home screens' library, which sits above the launcher, so
// the composition root installs the makers (`setMakers`); without them the launcher's own search
// field hands the typed text over as a command. Main thread only.
class F2LauncherAutoComplete {
public:
    using Maker = std::function<std::shared_ptr<F2LauncherAutoComplete>(const std::shared_ptr<F2UserContext>&)>;

    // A null maker leaves that form without an autocomplete.
    static void setMakers(Maker phone, Maker pad);
    static std::shared_ptr<F2LauncherAutoComplete> makePhone(const std::shared_ptr<F2UserContext>& userContext);
    static std::shared_ptr<F2LauncherAutoComplete> makePad(const std::shared_ptr<F2UserContext>& userContext);

    virtual ~F2LauncherAutoComplete() = default;

    // The screen itself (the sender of the delegate's calls).
    virtual std::shared_ptr<F2ViewController> autoCompleteViewController() = 0;
    virtual void setAutoCompleteDelegate(std::weak_ptr<F2AutoCompleteViewControllerDelegate> delegate) = 0;
    virtual std::shared_ptr<F2SearchBar> autoCompleteSearchBar() const = 0;
    // The view behind the panel that takes background taps; none on the phone.
    virtual std::shared_ptr<platform::ui::View> autoCompleteBackgroundView() const { return nullptr; }

    // The command of `command` ran: the result it carries joins the recent searches.
    virtual void autoCompleteCommandDidSucceed(const F2Command& command) = 0;
    // Running it failed (the tablet's field takes the keyboard again).
    virtual void autoCompleteRunCommandDidFail() {}
    // The tablet's launcher hides the panel.
    virtual void dismissAutocomplete() {}
    // The phone's screen closes its search without reloading its list.
    virtual void ignoreNextSearchBarDeactivate() {}
    // The phone's screen fades its list in.
    virtual void animateIn() {}
};
