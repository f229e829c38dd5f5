/*
 * Keeps the user's message settings in the local settings store in step with the server, and
 * supplies the settings screens with their message rows. A change made on a screen starts a
 * spinner and a timeout and is sent through msgSettings_; its answer comes back to
 * responseCallback on the main thread, which writes the store, ends the wait, tells listeners
 * where needed and reloads the settings table. The running timer is what marks an update as
 * pending, so an update's answer counts only while it runs. Objects are made through
 * initWithUserContext, since msgSettings_ and its weak callback can be set up only once a shared
 * pointer exists.
 */
#include "src/mail/ui/app/F2MessageSettingsSynchronizer.h"

#include <cmath>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/lists/F2MessageListsFactories.h"
#include "src/mail/ui/app/F2MessageComposeHooks.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/settings/screens/Cells/F2SettingTableViewCell.h"
#include "src/settings/screens/F2SettingsViewController.h"
#include "src/settings/screens/Entry/F2SettingsModalEntryViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2NotificationSettingsInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/theme/core/Utility/NSStringF2Utils.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportStateRunning.h"
#include "src/transport/Communication/Requests/MSG9/SetMsg9SettingsRequest.h"
#include "src/transport/msg/MessageUser.h"

namespace {

using platform::ui::ViewController;

constexpr const char* kNotAvailable = "Not available in this build";

// The device's clock, which tests drive.
std::int64_t deviceSeconds() { return static_cast<std::int64_t>(std::floor(platform::Date::now().secondsSince1970)); }

void showError(const std::string& message, const std::string& title) {
    auto alert = F2AlertView::create(title, message);
    alert->addButtonWithTitle("OK", [] {});
    alert->show();
}

// Gives null when the user context has gone, has no interface manager, or has no provider for the
// interface; callers test for that and show a substitute or do nothing.
std::shared_ptr<F2NotificationSettingsInterface> notificationSettings(const std::weak_ptr<F2UserContext>& weak) {
    const auto context = weak.lock();
    const auto& interfaces = context ? context->interfaceManager() : nullptr;
    return interfaces ? interfaces->providerForInterface<F2NotificationSettingsInterface>() : nullptr;
}

// The notification tables open beside the settings, which stay in view on the pad.
std::shared_ptr<F2TableViewController> notificationTableScreen(const std::weak_ptr<F2UserContext>& context,
                                                               const std::shared_ptr<F2Table>& table) {
    auto controller = F2TableViewController::create(context.lock(), table, 1);
    if (const auto item = controller->stackItem()) {
        item->setHidesMasterView(false);
        item->setHidesMasterViewWhenNotRoot(false);
    }
    return controller;
}

// Both copy rows share this reuse identifier, so a cell may come back from the other row. Each
// caller therefore sets the title, the detail text and the accessory every time.
std::shared_ptr<platform::ui::TableViewCell> copyCell(F2TableView& tableView) {
    auto cell = std::dynamic_pointer_cast<F2SettingTableViewCell>(tableView.dequeueReusableCell("autoCopyCell"));
    if (!cell) cell = F2SettingTableViewCell::create(platform::ui::TableViewCellStyle::Value1, "autoCopyCell");
    // Applied as the cell shows, after the table has given its cells their usual look.
    cell->setWillDisplayBlock([](F2SettingTableViewCell& shown) {
        shown.textLabel()->setTextColor(platform::ui::Color::whiteColor());
        if (const auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) shown.detailTextLabel()->setFont(*font);
        shown.detailTextLabel()->setTextColor(UIColorF2Theme::F2amber());
    });
    return cell;
}

}  // namespace

