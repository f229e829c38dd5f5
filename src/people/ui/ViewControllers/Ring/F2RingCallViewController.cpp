/*
 * Takes a call from tap to hang-up by sending requests to F2RingDataService and reacting to its
 * delegate callbacks. start() builds the service and controls and asks for the user's numbers,
 * which fill the FROM row. placeCall() leads to didMakeCallForQuery(), which keeps the call's guid
 * and starts a poller; the polled status then drives the label, the buttons and the end of
 * polling. A button that sends a request stays off until its answer, good or bad, turns it on
 * again.
 */
#include "src/people/ui/ViewControllers/Ring/F2RingCallViewController.h"

#include "platform/app/Device.h"
#include "platform/foundation/Date.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/people/API/Ring/F2RingDataService.h"
#include "src/people/API/Ring/Requests/F2RingQuery.h"
#include "src/people/Model/Ring/F2RingOptionList.h"
#include "src/people/ui/ViewControllers/Ring/F2RingCallFromViewController.h"
#include "src/people/ui/ViewControllers/Ring/F2RingCallStatusPoller.h"
#include "src/settings/ui/Authentication/UI/F2LoginControls.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::IndexPath;

namespace {

// The colour is kept as a function, not a value, so it is looked up when a status is shown and not
// when the static entries are first built.
struct CallState {
    const char* text;
    platform::ui::Color (*colour)();
};

// Maps a status to its label text and colour. The result points to a static, so the caller never
// frees it. Null means a status with nothing to show, for which the caller blanks the label.
const CallState* stateOf(const std::string& status) {
    static const CallState initiating{"Connecting...", &UIColorF2Theme::F2amber};
    static const CallState connected{"Connected", &UIColorF2Theme::F2green};
    static const CallState disconnected{"Disconnected", &UIColorF2Theme::F2red};
    if (status == "CALL_INITIATING") return &initiating;
    if (status == "CALL_CONNNECTED") return &connected;  // the phone system spells it so
    if (status == "CALL_DISCONNECTED") return &disconnected;
    return nullptr;
}

void ringAlert(const std::string& title, const std::string& message) {
    auto view = F2AlertView::alertViewWithTitle(title, message);
    view->addButtonWithTitle("OK", {});
    view->show();
}

bool isPadIdiom() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

}  // namespace

std::shared_ptr<F2RingCallViewController> F2RingCallViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::string& toNumber, const std::string& appName) {
    auto screen = std::make_shared<F2RingCallViewController>(userContext, toNumber, appName);
    // start() takes weak pointers to the screen, which needs a shared_ptr that already owns it;
    // inside the constructor there is none yet.
    screen->start();
    return screen;
}

F2RingCallViewController::F2RingCallViewController(const std::shared_ptr<F2UserContext>& userContext, std::string toNumber,
                                                   std::string appName)
    : F2ViewController(userContext), m_toNumber(std::move(toNumber)), m_appName(std::move(appName)) {}

F2RingCallViewController::~F2RingCallViewController() {
    // The table is null if the view never loaded. Otherwise it may outlive this screen in its view
    // tree, so its links back are cut.
    if (m_tableView) {
        m_tableView->setDelegate(std::weak_ptr<platform::ui::TableViewDelegate>());
        m_tableView->setDataSource(std::weak_ptr<platform::ui::TableViewDataSource>());
    }
}

void F2RingCallViewController::start() {
    setTitle("Call");
    // The screen owns its buttons, so a strong pointer in their closures would form a cycle and
    // the screen would never be freed.
    std::weak_ptr<F2RingCallViewController> weak = sharedAs<F2RingCallViewController>();
    navigationItem()->setLeftBarButtonItem(platform::ui::BarButtonItem::create("Close", platform::ui::BarButtonItemStyle::Plain, [weak](platform::ui::BarButtonItem&) {
        if (const auto self = weak.lock()) self->closeTapped();
    }));
    const auto context = userContext();
    std::shared_ptr<F2KeyValueDatabase> cache;
    if (context && context->tarvoManager())
        cache = F2KeyValueDatabase::create(context->uuid(), context->tarvoManager(), F2KeyValueDatabaseContextRing);
    m_dataService = std::make_shared<F2RingDataService>(std::weak_ptr<F2RingDataServiceDelegate>(sharedAs<F2RingCallViewController>()),
                                                        Tarvo::Sender::create(context ? context->transport() : nullptr), cache);
    m_placeCallButton = F2LoginControls::createSmoothBlueLoginButtonWithTarget(
        [weak] {
            if (const auto self = weak.lock()) self->placeCall();
        },
        "Place Call");
    m_endCallButton = F2LoginControls::createBlackLoginButtonWithTarget(
        [weak] {
            if (const auto self = weak.lock()) self->endCall();
        },
        "End Call");
    // Both buttons have the same frame, so just one may be visible at a time; showInCall() swaps
    // them.
    m_endCallButton->setHidden(true);
    m_status = platform::ui::Label::create("");
    m_status->setTextAlignment(platform::ui::TextAlignment::Center);
    m_status->setBackgroundColor(platform::ui::Color::clear());
    if (const auto font = UIFontF2Theme::F2kestrolanUnicodeI(16)) m_status->setFont(*font);
    m_status->setAccessibilityIdentifier("kxat.ring.status");
    // The answer may come before the view is loaded: reload() then skips the missing table, and
    // viewWillAppear() shows the list later.
    m_dataService->getCallInfoForQuery(std::make_shared<F2RingGetCallInfoQuery>(m_appName, m_toNumber));
}

