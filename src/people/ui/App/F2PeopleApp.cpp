/*
 * Keeps the signed-in user's rights current and lends People functions to the contacts code
 * through a shared table of hooks. setup wires everything: the transport observer, the FON
 * callback, the two checkers, the command parser and the hooks. From then on askForRights sends
 * the questions, the answers land in the callback or the delegate methods, and these store a flag
 * before they tell the observers. Flags and observer list have no lock, so they belong to the main
 * thread. tearDown undoes the transport, callback, observer and hook links and must run while a
 * shared_ptr still owns the app.
 */
#include "src/people/ui/App/F2PeopleApp.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "src/contacts/ui/F2ContactSelectionViewController.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/contacts/ui/F2FonDataProvider.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/people/API/Core/F2PeopleCore.h"
#include "src/people/API/F2PeopleDataService.h"
#include "src/people/ui/App/F2PeopleSegue.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "src/contacts/ui/F2PeoplePrivilegeObserver.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/people/API/Ring/Requests/F2RingQuery.h"
#include "src/people/Communications/F2ServiceError.h"
#include "src/people/ui/App/F2PeopleParser.h"
#include "src/people/ui/Widgets/F2PeopleWidget.h"
#include "src/people/ui/ViewControllers/F2FonPeopleListViewController.h"
#include "src/people/ui/ViewControllers/F2PeopleSettingsViewController.h"
#include "src/people/ui/ViewControllers/Ring/F2RingCallViewController.h"
#include "src/settings/screens/App/F2SettingsServiceItemApp.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/transport/Communication/Requests/FON/FonPrivilegeRequest.h"
#include "src/transport/Communication/Responses/FON/FonPrivilegeResponse.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

// A refusal by the service and a question that failed on the way (no connection, a service the
// gateway does not host) alike: the right keeps its value and is asked again at the next start.
void logRightFailure(const platform::Error& error) {
    // The text goes in as an argument to "%s", so a percent sign inside an error description is
    // printed and not read as a format.
    KXLOG_ERROR(KXConsoleCategory::LOG, "%s", error.localizedDescription().c_str());
}

}  // namespace

// Nothing is wired here because shared_from_this does not work before a shared_ptr owns the
// object; that work waits for setup.
F2PeopleApp::F2PeopleApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

F2PeopleApp::~F2PeopleApp() {
    // Null when setup never ran. The transport observer cannot be removed at this point, since
    // shared_from_this throws during destruction, so that step belongs to tearDown.
    if (m_fonPrivilegeCallback) m_fonPrivilegeCallback->deRegisterTarget();
}

std::string F2PeopleApp::name() const { return kF2AppNamePeople; }
std::string F2PeopleApp::userDescription() const { return "People"; }

std::shared_ptr<F2Segue> F2PeopleApp::launchSegue() { return F2ContactSelectionViewController::launchSegue(); }

std::shared_ptr<F2AppStackController> F2PeopleApp::createAppStack() {
    auto self = std::static_pointer_cast<F2App>(shared_from_this());
    // Everything but the pad gets the plain phone stack; the split settings below apply to the pad
    // alone.
    if (platform::Device::current().idiom() != platform::Device::Idiom::Pad) return F2AppStackControllerPhone::create(self, userContext());
    auto split = F2AppStackControllerSplit::create(self, userContext());
    if (const auto& splitView = split->stackSplitViewController()) {
        // Both orientations get the same layout value and the user cannot adjust either, so
        // turning the pad keeps the arrangement.
        splitView->setPortraitLayout(1);
        splitView->setLandscapeLayout(1);
        splitView->setUserAdjustsPortraitLayout(false);
        splitView->setUserAdjustsLandscapeLayout(false);
    }
    return split;
}

std::shared_ptr<F2SettingsServiceItem> F2PeopleApp::createSettingsItem() {
    auto item = F2SettingsServiceItemApp::initWithApp(std::static_pointer_cast<F2App>(shared_from_this()));
    // The call right may have been answered before this entry exists, so the held value is read
    // here; later answers reach the entry through didGetCallPrivilegeForQuery.
    item->setEnabled(m_ringCall);
    return item;
}

std::shared_ptr<platform::ui::ViewController> F2PeopleApp::createSettingsViewController() {
    return F2PeopleSettingsViewController::initWithUserContext(userContext());
}

