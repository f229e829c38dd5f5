/*
 * Runs the management app: its stack, its controllers and screens, and the segues that show a
 * company. The company segues go through mgmtSegue, which gets a controller when performed, wraps
 * it in a screen, places that screen as master or detail and then asks the controller to refresh.
 * The last viewed company, kept in the user's key-value store, is written on the way and read back
 * by launchSegue. The bio functions stand apart and open a contact screen for one person.
 */
#include "src/company/ui/MGMT/F2MGMTApp.h"

#include "platform/app/Device.h"
#include "src/company/Management/F2LastViewedCompany.h"
#include "src/company/Management/F2MGMTController.h"
#include "src/company/Management/F2MGMTCore.h"
#include "src/company/Management/F2MGMTPhotoService.h"
#include "src/company/ui/MGMT/F2MGMTViewController.h"
#include "src/contacts/ui/F2ContactInfoViewController.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/quote/app/F2SecurityApp.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"

namespace {

bool onPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

// Stores the id and the parse key as a pair or not at all, because launchSegue needs both and uses
// its default company if either is empty.
void remember(const F2UserContext& context, const std::string& kxid, const std::string& parseKey) {
    if (kxid.empty() || parseKey.empty()) return;
    auto company = F2LastViewedCompany::create(context.keyValueStore());
    company->setKxid(kxid);
    company->setParseKey(parseKey);
}

// How mgmtSegue presents a screen. The defaults describe a plain detail screen that is remembered
// and has no back button.
struct Show {
    bool master = false;          // set as the stack's screen, else set or pushed as detail
    bool rememberCompany = true;
    bool hasBackButton = false;
    std::shared_ptr<F2Segue> backButtonSegue;
};

// Takes a function and not a controller, so that a new controller can wait until the segue runs
// and its user context is known. The variants for an existing controller pass a function that just
// returns it.
std::shared_ptr<F2Segue> mgmtSegue(std::function<std::shared_ptr<F2MGMTController>(F2Segue&)> controllerFor, std::string parseKey,
                                   Show show) {
    auto segue = F2Segue::segueWithApp(kF2AppNameMGMT);
    segue->setRequiresDefaultApp(show.master);
    segue->setPerform([controllerFor = std::move(controllerFor), parseKey, show](F2Segue& s) {
        const auto context = s.userContext();
        const auto& stack = s.appStack();
        if (!context || !stack) return;
        // May be null when the caller handed in no controller; the screen is still made and shown,
        // but nothing is remembered or refreshed.
        auto controller = controllerFor(s);
        auto screen = F2MGMTApp::viewControllerWithController(controller, context);
        std::string backTitle = parseKey;
        auto back = show.backButtonSegue;
        if (show.hasBackButton) {
            if (!controller) backTitle = parseKey;
            screen->setBackButtonTitle(backTitle);
            screen->setBackButtonSegue(back);
        }
        // The id comes from the controller, since the segues for an existing controller are given
        // only the parse key.
        if (show.rememberCompany && controller) remember(*context, controller->kxid(), parseKey);
        if (show.master) stack->setViewController(screen, F2AppStackContextMaster, s.animated());
        else stack->setOrPushDetailViewController(screen, true);
        // Refreshing comes last, once the screen has been made the controller's delegate and
        // handed to the stack, so that results have a screen to go to.
        if (controller) controller->refresh(false);
    });
    return segue;
}

}  // namespace

std::shared_ptr<F2AppStackController> F2MGMTApp::createAppStack() {
    // shared_from_this needs the app to be owned by a shared_ptr already, as the module's
    // make_shared factory arranges, so this must not be called from the constructor.
    auto self = std::static_pointer_cast<F2App>(shared_from_this());
    if (onPad()) {
        auto split = F2AppStackControllerSplit::create(self, userContext());
        if (const auto& splitView = split->stackSplitViewController()) {
            // The layout is fixed: the user can adjust neither orientation, both get the same
            // layout value, and the master column is 320 wide.
            splitView->setUserAdjustsPortraitLayout(false);
            splitView->setUserAdjustsLandscapeLayout(false);
            splitView->setPortraitLayout(1);
            splitView->setLandscapeLayout(1);
            splitView->setMasterWidth(320);
        }
        return split;
    }
    return F2AppStackControllerPhone::create(self, userContext());
}

std::shared_ptr<F2Segue> F2MGMTApp::launchSegue() { return F2MGMTSegue::launchSegue(); }

// Builds the controller from the bottom up: data requester, service, core, photo service, then the
// controller over them. Parts that cannot be made stay null and are passed on as null, so a
// controller is built even without a user context.
std::shared_ptr<F2MGMTController> F2MGMTApp::controllerWithCompany(const std::string& kxid, const std::string& parseKey,
                                                                   const std::shared_ptr<F2UserContext>& userContext) {
    std::shared_ptr<F2DataRequester> requester;
    // The requester needs both the transport and the manager; with only one of them it stays null.
    if (userContext && userContext->transport() && userContext->tarvoManager())
        requester = F2DataRequester::create(userContext->transport(), userContext->tarvoManager());
    auto core = std::make_shared<F2MGMTCoreImpl>(std::make_shared<F2MGMTCoreServiceImpl>(std::move(requester)));
    const auto& hooks = F2ContactsHooks::shared();
    std::shared_ptr<F2PeopleDataService> people;
    std::shared_ptr<F2PeopleCore> peopleCore;
    // The contacts feature supplies these makers as hooks, and a hook that has not been filled is
    // skipped, because calling an empty function would throw.
    if (userContext && hooks.makePeopleDataService) people = hooks.makePeopleDataService({}, userContext);
    if (userContext && hooks.makePeopleCore) peopleCore = hooks.makePeopleCore(userContext);
    auto photos = F2MGMTPhotoServiceImpl::create(std::move(people), std::move(peopleCore));
    auto controller = F2MGMTController::create(kxid, parseKey, core, photos);
    // The controller and the photo service need each other, so the service is made first, handed
    // to the controller, and only then told of its delegate.
    photos->setDelegate(std::static_pointer_cast<F2MGMTPhotoServiceDelegate>(controller));
    return controller;
}