void F2RingCallViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto root = view();
    m_tableView = F2TableView::create(root->bounds(), platform::ui::TableViewStyle::Grouped);
    m_tableView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    m_tableView->setScrollEnabled(false);
    auto self = sharedAs<F2RingCallViewController>();
    m_tableView->setDelegate(std::static_pointer_cast<F2TableViewDelegate>(self));
    m_tableView->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    root->addSubview(m_tableView);
    // The table fills the whole view, so the label and buttons are added after it to lie on top
    // and stay reachable.
    if (m_status) root->addSubview(m_status);
    if (m_placeCallButton) root->addSubview(m_placeCallButton);
    if (m_endCallButton) root->addSubview(m_endCallButton);
    layout();
}

void F2RingCallViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    layout();
    // After a return from the Call From screen the shared list may have another selection, so the
    // FROM row is read again.
    reload();
}

// A sheet or a rotation gives the view its size after it appeared: lay out again from it.
void F2RingCallViewController::viewDidLayoutSubviews() {
    F2ViewController::viewDidLayoutSubviews();
    layout();
}

void F2RingCallViewController::layout() {
    if (!isViewLoaded()) return;
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    if (m_status) m_status->setFrame({width / 2 - 100, 210, 200, 40});
    // On a view 320 wide and 480 high, not on a pad, top is 480 - 100 = 380 and the buttons start
    // at x 100. They end at y 435, 45 points above the bottom edge; on a pad that gap is 65.
    const double top = bounds.height() - (isPadIdiom() ? 120 : 100);
    for (const auto& button : {m_placeCallButton, m_endCallButton})
        if (button) button->setFrame({width / 2 - 60, top, 120, 55});
}

void F2RingCallViewController::reload() {
    if (m_tableView) m_tableView->reloadData();
}

void F2RingCallViewController::setFromList(std::shared_ptr<F2RingOptionList> list) {
    m_fromList = std::move(list);
    reload();
}

std::optional<std::string> F2RingCallViewController::titleForHeader(platform::ui::TableView&, std::size_t section) {
    return section == 0 ? "FROM" : "TO";
}

std::shared_ptr<platform::ui::TableViewCell> F2RingCallViewController::cellForRow(platform::ui::TableView& tableView,
                                                                                  const IndexPath& indexPath) {
    // Both sections share one reuse identifier, so a cell may come back with the other row's
    // state. Each branch below therefore sets text, accessory and interaction in full.
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.dequeueReusableCell("RingCallCell"));
    if (!cell) cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Value1, "RingCallCell");
    auto label = cell->textLabel();
    label->setTextAlignment(platform::ui::TextAlignment::Center);
    label->setTextColor(UIColorF2Theme::F2white());
    label->setBackgroundColor(platform::ui::Color::clear());
    if (const auto font = UIFontF2Theme::F2kestrolanUnicodeI(13)) label->setFont(*font);
    cell->setAccessibilityIdentifier(indexPath.section() == 0 ? "kxat.ring.from" : "kxat.ring.to");
    if (indexPath.section() == 1) {
        label->setText(m_toNumber);
        cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::None);
        cell->setUserInteractionEnabled(false);
    } else if (m_fromList && m_fromList->selection()) {
        label->setText(m_fromList->selection()->displayNumber());
        cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
        cell->setUserInteractionEnabled(true);
    } else {
        label->setText("Data unavailable");
        cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::None);
        cell->setUserInteractionEnabled(false);
    }
    return cell;
}

void F2RingCallViewController::didSelect(platform::ui::TableView& tableView, const IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    if (indexPath.section() != 0 || !m_fromList || !m_fromList->selection()) return;
    auto list = std::make_shared<F2RingCallFromViewController>(m_fromList, userContext());
    list->setTitle("Call From");
    if (const auto navigation = navigationController()) navigation->pushViewController(list, true);
}

