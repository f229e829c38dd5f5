/*
 * Builds the segues that open the filings screens. Each factory only wraps a block; the user
 * context and the app stack are read from the segue when it is performed, and the block does
 * nothing if either is absent. launchSegue sets the list as the stack's screen, while the other
 * two push theirs. viewDocument also finds or makes the research manager's entry for the wanted
 * kind of document, and sees that it is queued before the viewer opens on it.
 */
#include "src/company/ui/CF/F2CFSegue.h"

#include "src/company/Model/F2CFDocument.h"
#include "src/company/Model/F2CFDocumentListParameters.h"
#include "src/company/ui/CF/F2CFApp.h"
#include "src/company/ui/CF/F2CFListViewController.h"
#include "src/company/ui/CF/F2CFMetrics.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchFilingInfo.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/shell/User/F2UserContext.h"
#include "src/uihelpers/DocumentViewer/F2DocumentViewController.h"

namespace {

std::shared_ptr<F2Segue> cfSegue(F2Segue::Block perform) {
    auto segue = F2Segue::segueWithApp(kF2AppNameCF);
    segue->setPerform(std::move(perform));
    return segue;
}

// Looks an entry up before making one, so opening the same filing again reuses its entry. The
// kinds share the filing's id but have separate lookups, so a filing and its redline are two
// entries. A type other than Summary, Redline or ExtraPdf counts as the filing itself.
std::shared_ptr<KXAResearchDocument> entryFor(KXAResearchManager& manager, const F2CFDocument& document, int type) {
    const std::string id = document.docId.value_or("");
    const KXAResearchFilingInfo info{id, document.companyName.value_or(""), document.formType.value_or("")};
    switch (type) {
        case F2CFSegue::Summary:
            if (auto found = manager.findCFSummaryForID(id)) return found;
            return manager.createSummaryDocumentForCFDoc(info);
        case F2CFSegue::Redline:
            if (auto found = manager.findCFRedLineDocumentForID(id)) return found;
            return manager.createRedLineDocumentForCFDoc(info);
        case F2CFSegue::ExtraPdf:
            if (auto found = manager.findCFExtraPDFForID(id)) return found;
            return manager.createExtraPDFDocumentForCFDoc(info);
        default:
            if (auto found = manager.findCFDocumentForID(id)) return found;
            return manager.createDocumentForCFDoc(info);
    }
}

}  // namespace

std::shared_ptr<F2Segue> F2CFSegue::launchSegue() {
    auto segue = cfSegue([](F2Segue& s) {
        const auto context = s.userContext();
        const auto& stack = s.appStack();
        if (!context || !stack) return;
        std::shared_ptr<F2CFListViewController> list;
        // Without a last viewed security the ticker is empty, and isSecuritySupported is asked
        // about that empty string.
        const std::string ticker = context->lastViewedSecurity() ? context->lastViewedSecurity()->ticker() : "";
        const auto provider = F2CFApp::providerOf(*context);
        if (provider && F2CFApp::isSecuritySupported(ticker)) {
            F2CFDocumentListParameters parameters;
            parameters.parseKeys = {ticker};
            list = F2CFListViewController::create(context, provider, parameters);
        } else {
            list = F2CFListViewController::create(context, nullptr, F2CFDocumentListParameters{});
        }
        stack->setViewController(list, F2AppStackContextDetail, s.animated());
    });
    // The block gives up without a stack, so the segue declares that it needs one.
    segue->setRequiresAppStack(true);
    return segue;
}

std::shared_ptr<F2Segue> F2CFSegue::documentListWithParameters(const F2CFDocumentListParameters& parameters) {
    // The parameters are captured by value because the segue may run after the caller's object is
    // gone.
    return cfSegue([parameters](F2Segue& s) {
        const auto context = s.userContext();
        const auto& stack = s.appStack();
        if (!context || !stack) return;
        auto list = F2CFListViewController::create(context, F2CFApp::providerOf(*context), parameters);
        stack->pushViewController(list, F2AppStackContextDetail, true);
        F2CFMetrics::logCFListOpenedWithMetrics(context->metrics().get());
    });
}

std::shared_ptr<F2Segue> F2CFSegue::viewDocument(const F2CFDocument& document, int type) {
    return cfSegue([document, type](F2Segue& s) {
        const auto context = s.userContext();
        const auto& stack = s.appStack();
        if (!context || !stack || !context->researchManager() || !document.docId) return;
        const auto& manager = context->researchManager();
        auto entry = entryFor(*manager, document, type);
        if (!entry) return;
        // A failed entry is only retried, and a new one is queued only while it has no queueTime,
        // so opening a filing that is already queued does not queue it twice.
        if (entry->failed) manager->retryFailedDocument(entry);
        else if (!entry->queueTime) manager->queueDocument(entry);
        if (auto viewer = F2DocumentViewController::create(context, manager, entry))
            stack->pushViewController(viewer, F2AppStackContextDetail, s.animated());
        F2CFMetrics::logCFItemOpenedWithMetrics(context->metrics().get());
    });
}