std::shared_ptr<F2MessageSettingsSynchronizer> F2MessageSettingsSynchronizer::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, TransactionManager* transactionManager,
    const std::shared_ptr<F2SettingsStore>& settingsStore, Clock clock) {
    // The callback below needs a weak pointer to the object, which the constructor cannot supply,
    // so msgSettings_ is made here and not there.
    auto self = std::make_shared<F2MessageSettingsSynchronizer>(userContext, settingsStore, std::move(clock));
    // Answers come on the transaction threads; the callback holds the synchroniser weakly and moves
    // each answer to the main thread.
    std::weak_ptr<F2MessageSettingsSynchronizer> weak = self;
    auto callback = [weak](MSG::MSGSettings::ResponseType type, bool success) {
        // An answer that arrives on the main thread is handled at once, before the call that
        // delivered it returns.
        if (platform::isMainThread()) {
            if (const auto strong = weak.lock()) strong->responseCallback(type, success);
            return;
        }
        // Only the type and the result travel with the block; the settings themselves are read
        // from msgSettings_ when the block runs.
        platform::dispatch::Queue::main()->async([weak, type, success] {
            if (const auto strong = weak.lock()) strong->responseCallback(type, success);
        });
    };
    // Without a user context the settings are created for user 0.
    const std::uint32_t user = userContext ? static_cast<std::uint32_t>(userContext->uuid()) : 0;
    self->msgSettings_ = MSG::MSGSettings::create(transactionManager, MSG::UUID(user), callback);
    self->setBackgroundDownloadingFlag();
    const auto& transport = userContext ? userContext->transport() : nullptr;
    // The first refresh is made here only if the transport is already running. Otherwise it waits
    // for a later call to refreshSettings or refreshIfNeeded.
    if (transport && std::dynamic_pointer_cast<TarvoTransportStateRunning>(transport->state())) self->refreshIfNeeded();
    return self;
}

// An empty clock is replaced by the device's clock, so clock_ can be called without a test.
F2MessageSettingsSynchronizer::F2MessageSettingsSynchronizer(const std::shared_ptr<F2UserContext>& userContext,
                                                             const std::shared_ptr<F2SettingsStore>& settingsStore, Clock clock)
    : userContext_(userContext), settingsStore_(settingsStore), clock_(clock ? std::move(clock) : Clock(&deviceSeconds)) {
    makeSelectors();
}

// The timer's block holds this object weakly, so stopping the timer here only spares the run loop
// a firing that would do nothing.
F2MessageSettingsSynchronizer::~F2MessageSettingsSynchronizer() {
    if (requestTimer_) requestTimer_->invalidate();
}

// The pointer from weak_from_this is of a base type and is cast down here. The result is empty
// while no shared pointer owns the object, as in the constructor, and again during destruction.
std::weak_ptr<F2MessageSettingsSynchronizer> F2MessageSettingsSynchronizer::weakSelf() {
    const auto strong = weak_from_this().lock();
    return strong ? std::static_pointer_cast<F2MessageSettingsSynchronizer>(strong) : nullptr;
}

void F2MessageSettingsSynchronizer::refreshSettings() {
    if (msgSettings_) msgSettings_->refresh();
}

// Refreshes only when more than kRefreshInterval whole seconds have passed since the last refresh
// made here. If that was at second 1000 and the interval is N, a call at 1000 + N does nothing and
// one at 1001 + N refreshes. A direct call to refreshSettings does not move lastRefresh_, and the
// time is noted when the request is made, not when it is answered.
void F2MessageSettingsSynchronizer::refreshIfNeeded() {
    const std::int64_t now = clock_();
    if (lastRefresh_ < now - static_cast<std::int64_t>(kRefreshInterval)) {
        refreshSettings();
        lastRefresh_ = now;
    }
}

// Listeners are held weakly, so adding one does not keep it alive. A null listener is ignored, and
// so is one already in the list, which would otherwise be called twice for each update.
void F2MessageSettingsSynchronizer::addListener(const std::shared_ptr<F2MessageSettingsListenerProtocol>& listener) {
    if (!listener) return;
    std::lock_guard lock(listenersMutex_);
    for (const auto& held : listeners_) {
        if (held.lock() == listener) return;
    }
    listeners_.push_back(listener);
}

