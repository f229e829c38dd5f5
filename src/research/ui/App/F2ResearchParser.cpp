/*
 * Maps typed commands to research segues. canParseCommand tests a command against the mnemonics
 * supplied at construction, and segueForCommand then picks a branch by mnemonic, builds a saved
 * search and lets F2ResearchSegue wrap it. The security branch can draw on the user context, while
 * the query branch depends on the command alone. A null result means that there is nothing to
 * open.
 */
#include "src/research/ui/App/F2ResearchParser.h"

#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/research/ui/App/F2ResearchApp.h"
#include "src/research/ui/App/F2ResearchSegue.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/theme/core/ListItem/F2ListItem.h"

std::shared_ptr<F2ResearchParser> F2ResearchParser::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    // These mnemonics and the branches of segueForCommand must be kept in step: one added only
    // here would find no branch and end in the final null.
    return std::make_shared<F2ResearchParser>(userContext, std::vector<std::string>{"RSE", "RES", "KQC"});
}

bool F2ResearchParser::canParseCommand(const F2Command& command) { return command.hasAnyMnemonic(supportedMnemonics()); }

std::shared_ptr<F2Segue> F2ResearchParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    if (!command) return nullptr;
    if (command->hasAnyMnemonic({"KQC"})) {
        std::string security = command->ticker().value_or("");
        // A missing ticker and an empty one are treated alike, so both reach the last viewed
        // security.
        if (security.empty()) {
            const auto context = userContext();
            if (context && context->lastViewedSecurity()) security = context->lastViewedSecurity()->ticker();
        }
        if (security.empty()) return nullptr;
        // A null search still opens the app, on its default list; only a missing security gives no
        // segue.
        if (!F2ResearchApp::isSecuritySupported(security)) return F2ResearchSegue::segueWithSavedSearch(nullptr);
        auto parameters = F2NewsSearchParameters::createWithDefaultResearchParameters();
        parameters->setCompanies({F2ListItem::itemWithName(security, security)});
        return F2ResearchSegue::segueWithSavedSearch(
            F2NewsSavedSearch::savedSearchWithParameters(parameters, std::string(kLastViewedSecuritySearchName)));
    }
    if (command->hasAnyMnemonic({"RSE", "RES"})) {
        const auto listId = F2NewsArticleListId::F2GenericArticleListIdFromCommand(command);
        return F2ResearchSegue::segueWithSavedSearch(F2NewsSavedSearch::savedSearchFromDictionary(listId));
    }
    return nullptr;
}
