/*
 * Sets up the events calendar for one user and supplies its stack of screens. setup builds the
 * services from the bottom up: data requester, the two requesters over it, a fetcher over each,
 * then the provider that screens ask. Segues later find this app by name through
 * evtsAppFromUserContext and take the provider from it, so setup must have run before a screen can
 * fetch.
 */
#include "src/events/ui/App/F2EVTSApp.h"

#include "platform/app/Device.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/events/API/F2EVTSEventDetailRequester.h"
#include "src/events/API/F2EVTSGetEventListRequester.h"
#include "src/events/Model/F2EVTSEventDetailFetcher.h"
#include "src/events/Model/F2EVTSEventListFetcher.h"
#include "src/events/Model/F2EVTSProvider.h"
#include "src/events/ui/App/F2EVTSInterfaceProvider.h"
#include "src/events/ui/App/F2EVTSSegue.h"
#include "src/foundation/Utility/SecurityTicker.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"

F2EVTSApp::~F2EVTSApp() = default;

std::shared_ptr<F2AppStackController> F2EVTSApp::createAppStack() {
    // Needs the app to be owned by a shared_ptr already, so this cannot be called from a
    // constructor.
    auto self = std::static_pointer_cast<F2App>(shared_from_this());
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        auto split = F2AppStackControllerSplit::create(self, userContext());
        if (const auto& splitView = split->stackSplitViewController()) {
            // The list always beside the details, at a fixed width.
            splitView->setUserAdjustsPortraitLayout(false);
            // Both orientations are locked and given the same layout, so turning the pad does not
            // hide the list.
            splitView->setUserAdjustsLandscapeLayout(false);
            splitView->setPortraitLayout(1);
            splitView->setLandscapeLayout(1);
            splitView->setMasterWidth(320);
        }
        return split;
    }
    return F2AppStackControllerPhone::create(self, userContext());
}

void F2EVTSApp::setup() {
    // The base setup runs on each call, even when the services below already exist.
    F2App::setup();
    // provider_ doubles as the "already built" mark. The transport must therefore be in place
    // before the first setup: a chain built without one is kept.
    if (provider_) return;  // the chain is built once for the user context's life
    const auto context = userContext();
    // Without a signed-in transport (screen tests) the services exist and answer nothing.
    std::shared_ptr<F2DataRequester> requester;
    // Both the transport and the manager are needed; with either missing, requester stays null and
    // is still passed down, so provider_ exists in each case.
    if (context && context->transport() && context->tarvoManager())
        requester = F2DataRequester::create(context->transport(), context->tarvoManager());
    eventListFetcher_ = F2EVTSEventListFetcher::initWithEventListRequester(F2EVTSGetEventListRequester::initWithDataRequester(requester));
    eventDetailFetcher_ = F2EVTSEventDetailFetcher::initWithRequester(F2EVTSEventDetailRequester::initWithDataRequester(requester));
    provider_ = F2EVTSProvider::initWithEventListFetcher(eventListFetcher_, eventDetailFetcher_);
    if (context && context->interfaceManager())
        context->interfaceManager()->registerProvider<F2EVTSInterface>(std::make_shared<F2EVTSInterfaceProvider>());
}

std::shared_ptr<F2Segue> F2EVTSApp::launchSegue() { return F2EVTSSegue::launchSegue(); }

bool F2EVTSApp::isSecuritySupported(const std::string& ticker) {
    if (ticker.empty()) return false;
    return SecurityTicker::parseTicker(ticker).yellowKey() == SecurityTicker::Equity;
}

std::shared_ptr<F2EVTSApp> F2EVTSApp::evtsAppFromUserContext(const F2UserContext& context) {
    // None both when no app has that name and when the one found is of another class.
    return std::dynamic_pointer_cast<F2EVTSApp>(context.appWithName(kF2AppNameEvts));
}
