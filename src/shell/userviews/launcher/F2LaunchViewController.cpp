/*
 * Holds what both device forms of the launcher share: the icon list with its cache, the log-out
 * item, and the running of segues and typed commands. A reload takes the app names from the form,
 * gets an icon view for each and makes the launcher its delegate, so a tap comes back through
 * iconPressed to performSegue. There the segue either runs in place or goes to the launcher's
 * delegate. Typed text goes from runCommandText to the form's runCommand, which can look up the
 * segue with segueForTypedCommand. Callbacks stored here hold the launcher weakly, so they do
 * nothing once it is gone.
 */
#include "src/shell/userviews/launcher/F2LaunchViewController.h"

#include <cmath>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transaction.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/kxlib/F2UtilsApplication.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/Interfaces/F2InfoFeedbackAccountUUID.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2MessageAppInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/shell/userviews/launcher/F2LaunchViewControllerDelegate.h"
#include "src/shell/userviews/launcher/F2LaunchViewControllerPad.h"
#include "src/shell/userviews/launcher/F2LaunchViewControllerPhone.h"
#include "src/shell/userviews/launcher/F2LauncherCommandParser.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

using platform::ui::Color;
using platform::ui::ControlState;
using platform::ui::Rect;

namespace {

constexpr const char* kCouldNotRunTitle = "Could not run the function";

// Gives null when the bundle cannot be had; logoffButton passes that on as the background image.
std::shared_ptr<platform::ui::Image> launcherFrameworkImage(const std::string& name) {
    auto bundle = R2Ezo::bundle();
    return bundle ? bundle->imageNamed(name) : nullptr;
}

// Fills one placeholder for each call, so nested calls fill them from left to right: for the
// feedback subject the inner call gives "Feedback for KXA iPad (%@)" and the outer one puts the
// app version between the brackets. A format without a placeholder comes back unchanged.
std::string replaceFirst(std::string format, const std::string& value) {
    if (auto at = format.find("%@"); at != std::string::npos) format.replace(at, 2, value);
    return format;
}

}  // namespace

std::shared_ptr<F2LaunchViewController> F2LaunchViewController::launchViewControllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        return F2LaunchViewControllerPad::create(userContext);
    }
    return F2LaunchViewControllerPhone::create(userContext);
}

F2LaunchViewController::F2LaunchViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {}

F2LaunchViewController::~F2LaunchViewController() = default;

// Cannot be part of the constructor: self(), used here and in logoffButton, needs a shared_ptr
// that already owns the object. That is why build calls it straight after make_shared.
void F2LaunchViewController::init() {
    m_itemCache.clear();
    if (auto item = stackItem()) {
        item->setToolbarItems(F2AppStackItem::BarItems{platform::ui::BarButtonItem::createWithCustomView(logoffButton())});
    }
    std::weak_ptr<F2LaunchViewController> weak = self();
    m_backgroundObserver = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Application::kDidEnterBackgroundNotification, [weak](const platform::Notification&) {
            if (auto launcher = weak.lock()) launcher->applicationDidEnterBackground();
        });
}

void F2LaunchViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    setAccessibilityLayerId(std::string(kScreenId));
}

void F2LaunchViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Disabling actions keeps the frame and subview changes of the reload from starting implicit
    // layer animations. The reload has to stay between begin and commit for this to cover it.
    platform::ui::Transaction::begin();
    platform::ui::Transaction::setDisableActions(true);
    reloadIcons();
    platform::ui::Transaction::commit();
}

// --- Icons.

void F2LaunchViewController::reloadIcons() {
    // Only the list is emptied. The cache stays, so an app that is still enabled gets the same
    // icon view again, and a name that yields no icon is skipped without leaving a gap.
    m_items.clear();
    for (const auto& name : appsToDisplay()) {
        if (auto icon = createOrDequeIconViewForApp(name)) {
            m_items.push_back(icon);
            m_itemCache[name] = icon;
        }
    }
}

// Null has two meanings here: the app is available but has no cached view yet, or it is not
// available at all. createOrDequeIconViewForApp asks the registry again to tell them apart.
std::shared_ptr<F2LaunchIconView> F2LaunchViewController::dequeIconViewForApp(const std::string& appName) {
    auto context = userContext();
    auto app = context && context->appRegistry() ? context->appRegistry()->appWithName(appName) : nullptr;
    auto cached = m_itemCache.find(appName);
    if (app && app->isEnabled()) {
        return cached != m_itemCache.end() ? cached->second : nullptr;
    }
    // Dropping the entry means that an app which is enabled again later is asked for its icon
    // afresh. The built-in feedback icon also goes this way when the registry has no enabled app
    // of that name, so it is rebuilt on each reload.
    if (cached != m_itemCache.end()) m_itemCache.erase(cached);
    return nullptr;
}