// Takes a plain pointer so that a listener can remove itself even from its own destructor. Its
// weak pointer can no longer be locked by then, and the entry goes as an expired one; other
// expired entries are dropped on the way.
void F2MessageSettingsSynchronizer::removeListener(const F2MessageSettingsListenerProtocol* listener) {
    std::lock_guard lock(listenersMutex_);
    std::erase_if(listeners_, [listener](const std::weak_ptr<F2MessageSettingsListenerProtocol>& held) {
        const auto strong = held.lock();
        return !strong || strong.get() == listener;
    });
}

// Collects strong pointers under the lock and calls the listeners after releasing it, so a
// listener may add or remove listeners from within its method. The strong pointers keep each one
// alive for the round; a listener removed during the round may still be called once.
void F2MessageSettingsSynchronizer::notifyListeners(void (F2MessageSettingsListenerProtocol::*method)()) {
    std::vector<std::shared_ptr<F2MessageSettingsListenerProtocol>> alive;
    {
        std::lock_guard lock(listenersMutex_);
        std::erase_if(listeners_, [](const auto& held) { return held.expired(); });
        for (const auto& held : listeners_) {
            // A listener can go away between the clean-up above and this line, so the lock is
            // still tested.
            if (auto strong = held.lock()) alive.push_back(std::move(strong));
        }
    }
    for (const auto& listener : alive) ((*listener).*method)();
}

// Reads the stored copy and asks the server nothing; the text is empty once the store has gone.
std::string F2MessageSettingsSynchronizer::msg9Greeting() const {
    const auto store = settingsStore_.lock();
    return store ? store->objectForSettingKey(kGreeting).stringValue() : std::string();
}

// Downloading is the default: only the stored string kDownloadOnDemand turns it off. A missing
// context, store or value, or a value that is not a string, gives true. The store read here is the
// context's msgSettingsStore, not settingsStore_.
bool F2MessageSettingsSynchronizer::shouldBackgroundDownloadContent() const {
    const auto context = userContext_.lock();
    const auto store = context ? context->msgSettingsStore() : nullptr;
    const auto value = store ? store->objectForSettingKey(kDownloadContent) : platform::Value();
    return !(value.isString() && value.stringValue() == kDownloadOnDemand);
}

// Hands the stored choice to the message service. It runs once at creation and again after the
// user changes the choice, because the service is given a flag and not the setting itself.
void F2MessageSettingsSynchronizer::setBackgroundDownloadingFlag() {
    const auto context = userContext_.lock();
    if (context && context->messageService()) context->messageService()->setBackgroundDownloadContentFlag(shouldBackgroundDownloadContent());
}

// --- Updates.

bool F2MessageSettingsSynchronizer::willChangeGreeting(ViewController& screen, const std::string& text) {
    // Sends the new greeting and returns false whatever happens. This class writes the greeting to
    // the store only in responseCallback, once the server has accepted it, so a refused or
    // timed-out change leaves the stored text as it was.
    startSpinnerAndTimer(screen.view());
    if (msgSettings_) msgSettings_->updateMsg9Greeting(text);
    return false;
}

bool F2MessageSettingsSynchronizer::willChangeGreetingFromEditor(const std::shared_ptr<ViewController>& editor, const std::string& text) {
    // Set before the spinner starts, because startSpinnerAndTimer disables the bar buttons of the
    // pending screen and must find this editor there.
    pendingViewController_ = editor;
    startSpinnerAndTimer(editor ? editor->view() : nullptr);
    if (msgSettings_) msgSettings_->updateMsg9Greeting(text);
    return false;
}

// Sends the recipient for copies made while the user is out; a null recipient switches the copying
// off. The spinner goes on the pending screen, which openCopyScreen sets when it opens the copy
// settings.
void F2MessageSettingsSynchronizer::updateWhenOutCopySettings(const std::shared_ptr<MessageUser>& recipient, bool includeInternetMessages) {
    const auto pending = pendingViewController();
    startSpinnerAndTimer(pending ? pending->view() : nullptr);
    auto request = SetMsg9SettingsRequest::createOutCopyRequest(recipient);
    request->includeInternetMessages = includeInternetMessages;
    request->enabled = recipient != nullptr;
    if (msgSettings_) msgSettings_->updateOutCopySettings(request);
}