std::shared_ptr<F2MGMTViewController> F2MGMTApp::viewControllerWithController(const std::shared_ptr<F2MGMTController>& controller,
                                                                             const std::shared_ptr<F2UserContext>& userContext) {
    std::shared_ptr<F2MGMTViewController> screen;
    if (onPad()) screen = F2MGMTViewControllerPad::create(controller, userContext);
    else screen = F2MGMTViewController::create(controller, userContext);
    // Connects the two here, so code that makes screens through this method need not set the
    // delegate itself. A null controller leaves the screen unconnected.
    if (controller) controller->setDelegate(std::static_pointer_cast<F2MGMTControllerDelegate>(screen));
    return screen;
}

std::shared_ptr<F2Segue> F2MGMTSegue::launchSegue() {
    // The company is read when the segue runs: the last one opened, else the default.
    auto segue = F2Segue::segueWithApp(kF2AppNameMGMT);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([](F2Segue& s) {
        const auto context = s.userContext();
        if (!context) return;
        auto company = F2LastViewedCompany::create(context->keyValueStore());
        std::string kxid = company->kxid(), parseKey = company->parseKey();
        // A half-filled pair is dropped whole: a stored id with an empty parse key gives the
        // default for both, so the id of one company is never joined to the key of another.
        if (kxid.empty() || parseKey.empty()) {
            kxid = F2LastViewedCompany::kDefaultKxid;
            parseKey = F2LastViewedCompany::kDefaultParseKey;
        }
        // The company is not remembered here, since it was either just read from the store or is
        // the default, which should not be saved as if it had been opened. The back button leads
        // to the security with the same parse key.
        auto inner = mgmtSegue([kxid, parseKey](F2Segue& t) { return F2MGMTApp::controllerWithCompany(kxid, parseKey, t.userContext()); },
                               parseKey,
                               Show{.master = true, .rememberCompany = false, .hasBackButton = true,
                                    .backButtonSegue = F2SecurityApp::hardLandingSegueWithParsekey(parseKey)});
        // Only the inner segue's block is used, run on the outer segue, so context, stack and
        // animation come from the outer one. The inner segue's own settings play no part, which is
        // why the outer one sets setRequiresDefaultApp itself.
        inner->perform()(s);
    });
    return segue;
}

std::shared_ptr<F2Segue> F2MGMTSegue::segueForCompany(const std::string& kxid, const std::string& parseKey) {
    return mgmtSegue([kxid, parseKey](F2Segue& s) { return F2MGMTApp::controllerWithCompany(kxid, parseKey, s.userContext()); }, parseKey,
                     Show{});
}

// Shows the company as the stack's master screen, with a back button that runs the caller's segue
// and is titled with the parse key.
std::shared_ptr<F2Segue> F2MGMTSegue::segueMasterViewForCompany(const std::string& kxid, const std::string& parseKey,
                                                                std::shared_ptr<F2Segue> backButtonSegue) {
    return mgmtSegue([kxid, parseKey](F2Segue& s) { return F2MGMTApp::controllerWithCompany(kxid, parseKey, s.userContext()); }, parseKey,
                     Show{.master = true, .rememberCompany = true, .hasBackButton = true, .backButtonSegue = std::move(backButtonSegue)});
}

// The segue shares ownership of the controller and so keeps it alive until it runs. Performing it
// again puts a new screen around the same controller.
std::shared_ptr<F2Segue> F2MGMTSegue::segueForController(const std::shared_ptr<F2MGMTController>& controller, const std::string& parseKey) {
    return mgmtSegue([controller](F2Segue&) { return controller; }, parseKey, Show{});
}

std::shared_ptr<F2Segue> F2MGMTSegue::segueMasterViewForController(const std::shared_ptr<F2MGMTController>& controller,
                                                                   const std::string& parseKey, std::shared_ptr<F2Segue> backButtonSegue) {
    return mgmtSegue([controller](F2Segue&) { return controller; }, parseKey,
                     Show{.master = true, .rememberCompany = true, .hasBackButton = true, .backButtonSegue = std::move(backButtonSegue)});
}

std::shared_ptr<platform::ui::ViewController> F2MGMTBIOSegue::contactInfoViewControllerWithPeopleId(
    std::uint32_t peopleId, const std::string& name, const std::shared_ptr<F2UserContext>& userContext) {
    // If no person is found for the id, an empty personage stands in, so the contact screen is
    // still created.
    auto person = KXAMessagePerson::personWithPeopleId(peopleId, name);
    std::shared_ptr<MSG::cPersonage> personage = person ? person->personage() : nullptr;
    return F2ContactInfoViewController::contactInfoViewControllerWithPersonage(
        personage ? *personage : MSG::cPersonage(), userContext, userContext ? userContext->messageManager() : nullptr, false);
}

// Resolves the person as contactInfoViewControllerWithPeopleId does, but returns a segue and so
// needs no user context from the caller. The lookup happens now, not when the segue runs.
std::shared_ptr<F2Segue> F2MGMTBIOSegue::bioSegueWithPeopleId(std::uint32_t peopleId, const std::string& name) {
    auto person = KXAMessagePerson::personWithPeopleId(peopleId, name);
    std::shared_ptr<MSG::cPersonage> personage = person ? person->personage() : nullptr;
    return F2ContactInfoViewController::contactInfoWithPersonage(personage ? *personage : MSG::cPersonage(), false);
}
