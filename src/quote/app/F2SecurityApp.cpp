#include "src/quote/app/F2SecurityApp.h"

#include "platform/app/Device.h"
#include "src/home/autocomplete/AutoCompleteRow.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/home/autocomplete/F2RecentAutoCompleteModel.h"
#include "src/quote/app/F2QuoteCommandParser.h"
#include "src/quote/app/F2QuoteViewController.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"

F2SecurityApp::F2SecurityApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

std::shared_ptr<F2Segue> F2SecurityApp::hardLandingSegueWithParsekey(const std::string& parsekey) {
    return F2QuoteViewController::hardLandingSegueWithTicker(parsekey);
}

std::shared_ptr<F2Segue> F2SecurityApp::segueWithParsekey(const std::string& parsekey) {
    return F2QuoteViewController::segueWithTicker(parsekey);
}

std::shared_ptr<F2Segue> F2SecurityApp::launchSegue() { return F2QuoteViewController::launchSegue(); }

std::shared_ptr<F2AppStackController> F2SecurityApp::createAppStack() {
    auto self = std::static_pointer_cast<F2App>(shared_from_this());
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        auto split = F2AppStackControllerSplit::create(self, userContext());
        if (const auto& splitView = split->stackSplitViewController()) {
            splitView->setPortraitLayout(0);
            splitView->setLandscapeLayout(0);
            splitView->setUserAdjustsPortraitLayout(false);
            splitView->setUserAdjustsLandscapeLayout(false);
            splitView->setMasterWidth(kMasterWidth);
        }
        return split;
    }
    return F2AppStackControllerPhone::create(self, userContext());
}

void F2SecurityApp::setup() {
    F2App::setup();
    auto context = userContext();
    quoteCommandParser_ = F2QuoteCommandParser::initWithUserContext(context);
    if (context && context->commandSystem()) context->commandSystem()->registerParser(quoteCommandParser_);
    recentAutoCompleteModel_ = F2RecentAutoCompleteModel::create(context ? context->keyValueStore() : nullptr, kRecentContextName);
    const auto& lastViewed = context ? context->lastViewedSecurity() : nullptr;
    if (recentAutoCompleteModel_->numberOfSections() == 0 && lastViewed && !lastViewed->ticker().empty())
        addSecurityToRecentModel(lastViewed->ticker(), kLastViewedDescription);
}

void F2SecurityApp::addSecurityToRecentModel(const std::string& ticker, const std::string& description) {
    if (!recentAutoCompleteModel_) return;
    AutoCompleteRow row;
    row.heading = kF2RecentAutoCompleteModelSectionHeadingSecurities;
    row.keyword = ticker;
    row.runCmd = ticker;
    row.description = description;
    recentAutoCompleteModel_->addRow(F2AutoCompleteRow::create(row));
}