// Replaces the whole list of automatic copy recipients; an empty list switches the copying off.
// The request gets its own copy of the vector, so the caller may change or drop its list straight
// after the call.
void F2MessageSettingsSynchronizer::updateAlwaysCopySettings(const std::vector<std::shared_ptr<MessageUser>>& recipients) {
    const auto pending = pendingViewController();
    startSpinnerAndTimer(pending ? pending->view() : nullptr);
    auto copy = std::make_shared<SetMsg9SettingsRequest::Recipients>(recipients);
    auto request = SetMsg9SettingsRequest::createAutoFwdRequest(copy);
    request->enabled = !recipients.empty();
    if (msgSettings_) msgSettings_->updateAutoForwardSettings(request);
}

// The timeout timer doubles as the pending flag. stopSpinnerAndTimer clears it on success, failure
// and timeout alike, so code that needs this test must make it before calling that method.
bool F2MessageSettingsSynchronizer::isUpdatePending() const { return requestTimer_ && requestTimer_->isValid(); }

// Begins the wait for an update's answer. With a null view the spinner is made but placed nowhere,
// while the timeout and the disabled bar buttons work as usual.
void F2MessageSettingsSynchronizer::startSpinnerAndTimer(const std::shared_ptr<platform::ui::View>& view) {
    // One update is shown at a time: a second one takes the first one's spinner away.
    if (activityIndicatorView_) {
        activityIndicatorView_->stopAnimating();
        activityIndicatorView_->removeFromSuperview();
    }
    activityIndicatorView_ = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::WhiteLarge);
    if (view) {
        auto frame = activityIndicatorView_->frame();
        // Centres the spinner across the view: in a view 320 wide, a spinner 36 wide starts at
        // (320 - 36) / 2 = 142.
        frame.origin.x = (view->bounds().width() - frame.width()) / 2;
        frame.origin.y = kSpinnerTop;
        activityIndicatorView_->setFrame(frame);
        view->addSubview(activityIndicatorView_);
    }
    activityIndicatorView_->startAnimating();
    // The earlier timer must be stopped, or it would report a timeout for the new update too soon.
    // The time allowed counts from the latest update.
    if (requestTimer_) requestTimer_->invalidate();
    std::weak_ptr<F2MessageSettingsSynchronizer> weak = weakSelf();
    requestTimer_ = platform::RunLoop::main().scheduleTimer(kRequestTimeout, false, [weak](platform::Timer&) {
        if (const auto strong = weak.lock()) strong->requestTimedOut();
    });
    // The pending screen's buttons stay disabled until stopSpinnerAndTimer, so they cannot be
    // tapped while the answer is awaited.
    setBarButtonsEnabled(false);
}

// Ends the wait, however it came about. The stopped spinner stays in its view until the next
// update's start removes it.
void F2MessageSettingsSynchronizer::stopSpinnerAndTimer() {
    if (activityIndicatorView_) activityIndicatorView_->stopAnimating();
    if (requestTimer_) requestTimer_->invalidate();
    requestTimer_.reset();
    setBarButtonsEnabled(true);
}

// Does nothing without a pending screen or its navigation item, and skips a button the item does
// not have.
void F2MessageSettingsSynchronizer::setBarButtonsEnabled(bool enabled) {
    const auto pending = pendingViewController();
    if (!pending) return;
    const auto& item = pending->navigationItem();
    if (!item) return;
    if (const auto left = item->leftBarButtonItem()) left->setEnabled(enabled);
    if (const auto right = item->rightBarButtonItem()) right->setEnabled(enabled);
}

// Stopping first clears the pending state, so an answer that comes after the timeout is dropped by
// responseCallback. The store then keeps its old value until a later read answer brings the
// server's.
void F2MessageSettingsSynchronizer::requestTimedOut() {
    stopSpinnerAndTimer();
    showError("Updating Message settings timed out", "Timed Out");
}

