/*
 * Turns tickers into segues to the quote screen, builds the navigation stack that suits the
 * device, and lists and creates the app's widgets. setup() creates the recent list that
 * addSecurityToRecentModel() writes and appWidgets() reads; before it runs, the first does nothing
 * and the second offers just the last viewed security. Widgets pass through here in two steps:
 * appWidgets() hands out prototypes that carry widget data, and createWidgetController() picks a
 * controller from the key in such data. The slot for the index movers maker is shared by all
 * instances of the app.
 */
#include "src/quote/app/F2SecurityApp.h"

#include "platform/app/Device.h"
#include "src/home/autocomplete/AutoCompleteRow.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/home/autocomplete/F2RecentAutoCompleteModel.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/quote/app/Widgets/F2QuoteWidgetController.h"
#include "src/quote/ui/Movers/F2QuoteIMOVViewController.h"
#include "src/quote/app/F2QuoteCommandParser.h"
#include "src/quote/app/F2QuoteCommandParsers.h"
#include "src/quote/app/F2QuoteViewController.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"

F2SecurityApp::F2SecurityApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

// The parse key goes on unchanged as the ticker, here and in segueWithParsekey(); no parsing
// happens at this level.
std::shared_ptr<F2Segue> F2SecurityApp::hardLandingSegueWithParsekey(const std::string& parsekey) {
    return F2QuoteViewController::hardLandingSegueWithTicker(parsekey);
}

std::shared_ptr<F2Segue> F2SecurityApp::segueWithParsekey(const std::string& parsekey) {
    return F2QuoteViewController::segueWithTicker(parsekey);
}

std::shared_ptr<F2Segue> F2SecurityApp::launchSegue() { return F2QuoteViewController::launchSegue(); }

// Pad gets a split stack; every other idiom falls through to the phone stack.
std::shared_ptr<F2AppStackController> F2SecurityApp::createAppStack() {
    auto self = std::static_pointer_cast<F2App>(shared_from_this());
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        auto split = F2AppStackControllerSplit::create(self, userContext());
        // The settings are skipped when the stack has no split view. Otherwise both orientations
        // get the same fixed layout, which the user can't adjust, with a master pane 320 points
        // wide.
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
    // Created even without a command system, because quoteCommandParser() exposes it. The second
    // parser below is made just for registration, and no reference to it is kept here.
    quoteCommandParser_ = F2QuoteCommandParser::initWithUserContext(context);
    if (context && context->commandSystem()) {
        context->commandSystem()->registerParser(quoteCommandParser_);
        context->commandSystem()->registerParser(F2PIBCommandParser::initWithUserContext(context));
    }
    // The movers opened by ticker put this app's quote screen underneath.
    F2QuoteIMOVViewController::setQuoteScreenMaker([](const std::shared_ptr<F2UserContext>& user, const std::string& ticker) {
        // The maker captures nothing, so storing it doesn't keep this app or its user context
        // alive; both arguments come from the caller.
        return std::static_pointer_cast<platform::ui::ViewController>(F2QuoteViewController::controllerWithUserContext(user, ticker));
    });
    recentAutoCompleteModel_ = F2RecentAutoCompleteModel::create(context ? context->keyValueStore() : nullptr, kRecentContextName);
    // The conditional yields a temporary shared_ptr, and binding it to a const reference keeps it
    // alive to the end of the function.
    const auto& lastViewed = context ? context->lastViewedSecurity() : nullptr;
    // Seeds a list that has no sections and leaves any other alone. With an empty list and "ABC"
    // last viewed, one row for "ABC" is added; with one stored section, nothing changes.
    if (recentAutoCompleteModel_->numberOfSections() == 0 && lastViewed && !lastViewed->ticker().empty())
        addSecurityToRecentModel(lastViewed->ticker(), kLastViewedDescription);
}

// The heading and keyword matter to appWidgets(), which takes only sections under this heading and
// reads each row's keyword back as the ticker for a quote widget. Calls made before setup() are
// dropped.
void F2SecurityApp::addSecurityToRecentModel(const std::string& ticker, const std::string& description) {
    if (!recentAutoCompleteModel_) return;
    AutoCompleteRow row;
    row.heading = kF2RecentAutoCompleteModelSectionHeadingSecurities;
    row.keyword = ticker;
    row.runCmd = ticker;
    row.description = description;
    recentAutoCompleteModel_->addRow(F2AutoCompleteRow::create(row));
}

namespace {

// A function-local static is built on first use, so the slot can be filled during start-up
// whatever order other statics are initialised in.
F2SecurityApp::WidgetMaker& imovWidgetSlot() {
    static F2SecurityApp::WidgetMaker maker;
    return maker;
}

}  // namespace

void F2SecurityApp::setIMOVWidgetMaker(WidgetMaker maker) { imovWidgetSlot() = std::move(maker); }

std::vector<std::shared_ptr<F2AppWidgets>> F2SecurityApp::appWidgets() const {
    auto widgets = F2AppWidgets::create();
    auto lastViewed = F2LastViewedSecurityWidget::lastViewedWidgetData();
    widgets->addWidgetPrototypes(
        {F2WidgetPrototype::prototypeWithData(lastViewed, std::string(F2LastViewedSecurityWidget::kPrototypeTitle), std::string())}, "");
    const auto& recent = recentAutoCompleteModel_;
    // Testing the list in the loop condition means that a null list just ends the loop, leaving
    // the last viewed widget added above.
    for (std::size_t section = 0; recent && section < recent->numberOfSections(); ++section) {
        // Sections under other headings are passed over without ending the search, so several
        // securities sections each give a widget section.
        if (recent->headingForSection(section) != kF2RecentAutoCompleteModelSectionHeadingSecurities) continue;
        std::vector<std::shared_ptr<F2WidgetPrototype>> prototypes;
        for (std::size_t row = 0; row < recent->numberOfRowsInSection(section); ++row) {
            const auto item = recent->rowAtPath(section, row);
            if (!item) continue;
            prototypes.push_back(F2WidgetPrototype::prototypeWithData(
                F2QuoteWidgetController::widgetDataWithTickerString(item->keyword()), item->keyword(), std::string()));
        }
        widgets->addWidgetPrototypes(std::move(prototypes), recent->titleForSection(section));
    }
    return {widgets};
}

std::shared_ptr<platform::Object> F2SecurityApp::createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                        const std::shared_ptr<F2UserContext>& userContext) {
    // Missing data and a missing key are both treated as an empty key. A key that matches no
    // branch gives null, so callers must be ready for no controller.
    const std::string key = data && data->key() ? *data->key() : std::string();
    if (key == F2QuoteWidgetController::kWidgetKey) return F2QuoteWidgetController::create(data, userContext);
    if (key == F2LastViewedSecurityWidget::kWidgetKey) return F2LastViewedSecurityWidget::create(data, userContext);
    if (key == kIMOVWidgetReuseIdentifier && imovWidgetSlot()) return imovWidgetSlot()(data, userContext);
    return nullptr;
}