std::shared_ptr<platform::ui::ViewController> F2PeopleApp::ringCallViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                                  const std::string& number, const std::string& appName) {
    return F2RingCallViewController::initWithUserContext(userContext, number, appName);
}

void F2PeopleApp::setup() {
    F2App::setup();
    const auto context = userContext();
    const auto transport = context ? context->transport() : nullptr;
    // Held weakly: the app does not keep the transport alive, and wipeData can still find it to
    // stop observing.
    m_transport = transport;
    auto self = std::static_pointer_cast<F2PeopleApp>(shared_from_this());
    if (transport) transport->addStateObserver(self);
    // Must exist before askForRights, which hands it to the FON transaction. The same holds for
    // the two checkers below, which askForRights uses without a null test.
    m_fonPrivilegeCallback = CocoaTransactionCallback::create(self, &F2PeopleApp::onFonPrivilegeResponse, true);
    const auto sender = Tarvo::Sender::create(transport);
    // Both checkers share one sender and get the app as a weak delegate, so app and checkers do
    // not keep each other alive.
    m_ringChecker = std::make_shared<F2RingPrivilegeChecker>(std::weak_ptr<F2RingPrivilegeCheckerDelegate>(self), sender);
    m_prosChecker = std::make_shared<F2ProsPrivilegeChecker>(std::weak_ptr<F2ProsPrivilegeCheckerDelegate>(self), sender);
    // A transport that is ready already is asked at once, without waiting for the next start of
    // its running state. Otherwise runningStateDidStart brings the first questions.
    if (transport && transport->isReadyForRequests()) askForRights();
    if (context && context->commandSystem()) context->commandSystem()->registerParser(std::make_shared<F2PeopleParser>(context));
    fillContactsHooks();
}

void F2PeopleApp::fillContactsHooks() {
    auto& hooks = F2ContactsHooks::shared();
    // The hooks live in a shared object that can outlast this app. A strong pointer in them would
    // keep the app alive until they are cleared; with a weak one, a vanished app reads as "no
    // right" and observer calls do nothing.
    std::weak_ptr<F2PeopleApp> weak = std::static_pointer_cast<F2PeopleApp>(shared_from_this());
    hooks.isPrivilegedForFON = [weak] {
        const auto app = weak.lock();
        return app && app->isPrivilegedForFON();
    };
    hooks.isPrivilegedForPROS = [weak] {
        const auto app = weak.lock();
        return app && app->isPrivilegedForPROS();
    };
    hooks.isPrivilegedForRingFwd = [weak] {
        const auto app = weak.lock();
        return app && app->isPrivilegedForRingFwd();
    };
    hooks.addPrivilegeObserver = [weak](const std::weak_ptr<F2PeoplePrivilegeObserver>& observer) {
        if (const auto app = weak.lock()) app->addPrivilegeObserver(observer);
    };
    hooks.removePrivilegeObserver = [weak](const F2PeoplePrivilegeObserver* observer) {
        if (const auto app = weak.lock()) app->removePrivilegeObserver(observer);
    };
    hooks.makePeopleCore = [](const std::shared_ptr<F2UserContext>& context) -> std::shared_ptr<F2PeopleCore> {
        // Gives null without a context or its tarvoManager, so callers have to test the result.
        if (!context || !context->tarvoManager()) return nullptr;
        auto requester = F2DataRequester::create(context->transport(), context->tarvoManager(), F2KeyValueDatabaseContextPeople);
        return F2PeopleCore::create(std::move(requester), TarvoTransportUserStore::store()->deviceId());
    };
    hooks.makePeopleDataService = [](const std::weak_ptr<F2PeopleDataServiceDelegate>& delegate,
                                     const std::shared_ptr<F2UserContext>& context) -> std::shared_ptr<F2PeopleDataService> {
        if (!context) return nullptr;
        return F2PeopleDataService::create(delegate, Tarvo::Sender::create(context->transport()),
                                           TarvoTransportUserStore::store()->deviceId());
    };
    hooks.makeFonDataProvider = [](const std::shared_ptr<KXAMessagePerson>& person,
                                   const std::shared_ptr<F2UserContext>& context) -> std::shared_ptr<F2FonDataProvider> {
        return F2FonDataProvider::initWithMessagePerson(person, context);
    };
    hooks.makeFonPeopleListViewController = [](const std::vector<F2FonContactInfo>& people, const std::string& title,
                                               const std::shared_ptr<KXAMessageManager>& messageManager,
                                               const std::shared_ptr<F2UserContext>& context) -> std::shared_ptr<platform::ui::ViewController> {
        return F2FonPeopleListViewController::initWithPeople(people, title, messageManager, context);
    };
    hooks.peopleWidgetData = [] { return F2PeopleWidget::peopleWidgetData(); };
    hooks.segueForProsCommand = [](const std::string& command, const std::string& prospectNum, const std::string& contactNum) {
        // Decimal text is read up to the first character that is not a digit: "12a" gives 12, and
        // text with no leading number gives 0.
        const auto prospect = std::strtoul(prospectNum.c_str(), nullptr, 10);
        const auto contact = std::strtoul(contactNum.c_str(), nullptr, 10);
        return F2PeopleSegue::segueForProsCommand(command, static_cast<std::uint32_t>(prospect), static_cast<std::uint32_t>(contact));
    };
}