// --- Answers.

void F2MessageSettingsSynchronizer::storeOutCopy() {
    const auto store = settingsStore_.lock();
    if (!store || !msgSettings_) return;
    const auto outCopy = msgSettings_->outCopySettings();
    // No user is stored as an empty name, which the settings row shows as "None".
    store->setObjectForSettingKey(platform::Value(outCopy.user ? outCopy.user->displayName() : std::string()), kWhenOutCopyRecipient);
    store->setBoolForSettingKey(outCopy.includeInternet, kWhenOutCopyIncludeInternet);
}

// Stores the recipients' names as msgSettings_ gives them; the settings row shows that text as it
// stands, or "None" when it is empty.
void F2MessageSettingsSynchronizer::storeAutoForward() {
    const auto store = settingsStore_.lock();
    if (!store || !msgSettings_) return;
    store->setObjectForSettingKey(platform::Value(msgSettings_->autoForwardSettings().names), kAlwaysCopyRecipient);
}

// Handles each answer on the main thread. Read answers go quietly into the store when they succeed
// and are otherwise ignored, without touching the spinner or the timer. Update answers count only
// while an update is pending; a failure ends the wait and shows an error, with the store
// unchanged. Every path reaches the table reload at the end.
void F2MessageSettingsSynchronizer::responseCallback(MSG::MSGSettings::ResponseType type, bool success) {
    const auto store = settingsStore_.lock();
    const auto storeGreeting = [&] {
        if (!store || !msgSettings_) return;
        const std::string greeting = msgSettings_->msg9Greeting();
        // The text passes through a conversion that may give no result, in which case an empty
        // greeting is stored.
        store->setObjectForSettingKey(
            platform::Value(NSStringF2Utils::stringWithUTF8StringAndRecovery(greeting.c_str()).value_or(std::string())), kGreeting);
    };
    switch (type) {
        case MSG::MSGSettings::GreetingRead:
            if (success) storeGreeting();
            break;
        case MSG::MSGSettings::GreetingUpdate:
            // An answer that comes after the timeout is dropped here; the user has already been
            // told that the update timed out.
            if (!isUpdatePending()) break;
            if (!success) {
                stopSpinnerAndTimer();
                showError("Updating MSG9 greeting failed", "Error");
                break;
            }
            // The store is written before the listeners are told, so a listener that calls
            // msg9Greeting gets the new text.
            storeGreeting();
            stopSpinnerAndTimer();
            notifyListeners(&F2MessageSettingsListenerProtocol::messageMSG9DidUpdate);
            break;
        case MSG::MSGSettings::OutCopyRead:
            if (success) storeOutCopy();
            break;
        case MSG::MSGSettings::AutoForwardRead:
            if (success) storeAutoForward();
            break;
        case MSG::MSGSettings::OutCopyUpdate:
        case MSG::MSGSettings::AutoForwardUpdate:
            // Both kinds of copy update share this path and its error text; only the part of the
            // store that is written differs.
            if (!isUpdatePending()) break;
            if (!success) {
                stopSpinnerAndTimer();
                showError("Updating copy settings failed", "Error");
                break;
            }
            if (type == MSG::MSGSettings::OutCopyUpdate) {
                storeOutCopy();
            } else {
                storeAutoForward();
            }
            stopSpinnerAndTimer();
            break;
        case MSG::MSGSettings::ComposeSettingsRead: {
            if (!success || !store || !msgSettings_) break;
            const auto options = msgSettings_->composeOptions();
            // True only when both values from the last compose are stored. If either is missing,
            // the block below may write both, replacing the one that was there.
            const bool bothLastCompose =
                store->hasValueForSettingKey(kDefaultsToBccLastCompose) && store->hasValueForSettingKey(kEmailModeEnabledLastCompose);
            // The last-compose values are filled from the server's only if an earlier answer has
            // already been recorded. With an empty store that nothing else writes, the first
            // answer skips this and sets kSettingsReceived, the second fills both values, and the
            // third finds them present and leaves them alone. The test must stay above the line
            // that sets kSettingsReceived, or the first answer would fill them too.
            if (!bothLastCompose && store->hasValueForSettingKey(kSettingsReceived)) {
                store->setBoolForSettingKey(options.defaultsToBcc, kDefaultsToBccLastCompose);
                store->setBoolForSettingKey(options.emailModeEnabled, kEmailModeEnabledLastCompose);
            }
            store->setBoolForSettingKey(true, kSettingsReceived);
            store->setBoolForSettingKey(options.emailModeEnabled, kEmailModeEnabled);
            store->setBoolForSettingKey(options.defaultsToBcc, kDefaultsToBcc);
            store->setBoolForSettingKey(options.expnTortureEnabled, kExpnTortureEnabled);
            store->setBoolForSettingKey(options.autoFwdRestricted, kAutoFwdRestricted);
            // Told last, when all the values above are in the store, so listeners do not see a
            // mixture of old and new.
            notifyListeners(&F2MessageSettingsListenerProtocol::messageSettingsDidUpdate);
            break;
        }
    }
    // The table is held weakly and is known only after one of the row makers below has recorded
    // it; until then, or once its screen has gone, there is nothing to reload.
    if (const auto table = msgSettingsTableView_.lock()) table->reloadData();
}

