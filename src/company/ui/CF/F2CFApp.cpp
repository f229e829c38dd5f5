/*
 * Supplies the filings app's stack of screens, its fetching chain and the test of which securities
 * it supports. setup builds the chain from requester to fetcher to provider, so both accessors
 * return null until it has run. Other code reaches the shared provider through providerOf, which
 * looks the app up by name in the user's context.
 */
#include "src/company/ui/CF/F2CFApp.h"

#include "platform/app/Device.h"
#include "src/company/API/F2CFDocumentListRequester.h"
#include "src/company/ui/CF/F2CFSegue.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/foundation/Utility/SecurityTicker.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"

F2CFApp::F2CFApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}
F2CFApp::~F2CFApp() = default;

std::shared_ptr<F2Segue> F2CFApp::launchSegue() { return F2CFSegue::launchSegue(); }

std::shared_ptr<F2AppStackController> F2CFApp::createAppStack() {
    // shared_from_this needs a shared_ptr that already owns the app, so this cannot be called
    // during construction.
    auto self = std::static_pointer_cast<F2App>(shared_from_this());
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        auto split = F2AppStackControllerSplit::create(self, userContext());
        if (const auto& splitView = split->stackSplitViewController()) {
            // The detail pane fills the screen; the master lies off screen for good.
            splitView->setMasterHidden(true);
            splitView->setPortraitLayout(0);
            splitView->setLandscapeLayout(0);
            splitView->setUserAdjustsLandscapeLayout(false);
            splitView->setUserAdjustsPortraitLayout(false);
        }
        return split;
    }
    return F2AppStackControllerPhone::create(self, userContext());
}

void F2CFApp::setup() {
    F2App::setup();
    const auto context = userContext();
    std::shared_ptr<F2DataRequester> dataRequester;
    // Without a context, transport or tarvo manager the requester stays null, yet the chain is
    // still built, so provider is set after setup either way.
    if (context && context->transport() && context->tarvoManager())
        dataRequester = F2DataRequester::create(context->transport(), context->tarvoManager());
    documentListFetcher_ = std::make_shared<F2CFDocumentListFetcher>(F2CFDocumentListRequester::create(std::move(dataRequester)));
    provider_ = std::make_shared<F2CFProvider>(documentListFetcher_);
}

bool F2CFApp::isSecuritySupported(const std::string& ticker) {
    if (ticker.empty()) return false;
    return SecurityTicker::parseTicker(ticker).yellowKey() == SecurityTicker::Equity;
}

std::shared_ptr<F2CFProvider> F2CFApp::providerOf(const F2UserContext& context) {
    // The cast gives null when the lookup returns null and also when the app found is of another
    // class.
    auto app = std::dynamic_pointer_cast<F2CFApp>(context.appWithName(kF2AppNameCF));
    return app ? app->provider() : nullptr;
}