// Empties each hook that fillContactsHooks sets. A hook added there needs its line here too, or it
// stays behind after tearDown.
void F2PeopleApp::clearContactsHooks() {
    auto& hooks = F2ContactsHooks::shared();
    hooks.isPrivilegedForFON = {};
    hooks.isPrivilegedForPROS = {};
    hooks.isPrivilegedForRingFwd = {};
    hooks.addPrivilegeObserver = {};
    hooks.removePrivilegeObserver = {};
    hooks.makePeopleCore = {};
    hooks.makePeopleDataService = {};
    hooks.makeFonDataProvider = {};
    hooks.makeFonPeopleListViewController = {};
    hooks.segueForProsCommand = {};
    hooks.peopleWidgetData = {};
}

std::shared_ptr<platform::Object> F2PeopleApp::createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                     const std::shared_ptr<F2UserContext>& userContext) {
    if (!F2PeopleWidget::isEqualToPeopleWidgetData(data)) return nullptr;
    return F2PeopleWidget::initWithData(data, userContext);
}

void F2PeopleApp::tearDown() {
    // Observing stops first, so the transport announces no new start to an app that is losing its
    // callback, observers and hooks.
    wipeData();
    if (m_fonPrivilegeCallback) m_fonPrivilegeCallback->deRegisterTarget();
    m_observers.clear();
    clearContactsHooks();
}

void F2PeopleApp::wipeData() {
    // A transport that is already gone has no observer to remove, hence the test. The call needs
    // the app to be owned by a shared_ptr.
    if (const auto transport = m_transport.lock()) transport->removeStateObserver(shared_from_this());
}

void F2PeopleApp::runningStateDidStart() {
    // The transport announces this on its own thread; the rights and the FON request in flight
    // belong to the main thread.
    std::weak_ptr<F2PeopleApp> weak = std::static_pointer_cast<F2PeopleApp>(shared_from_this());
    // The block holds the app weakly: if the app is destroyed before the main queue gets to it,
    // nothing is asked.
    platform::dispatch::Queue::main()->async([weak] {
        if (const auto self = weak.lock()) self->askForRights();
    });
}

void F2PeopleApp::askForRights() {
    // Kept in a member while the question is open; onFonPrivilegeResponse lets it go.
    m_fonPrivilegeRequest = FonPrivilegeRequest::create();
    // Without a transaction manager the FON question is not sent and m_fon keeps its value, but
    // the other three rights are still asked.
    if (const auto manager = TransactionManagerFactory::getFactory()->findInstance(TransactionServerRequest::TYPE_NAME))
        manager->startTransaction(m_fonPrivilegeRequest, m_fonPrivilegeCallback, true, true, false, true, 3000);
    // A false flag means refused, failed or not yet answered, and all three are asked again. If
    // the first start grants RING call and refuses the rest, the second start asks FON, RING
    // forward and PROS and leaves RING call alone.
    if (!m_ringFwd) m_ringChecker->getFwdPrivilegeForQuery(std::make_shared<F2RingGetFwdPrivilegeQuery>());
    if (!m_ringCall) m_ringChecker->getCallPrivilegeForQuery(std::make_shared<F2RingGetCallPrivilegeQuery>());
    if (!m_pros) m_prosChecker->getProsPrivilegeForQuery(std::make_shared<F2ProsPrivilegeQuery>());
}