// --- The settings screens' own rows.

void F2MessageSettingsSynchronizer::pushScreen(ViewController& from, const std::shared_ptr<ViewController>& screen) {
    // Hooks and factories may give no screen, and then nothing is pushed.
    if (!screen) return;
    // The screen's own navigation controller comes first. Only a screen without one goes through
    // its app stack, where the new screen is pushed on the detail side.
    if (const auto navigation = from.navigationController()) {
        navigation->pushViewController(screen, true);
        return;
    }
    const auto self = std::dynamic_pointer_cast<ViewController>(from.shared_from_this());
    if (const auto stack = F2ViewControllerAppStack::appStack(self)) stack->pushViewController(screen, F2AppStackContextDetail, true);
}

// Fills the tables of blocks, keyed by selector name, that the settings screens use for message
// rows: cell makers, tap actions, conditions for showing a row, and hooks run before a value
// changes. It runs in the constructor, when msgSettings_ is still null and weakSelf is empty, so
// the blocks read both at the time they are called.
void F2MessageSettingsSynchronizer::makeSelectors() {
    // The blocks belong to the synchroniser and run only while it lives (the screens hold it).
    auto& s = selectors_;
    s.cellMakers["whenOutCopyCellWithSettingsViewController:tableView:sectionDictionary:rowDictionary:"] =
        [this](F2SettingsViewController&, F2TableView& tableView, const platform::Value&, const platform::Value& row) {
            // Remembers the table so that responseCallback can reload it when an answer changes
            // the names shown here.
            msgSettingsTableView_ = std::dynamic_pointer_cast<F2TableView>(tableView.shared_from_this());
            auto cell = copyCell(tableView);
            const auto store = settingsStore_.lock();
            const auto value = store ? store->objectForSettingKey(kWhenOutCopyRecipient).stringValue() : std::string();
            cell->textLabel()->setText(row["Title"].stringValue());
            cell->detailTextLabel()->setText(value.empty() ? "None" : value);
            cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
            return cell;
        };
    s.cellMakers["alwaysCopyCellWithSettingsViewController:tableView:sectionDictionary:rowDictionary:"] =
        [this](F2SettingsViewController&, F2TableView& tableView, const platform::Value&, const platform::Value& row) {
            auto cell = copyCell(tableView);
            const auto store = settingsStore_.lock();
            const auto value = store ? store->objectForSettingKey(kAlwaysCopyRecipient).stringValue() : std::string();
            cell->textLabel()->setText(row["Title"].stringValue());
            // An empty stored value means that no recipient is set.
            cell->detailTextLabel()->setText(value.empty() ? "None" : value);
            cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
            return cell;
        };
    s.cellMakers["inAppBadgesCellWithSettingsViewController:tableView:sectionDictionary:rowDictionary:"] =
        [this](F2SettingsViewController&, F2TableView& tableView, const platform::Value&,
               const platform::Value& row) -> std::shared_ptr<platform::ui::TableViewCell> {
            // Every settings answer reloads the table: the row's cell is reused, not made again.
            if (auto reused = tableView.dequeueReusableCell(kInAppBadgeCellIdentifier)) return reused;
            // The row's description may give its own height; otherwise the default is used.
            const double height = row.contains("RowHeight") ? row["RowHeight"].doubleValue(kDefaultBadgeRowHeight) : kDefaultBadgeRowHeight;
            // Without a notification provider the row still appears, with a text saying that it is
            // not available.
            if (const auto settings = notificationSettings(userContext_)) return settings->inAppBadgeCell(height);
            return F2TableViewCell::cellWithTitle(row["Title"].stringValue(), std::string(kNotAvailable));
        };
    s.cellMakers["clearCustomFolderOrderCellWithSettingsViewController:tableView:sectionDictionary:rowDictionary:"] =
        [this](F2SettingsViewController&, F2TableView& tableView, const platform::Value&, const platform::Value& row) {
            msgSettingsTableView_ = std::dynamic_pointer_cast<F2TableView>(tableView.shared_from_this());
            auto cell = std::dynamic_pointer_cast<F2SettingTableViewCell>(tableView.dequeueReusableCell("customFolderOrderCell"));
            // This row has its own reuse identifier because its cell style differs from that of
            // the copy rows; a shared one could bring back a cell of the wrong style.
            if (!cell) cell = F2SettingTableViewCell::create(platform::ui::TableViewCellStyle::Default, "customFolderOrderCell");
            cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::None);
            cell->textLabel()->setText(row["Title"].stringValue());
            return std::static_pointer_cast<platform::ui::TableViewCell>(cell);
        };
    // Shared by the two copy rows, with whenOut choosing between them. The row actions capture it
    // by value, since this local is gone when they run.
    const auto openCopyScreen = [this](F2SettingsViewController& screen, bool whenOut) {
        const auto& make = F2MessageComposeHooks::shared().copySettingsController;
        const auto context = userContext_.lock();
        // The screen is made by a hook that may not be set. Without the hook, without a user
        // context, or when the hook gives no screen, the user is told that the feature is not
        // available.
        const auto screenOut =
            make && context ? make(context, whenOut, msgSettings_, settingsStore_.lock(), weakSelf()) : nullptr;
        if (!screenOut) {
            F2MessageListHooks::showNotAvailable();
            return;
        }
        // Recorded so that the updates sent from the copy screen put their spinner on it and
        // disable its bar buttons.
        pendingViewController_ = screenOut;
        pushScreen(screen, screenOut);
    };
    s.rowActions["didSelectWhenOutCopyCellWithSettingsViewController:tableView:sectionDictionary:rowDictionary:"] =
        [openCopyScreen](F2SettingsViewController& screen, F2TableView&, const platform::Value&, const platform::Value&) {
            openCopyScreen(screen, true);
        };
    s.rowActions["didSelectAlwaysCopyCellWithSettingsViewController:tableView:sectionDictionary:rowDictionary:"] =
        [openCopyScreen](F2SettingsViewController& screen, F2TableView&, const platform::Value&, const platform::Value&) {
            openCopyScreen(screen, false);
        };
    s.rowActions["didSelectInAppBadgesCellWithSettingsViewController:tableView:sectionDictionary:rowDictionary:"] =
        [this](F2SettingsViewController& screen, F2TableView&, const platform::Value&, const platform::Value&) {
            const auto settings = notificationSettings(userContext_);
            const auto table = settings ? settings->inAppBadgeTableForApp(kMailApp) : nullptr;
            // Without a provider or a table for the mail app the tap does nothing.
            if (!table) return;
            auto controller = notificationTableScreen(userContext_, table);
            pendingViewController_ = controller;
            pushScreen(screen, controller);
        };
    s.rowActions["showPushNotificationSettingsWithSettingsViewController:tableView:sectionDictionary:rowDictionary:"] =
        [this](F2SettingsViewController& screen, F2TableView&, const platform::Value&, const platform::Value& row) {
            const auto settings = notificationSettings(userContext_);
            const auto table = settings ? settings->notificationTableForApp(kMailApp) : nullptr;
            if (!table) return;
            // The row's title replaces the table's own, so the opened screen is headed like the
            // row that led to it; a title that is not a string is ignored.
            if (row["Title"].isString()) table->setTitle(row["Title"].stringValue());
            pushScreen(screen, notificationTableScreen(userContext_, table));
        };
    // The row is hidden when there is no notification provider as well as when server
    // notifications are off for the mail app.
    s.rowPredicates["shouldShowPushNotificationSettings"] = [this] {
        const auto settings = notificationSettings(userContext_);
        return settings && settings->serverNotificationsEnabledForApp(kMailApp);
    };
    // Offers the clearing row only if the main user's folder list is an account folder list whose
    // model reports a custom order. A missing context, service, list or model hides the row.
    s.rowPredicates["shouldShowClearCustomFolderOrderCell"] = [this] {
        const auto context = userContext_.lock();
        const auto& service = context ? context->messageService() : nullptr;
        const auto list = service ? std::dynamic_pointer_cast<F2MessageAccountFolderList>(service->folderListForOwner(service->mainUser()))
                                  : nullptr;
        return list && list->model() && list->model()->userHasCustomFolderOrder();
    };
    s.rowActions["didSelectClearCustomFolderOrderCellWithSettingsViewController:tableView:sectionDictionary:rowDictionary:"] =
        [this](F2SettingsViewController&, F2TableView&, const platform::Value&, const platform::Value&) {
            auto alert = F2AlertView::create("Clear local folder order?",
                                             "This will revert the local ordering of folders to match the order on the terminal.");
            alert->addButtonWithTitle("Cancel", [] {});
            // The alert can outlast this call, so its button holds the context weakly and looks up
            // the service and the list again when tapped.
            std::weak_ptr<F2UserContext> weak = userContext_;
            alert->addButtonWithTitle("Ok", [weak] {
                const auto context = weak.lock();
                const auto& service = context ? context->messageService() : nullptr;
                const auto list = service ? std::dynamic_pointer_cast<F2MessageAccountFolderList>(
                                                service->folderListForOwner(service->mainUser()))
                                          : nullptr;
                // Tested again because the list or its model may have changed or gone while the
                // alert was open.
                if (list && list->model()) list->model()->clearCustomTagArrangement();
            });
            alert->show();
        };
    s.rowActions["didChangeBackgroundDownloadContentWithSettingsViewController:tableView:sectionDictionary:rowDictionary:"] =
        [this](F2SettingsViewController& screen, F2TableView&, const platform::Value& section, const platform::Value& row) {
            // The choice must be stored before the next line, which reads it back from the store;
            // in the other order the service would be given the previous choice.
            screen.didSelectChoiceCellInSectionDictionary(section, row);
            setBackgroundDownloadingFlag();
        };
    s.willChangeHooks["settingsViewController:willChangeGreeting:"] =
        [this](F2SettingsViewController& screen, F2SettingsModalEntryViewController* entry, const platform::Value& value) {
            // With an editor, that screen becomes the pending one and carries the spinner. Without
            // one the change came from the settings screen itself, and the spinner goes there.
            // Both paths return false.
            if (entry) {
                return willChangeGreetingFromEditor(std::dynamic_pointer_cast<ViewController>(entry->shared_from_this()),
                                                    value.stringValue());
            }
            return willChangeGreeting(screen, value.stringValue());
        };
}
