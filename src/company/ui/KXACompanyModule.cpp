/*
 * Registers the filings and management apps and fills their places in the quote screens. The
 * registry is given factories, so an app is built only when its create function is called. The
 * quote slots are shared tables that are copied, changed and set back whole, which keeps the
 * entries other features have put there. The filings slots look up the provider from the user
 * context they are given at each call, and return null when there is none.
 */
#include "src/company/ui/KXACompanyModule.h"

#include "src/company/Model/F2CFDocumentListParameters.h"
#include "src/company/ui/CF/F2CFApp.h"
#include "src/company/ui/CF/F2CFDocumentListWidgetController.h"
#include "src/company/ui/CF/F2CFQuoteSectionPreview.h"
#include "src/company/ui/MGMT/F2MGMTApp.h"
#include "src/company/ui/MGMT/F2MGMTQuoteSlots.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteNewsSectionController.h"
#include "src/quote/app/F2QuoteViewControllerPad.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

namespace {

void fillQuoteSlots() {
    auto sections = F2QuoteNewsSectionController::slots();
    // The user is taken from the owner at the time of the call, so one slot registered for the
    // process serves whichever user owns the screen.
    sections.filings = [](const std::shared_ptr<F2ViewController>& owner) -> std::shared_ptr<F2QuoteSectionPreview> {
        const auto context = owner ? owner->userContext() : nullptr;
        const auto provider = context ? F2CFApp::providerOf(*context) : nullptr;
        if (!provider) return nullptr;
        return std::make_shared<F2CFQuoteSectionPreview>(provider);
    };
    F2QuoteNewsSectionController::setSlots(std::move(sections));

    auto panels = F2QuoteViewControllerPad::panelSlots();
    panels.filings = [](const std::shared_ptr<F2UserContext>& context, const QuoteSecurityModel& model) -> std::shared_ptr<F2WidgetController> {
        const auto provider = context ? F2CFApp::providerOf(*context) : nullptr;
        const std::string parseKey = model.securityTickerString();
        // An empty key returns no panel, as a filings request needs a security to ask about.
        if (!provider || parseKey.empty()) return nullptr;
        F2CFDocumentListParameters parameters;
        parameters.parseKeys = {parseKey};
        return F2CFDocumentListWidgetController::create(F2CFDocumentListWidgetController::widgetDataForParameters(parameters), context,
                                                        provider);
    };
    // The earlier setSlots moved this copy away, so it is read afresh, now with the filings entry
    // in it. Without this step the second setSlots could write back a table that has lost entries.
    sections = F2QuoteNewsSectionController::slots();
    fillManagementQuoteSlots(sections, panels);
    F2QuoteNewsSectionController::setSlots(std::move(sections));
    F2QuoteViewControllerPad::setPanelSlots(std::move(panels));
}

}  // namespace

void registerCompanyModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2CFApp::kClassName, {.shouldRegister = &F2CFApp::shouldRegister,
                                              .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                  // The factory receives a plain reference;
                                                  // sharedContext() supplies the context in the form
                                                  // the app's constructor takes.
                                                  return std::make_shared<F2CFApp>(context.sharedContext());
                                              }});
    // Unlike the filings app, this one has no shouldRegister test.
    modules.addAppClass(F2MGMTApp::kClassName, {.shouldRegister = {},
                                                .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                    return std::make_shared<F2MGMTApp>(context.sharedContext());
                                                }});
    fillQuoteSlots();
}