void F2RingCallViewController::placeCall() {
    m_placeCallButton->setUserInteractionEnabled(false);
    // The cast gives null for a missing list, a missing selection or an option that is not an
    // F2RingCallableOption; all three end in the same alert, with no request sent.
    const auto from = std::dynamic_pointer_cast<F2RingCallableOption>(m_fromList ? m_fromList->selection() : nullptr);
    if (!from) {
        KXLOG_ERROR(KXConsoleCategory::RING, "Could not place call, invalid numbers.");
        ringAlert("Error", "Invalid numbers.");
        // No answer will follow on this path, so the button is turned on again here.
        m_placeCallButton->setUserInteractionEnabled(true);
        return;
    }
    m_dataService->makeCallForQuery(std::make_shared<F2RingMakeCallQuery>(m_appName, from, m_toNumber));
}

void F2RingCallViewController::showInCall(bool inCall) {
    m_placeCallButton->setHidden(inCall);
    m_endCallButton->setHidden(!inCall);
}

void F2RingCallViewController::endCall() {
    // There is no guid before the first call is placed or after a successful cancel, and so
    // nothing to end.
    if (!m_currentCallGuid) return;
    m_endCallButton->setUserInteractionEnabled(false);
    m_dataService->cancelCallForQuery(std::make_shared<F2RingCancelCallQuery>(m_appName, *m_currentCallGuid));
}

void F2RingCallViewController::closeTapped() {
    if (const auto presenter = presentingViewController()) presenter->dismissViewController(true);
    else dismissViewController(true);
}

void F2RingCallViewController::didGetCallInfoForQuery(const F2RingGetCallInfoQuery&, const List& fromList) { setFromList(fromList); }

void F2RingCallViewController::failedToGetCallInfoForQuery(const F2RingGetCallInfoQuery&, const platform::Error& error) {
    KXLOG_ERROR(KXConsoleCategory::RING, "%s", error.localizedDescription().c_str());
    // The alert is kept for when there is no number to call from. If an earlier answer left a
    // list, the failure is just logged and the screen stays usable.
    if (!m_fromList || m_fromList->count() == 0) ringAlert("Fetching failed", error.localizedDescription());
    reload();
}

void F2RingCallViewController::didMakeCallForQuery(const F2RingMakeCallQuery& query, const std::string& guid) {
    showInCall(true);
    // Turned on while hidden, so that it responds when showInCall(false) brings it back.
    m_placeCallButton->setUserInteractionEnabled(true);
    m_currentCallGuid = guid;
    // An earlier poller would go on asking about its old guid, and its answers would reach the
    // same callbacks.
    if (m_poller) m_poller->stop();
    m_poller = std::make_shared<F2RingCallStatusPoller>(m_dataService, guid, query.from ? query.from->callMode() : std::string(), m_appName);
    m_poller->start();
}

void F2RingCallViewController::failedToMakeCallForQuery(const F2RingMakeCallQuery&, const platform::Error& error) {
    m_placeCallButton->setUserInteractionEnabled(true);
    KXLOG_ERROR(KXConsoleCategory::RING, "%s", error.localizedDescription().c_str());
    ringAlert("Call failed", error.localizedDescription());
}

void F2RingCallViewController::didGetCallStatusForQuery(const F2RingGetCallStatusQuery&, const std::string& status) {
    const auto* state = stateOf(status);
    // A status that stateOf() does not know clears the text but still counts as a good answer
    // below: polling goes on and the timeout starts afresh.
    m_status->setText(state ? state->text : "");
    if (state) m_status->setTextColor(state->colour());
    if (status == "CALL_DISCONNECTED") {
        if (m_poller) m_poller->stop();
        showInCall(false);
    } else {
        m_lastPoll = platform::Date::now().secondsSince1970;
    }
}

void F2RingCallViewController::failedToGetCallStatusForQuery(const F2RingGetCallStatusQuery&, const platform::Error& error) {
    KXLOG_ERROR(KXConsoleCategory::RING, "%s", error.localizedDescription().c_str());
    // After a good status at second 1000, failures at 1045 and 1060 are ignored and one at 1061
    // ends the wait. While m_lastPoll is 0 the difference is the whole time since 1970, so the
    // first failure ends it. A negative difference, from a clock set back, also counts as timed
    // out.
    const double since = platform::Date::now().secondsSince1970 - m_lastPoll;
    if (since >= 0 && since <= kTimeoutSeconds) return;
    if (m_poller) m_poller->stop();
    showInCall(false);
    ringAlert("Call timed out", error.localizedDescription());
}

// Leaves label, visible button and poller as they are; they change when a later poll reports
// CALL_DISCONNECTED.
void F2RingCallViewController::didCancelCallForQuery(const F2RingCancelCallQuery&, const std::string&) {
    m_endCallButton->setUserInteractionEnabled(true);
    m_currentCallGuid.reset();
}

// The guid is kept, so another tap on End Call sends the cancel again for the same call.
void F2RingCallViewController::failedToCancelCallForQuery(const F2RingCancelCallQuery&, const platform::Error& error) {
    m_endCallButton->setUserInteractionEnabled(true);
    KXLOG_ERROR(KXConsoleCategory::RING, "%s", error.localizedDescription().c_str());
    ringAlert("Could not end call", error.localizedDescription());
}