std::shared_ptr<F2LaunchIconView> F2LaunchViewController::createOrDequeIconViewForApp(const std::string& appName) {
    auto icon = dequeIconViewForApp(appName);
    if (!icon) {
        auto context = userContext();
        auto app = context && context->appRegistry() ? context->appRegistry()->appWithName(appName) : nullptr;
        // An enabled app from the registry comes first; the built-in feedback icon is the fallback
        // for its one name. Any other name without an enabled app leaves the icon null.
        if (app && app->isEnabled()) {
            icon = app->launchIconView();
        } else if (appName == kF2AppNameFeedbackLauncher) {
            icon = createFeedbackLauncherIcon();
        }
    }
    if (icon) icon->setDelegate(std::static_pointer_cast<F2LaunchIconViewDelegate>(self()));
    return icon;
}

// The segue of this icon is a wrapper: when performed, it asks the message app's provider for a
// recipient and a compose segue, and sends that one through performSegue. Provider and delegate
// are captured when the icon is built, so a delegate set afterwards is not seen by an icon that
// already exists.
std::shared_ptr<F2LaunchIconView> F2LaunchViewController::createFeedbackLauncherIcon() {
    auto icon = F2LaunchIconView::iconView();
    icon->setTitle("Feedback");
    icon->setIcon(F2LaunchIconView::iconWithName("msg"));
    icon->setIconSelected(F2LaunchIconView::selectedIconWithName("msg"));
    auto segue = F2Segue::segueWithApp(kF2AppNameLauncher);
    // Needing no app stack, the wrapper is run in place by performSegue instead of being handed to
    // the delegate.
    segue->setRequiresAppStack(false);
    auto context = userContext();
    std::shared_ptr<F2MessageAppInterface> provider =
        context && context->interfaceManager()
            ? context->interfaceManager()->providerForInterface<F2MessageAppInterface>()
            : nullptr;
    // The launcher owns the icon and the icon keeps the segue, so a strong reference in the action
    // would close a cycle and keep the launcher alive.
    std::weak_ptr<F2LaunchViewController> weakLauncher = self();
    std::weak_ptr<F2LaunchViewControllerDelegate> weakDelegate = m_delegate;
    segue->setPerform([provider, weakLauncher, weakDelegate](F2Segue&) {
        const std::string device =
            platform::Device::current().idiom() != platform::Device::Idiom::Phone ? "iPad" : "iPhone";
        std::shared_ptr<F2Segue> compose;
        if (provider) {
            auto person = provider->personWithUUID(F2InfoFeedbackAccountUUID(), replaceFirst("KXA %@ Feedback", device));
            const std::string subject =
                replaceFirst(replaceFirst("Feedback for KXA %@ (%@)", device), F2Utils::appVersionFromBundle());
            compose = provider->composeSegueWithRecipient(person, subject, {}, nullptr);
        }
        if (compose) {
            if (auto launcher = weakLauncher.lock()) launcher->performSegue(compose, true);
        }
        // The dismissal is asked for even when no provider or compose segue was found. A delegate
        // that does not answer this request, like the phone's, is left alone.
        auto delegate = weakDelegate.lock();
        if (delegate && delegate->respondsToLaunchViewWantsToDismiss()) delegate->launchViewWantsToDismiss();
    });
    icon->setSegue(segue);
    return icon;
}

// --- Log-out.

std::shared_ptr<F2ActionItem> F2LaunchViewController::logoffButton() {
    std::weak_ptr<F2LaunchViewController> weak = self();
    auto pressed = [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto launcher = weak.lock()) launcher->logoffPressed();
    };
    auto item = F2ActionItem::create(0);
    // Before system version 7 the item is a clear container around a titled button, which gets the
    // action; from 7 on the item itself shows the images and gets it. Either way one control
    // responds to the tap.
    if (F2DeviceSystemMajorVersion() < 7) {
        item->setFrame({0, 0, 110, 44});
        item->setBackgroundColor(Color::clear());
        auto background = platform::ui::Image::named("msg_btn_star_normal_4_1_4");
        // The caps of 4 points at the left and right keep their shape while the middle stretches
        // to the button's width.
        if (background) background = background->stretchable({0, 4, 0, 4});
        auto pressedBackground = platform::ui::Image::named("msg_btn_star_pressed_4_1_4");
        if (pressedBackground) pressedBackground = pressedBackground->stretchable({0, 4, 0, 4});
        auto button = buttonWithTitle("Log Out", platform::ui::Image::named("globalnav_ic_logout.png"), background,
                                      pressedBackground);
        auto& screen = platform::ui::Screen::main();
        Rect frame = button->frame();
        // Centres the 90 by 28 button in the 110 by 44 item: x = (110 - 90) / 2 = 10 and y = (44 -
        // 28) / 2 = 8. Rounding to pixels keeps the edges sharp should other sizes leave a
        // fraction.
        frame.origin.x = screen.roundToPixels((item->bounds().width() - frame.width()) / 2);
        frame.origin.y = screen.roundToPixels((item->bounds().height() - frame.height()) / 2);
        button->setFrame(frame);
        button->addAction(platform::ui::ControlEvents::TouchUpInside, pressed);
        item->addSubview(button);
    } else {
        item->setFrame({0, 0, 96, 40});
        item->setBackgroundImage(launcherFrameworkImage("globalnav_ic_logout.png"));
        item->setBackgroundImage(launcherFrameworkImage("globalnav_ic_logout_pressed.png"), ControlState::Highlighted);
        item->addAction(platform::ui::ControlEvents::TouchUpInside, pressed);
    }
    item->setAccessibilityLabel("Log Out");
    return item;
}