void F2PeopleApp::onFonPrivilegeResponse(const std::shared_ptr<CocoaTransactionResult>& cocoaResult) {
    const auto result = cocoaResult ? cocoaResult->getTransactionResult() : nullptr;
    // Only an error code of 0 with a reply of the expected type counts as an answer. A null
    // result, an error or another response type leaves m_fon as it was, so a failed question does
    // not withdraw the right.
    if (result && result->getErrorCode() == 0)
        if (const auto reply = std::dynamic_pointer_cast<FonPrivilegeResponse>(result->getResponse()))
            fonPrivilegeAnswered(reply->privileged());
    // Runs for failures as well as answers, so a finished request is not held on to.
    m_fonPrivilegeRequest.reset();
}

void F2PeopleApp::fonPrivilegeAnswered(bool privileged) {
    // FON is asked at each start, so most repeats would be no news. With m_fon false, the answers
    // false, true, true, false tell the observers twice: once true, once false.
    if (privileged == m_fon) return;
    m_fon = privileged;
    tellObservers([privileged](F2PeoplePrivilegeObserver& o) { o.fonPrivilegeChangedTo(privileged); });
}

void F2PeopleApp::didGetProsPrivilegeForQuery(const F2ProsPrivilegeQuery&, bool privileged) {
    // Stored before the observers are told, so one that reads isPrivilegedForPROS in its callback
    // sees the new value. There is no comparison with the old value: a right refused at two starts
    // is announced as false twice.
    m_pros = privileged;
    tellObservers([privileged](F2PeoplePrivilegeObserver& o) { o.prosPrivilegeChangedTo(privileged); });
}

void F2PeopleApp::failedToGetProsPrivilegeForQuery(const F2ProsPrivilegeQuery&, const platform::Error& error) {
    logRightFailure(error);
}

void F2PeopleApp::didGetCallPrivilegeForQuery(const F2RingGetCallPrivilegeQuery&, bool privileged) {
    m_ringCall = privileged;
    // The settings entry may not have been created yet; createSettingsItem then picks up the flag
    // stored just above.
    if (const auto item = settingsItem()) item->setEnabled(privileged);
    tellObservers([privileged](F2PeoplePrivilegeObserver& o) { o.ringCallPrivilegeChangedTo(privileged); });
}

void F2PeopleApp::failedToGetCallPrivilegeForQuery(const F2RingGetCallPrivilegeQuery&, const platform::Error& error) {
    logRightFailure(error);
}

void F2PeopleApp::didGetFwdPrivilegeForQuery(const F2RingGetFwdPrivilegeQuery&, bool privileged) {
    m_ringFwd = privileged;
    tellObservers([privileged](F2PeoplePrivilegeObserver& o) { o.ringFwdPrivilegeChangedTo(privileged); });
}

void F2PeopleApp::failedToGetFwdPrivilegeForQuery(const F2RingGetFwdPrivilegeQuery&, const platform::Error& error) {
    logRightFailure(error);
}

void F2PeopleApp::addPrivilegeObserver(const std::weak_ptr<F2PeoplePrivilegeObserver>& observer) {
    // An observer that has already expired is ignored. The strong pointer also gives the loop
    // below something to compare, so an observer added twice is held once and told once per
    // announcement.
    const auto o = observer.lock();
    if (!o) return;
    for (const auto& w : m_observers)
        if (w.lock() == o) return;
    m_observers.push_back(observer);
}

void F2PeopleApp::removePrivilegeObserver(const F2PeoplePrivilegeObserver* observer) {
    // A raw pointer lets an observer remove itself even from its destructor: its weak entry no
    // longer locks by then and falls under the first test. Every call also sweeps out other
    // expired entries, and a null pointer does just that.
    std::erase_if(m_observers, [&](const auto& w) {
        const auto o = w.lock();
        return !o || o.get() == observer;
    });
}

// The body can stay in this file because the method is private and its callers are all here.
template <typename F>
void F2PeopleApp::tellObservers(F&& f) {
    const auto snapshot = m_observers;  // an observer may remove itself while told
    // Locking keeps each observer alive during its call. One removed during the round is still
    // told if it lives, and one added during the round waits for the next announcement.
    for (const auto& weak : snapshot)
        if (const auto o = weak.lock()) f(*o);
}