std::shared_ptr<platform::ui::Button> F2LaunchViewController::buttonWithTitle(
    const std::string& title, std::shared_ptr<platform::ui::Image> leftIcon,
    std::shared_ptr<platform::ui::Image> backgroundImage, std::shared_ptr<platform::ui::Image> pressedBackgroundImage) {
    auto button = platform::ui::Button::create(platform::ui::ButtonType::Custom, Rect{0, 0, 90, 28});
    button->setBackgroundImage(std::move(backgroundImage));
    button->setBackgroundImage(std::move(pressedBackgroundImage), ControlState::Selected);
    button->setTitle(title);
    button->titleLabel()->setFont(platform::ui::Font::boldSystemFont(12));
    button->setTitleColor(Color::white(1, 0.9));
    button->setImage(std::move(leftIcon));
    // The title is pushed to the right and the icon pulled to the left, which opens a gap between
    // the two.
    button->setTitleEdgeInsets({0, 10, 0, 0});
    button->setImageEdgeInsets({0, -5, 0, 0});
    return button;
}

void F2LaunchViewController::logoffPressed() {
    performSegue(F2LauncherCommandParser::logOffSegue(), true);
    auto context = userContext();
    // Logging is optional: without a user context or its metrics the log-out segue has still been
    // performed.
    if (context && context->metrics()) context->metrics()->logEvent(kMetricsEventLogoutPressed);
}

// --- Segues.

void F2LaunchViewController::iconPressed(F2LaunchIconView& icon) {
    auto segue = icon.segue();
    // An icon without a segue ends here, before anything is reset or logged.
    if (!segue) return;
    auto context = userContext();
    // A tap on the icon that is already selected leaves the education popover mode as it is.
    if (!icon.selected() && context && context->educationPopoverManager()) context->educationPopoverManager()->resetMode();
    if (context && context->metrics()) {
        context->metrics()->logEvent(std::string(kMetricsEventMenuIcon) + "_" + segue->defaultApp());
        context->metrics()->logUsageEventWithType(kUsageEventIconPress, segue->defaultApp(), std::nullopt);
    }
    performSegue(segue, true);
}

// Source and user context are set before the choice of route, so the segue is prepared alike for
// both. In place, the animated flag is stored on the segue; the delegate receives it as an
// argument. With no delegate alive, a segue that needs a stack is not performed.
void F2LaunchViewController::performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) {
    if (!segue) return;
    segue->setSource(self());
    segue->setUserContext(userContext());
    if (segue->shouldPerformInAppStack(nullptr)) {
        segue->setAnimated(animated);
        segue->doPerform();
        return;
    }
    segue->setRequiresDefaultApp(true);
    if (auto delegate = m_delegate.lock()) delegate->launchViewControllerCannotPerformSegue(*this, segue, animated);
}

// --- Commands.

void F2LaunchViewController::runCommandText(const std::string& text) {
    auto command = F2Command::commandWithString(text);
    // Text that makes no command is ignored without a word to the user; the alert in
    // segueForTypedCommand is for a command that was made but has no segue.
    if (command) runCommand(command);
}

// The command must not be null, as its text is read for the log and the alert. A missing user
// context or command system is treated like an unknown command. The call returns null as soon as
// the alert is shown, and `onOk` runs later, so it must own or weakly hold whatever it uses.
std::shared_ptr<F2Segue> F2LaunchViewController::segueForTypedCommand(const std::shared_ptr<F2Command>& command,
                                                                      std::function<void()> onOk) {
    auto context = userContext();
    auto segue = context && context->commandSystem() ? context->commandSystem()->segueForCommand(command) : nullptr;
    if (segue) return segue;
    const std::string text = command->text();
    if (context && context->metrics()) context->metrics()->logEventWithString(kMetricsEventInvalidRunCommand, text);
    auto alert = F2AlertView::create(kCouldNotRunTitle, text);
    alert->addButtonWithTitle("OK", std::move(onOk));
    alert->show();
    return nullptr;
}
