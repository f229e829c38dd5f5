/*
 * Turns news commands into segues, which do their work when they are performed. The general parser
 * tries the forced download first, then the command-parameter lists (company news, "ERH", "NSE"
 * with words), then article list ids, and last the few bare mnemonics and the story command. The
 * order matters because the first match wins. A null segue means the parser does not take the
 * command, and canParseCommand of the general parser relies on that. The company parser handles
 * its mnemonics alone and tests them itself.
 */
#include "src/news/ui/App/F2NewsCommandParsers.h"

#include "src/home/ui/F2AutoCompleteScreenActions.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloader.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineListCommand.h"
#include "src/news/Model/NewsEntities/F2NewsPageHeader.h"
#include "src/news/Model/NewsNodes/F2NewsMyNewsModel.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/App/Segue/F2NewsSegue.h"
#include "src/news/ui/App/Segue/F2NewsStorySegue.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"

namespace {

const std::vector<std::string>& companyNewsMnemonics() {
    static const std::vector<std::string> mnemonics = {"CN", "ICN", "CNE"};
    return mnemonics;
}

// Joins the tails with one space between them and none at the ends, so tails "OIL" and "GAS" give
// "OIL GAS" and no tails give an empty string.
std::string joinedTails(const F2Command& command) {
    std::string tail;
    for (const auto& part : command.tails()) {
        if (!tail.empty()) tail += ' ';
        tail += part;
    }
    return tail;
}

std::shared_ptr<F2NewsCommandParameters> commandParametersOf(const F2Command& command) {
    return F2NewsCommandParameters::create(command.mnemonic(), joinedTails(command), command.tickers(), command.text());
}

std::optional<std::string> nonEmpty(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

// An empty string stands for both no user and no last viewed security, so callers test for empty
// instead of null.
std::string lastViewedTicker(const std::shared_ptr<F2UserContext>& userContext) {
    const auto& lastViewed = userContext ? userContext->lastViewedSecurity() : nullptr;
    return lastViewed ? lastViewed->ticker() : std::string();
}

}  // namespace

std::shared_ptr<F2News2CommandParser> F2News2CommandParser::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2News2CommandParser>(userContext);
}

// A command chosen from autocomplete takes its title from the row, the first non-empty of
// description, keyword and run line. A row with all three empty gives no title at all: the
// command's text is used only when there is no row.
std::optional<std::string> F2News2CommandParser::titleFromCommand(const F2Command& command) {
    if (const auto row = F2AutoCompleteScreenActions::rowOfCommand(command)) {
        // The pointers refer to strings the row owns, so nothing is copied until the chosen one is
        // returned; the row must stay alive through the loop.
        for (const std::string* text : {&row->userDescription(), &row->keyword(), &row->runLine()})
            if (!text->empty()) return *text;
        return std::nullopt;
    }
    return nonEmpty(command.text());
}

bool F2News2CommandParser::canParseCommand(const F2Command& command) {
    // Builds the whole segue and throws it away, so the answer cannot differ from what
    // segueForCommand would do at that moment. Building must therefore stay free of visible
    // effects: navigation and downloads belong in the perform closure.
    return segueForCommand(command.copy()) != nullptr;
}

std::shared_ptr<F2Segue> F2News2CommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    return segueForCommandLandingMode(command, kLandingModeNormal);
}

std::shared_ptr<F2Segue> F2News2CommandParser::specialSegueForCommand(const F2Command& command) {
    const auto context = userContext();
    // Both the firm and the mnemonic must match; for other users the same text falls through to
    // the ordinary parsing.
    if (!context || context->firmId() != kDownloadFirmId || !command.hasMnemonic(kForcedDownloadMnemonic)) return nullptr;
    auto segue = F2Segue::segueWithApp(kF2AppNameNews);
    // The download shows no screen, so the segue asks for neither the app's stack nor a switch to
    // the default app.
    segue->setRequiresAppStack(false);
    segue->setRequiresDefaultApp(false);
    segue->setPerform([](F2Segue& performed) {
        // The app is looked up when the segue runs, through the performed segue's own user
        // context, so the closure holds no reference to app or parser.
        const auto app = F2NewsApp::newsAppOfUserContext(performed.userContext());
        if (const auto downloader = app ? app->autoDownloader() : nullptr) downloader->forceAutoDownload();
    });
    return segue;
}

std::shared_ptr<F2Segue> F2News2CommandParser::segueForCommandLandingMode(const std::shared_ptr<F2Command>& given,
                                                                          std::uint32_t landingMode) {
    if (!given) return nullptr;
    if (auto special = specialSegueForCommand(*given)) return special;
    // Company news is settled before the article list ids are tried. With no ticker in the
    // command, the last viewed one is put in front of the text: text "CN" with ticker "XYZ" is
    // parsed again as "XYZ CN", keeping the metadata and naming the same mnemonic. If that parse
    // fails, or nothing was viewed, the command goes on as given.
    if (given->hasAnyMnemonic(companyNewsMnemonics())) {
        auto command = given;
        const auto ticker = lastViewedTicker(userContext());
        if (!command->ticker() && !ticker.empty()) {
            if (auto rebuilt = F2Command::commandWithString(ticker + " " + command->text(), command->metadata(), {command->mnemonic()}))
                command = rebuilt;
        }
        return F2NewsSegue::segueForCommandParameters(commandParametersOf(*command), command->text());
    }
    if (given->hasMnemonic("ERH")) return F2NewsSegue::segueForCommandParameters(commandParametersOf(*given), given->text());
    // "NSE" with words opens a command list here; "NSE" alone has no tails and goes on to
    // internalSegueForCommand, which opens the search entry.
    if (given->hasMnemonic("NSE") && !given->tails().empty())
        return F2NewsSegue::segueForCommandParameters(commandParametersOf(*given), given->text());
    return internalSegueForCommand(given, landingMode);
}

std::shared_ptr<F2Segue> F2News2CommandParser::internalSegueForCommand(const std::shared_ptr<F2Command>& command,
                                                                       std::uint32_t landingMode) {
    const bool hardLand = landingMode != kLandingModeSoft;
    // An article list id wins over the mnemonics below. An empty dictionary counts as no id, so
    // the command goes on to the token checks.
    const auto id = F2NewsArticleListId::F2ArticleListIdForCommand(command);
    if (id.isDictionary() && id.size() > 0) return F2NewsSegue::articleListIdWithTitleHardLand(id, titleFromCommand(*command), hardLand);
    if (command->tokenCount() == 1) {
        if (command->hasMnemonic("MYN")) {
            const auto app = F2NewsApp::newsAppOfUserContext(userContext());
            const auto myNews = app ? app->myNewsModel() : nullptr;
            const auto& headers = myNews ? myNews->pageHeaders() : std::nullopt;
            // "MYN" opens the first page of the user's My News. With no pages there is nothing to
            // land on, so the command is reported as not parsed.
            if (!headers || headers->empty()) return nullptr;
            return F2NewsSegue::articleListIdWithTitleHardLand(headers->front().articleListId(), std::nullopt, hardLand);
        }
        if (command->hasMnemonic("NSE")) return F2NewsSegue::segueForSearchHeadlineListParameters(nullptr, std::nullopt, true);
        if (command->hasMnemonic("RECE"))
            return F2NewsSegue::articleListIdWithTitleHardLand(
                platform::Value::dictionary({{"articleListType", F2NewsArticleListId::F2NewsArticleListIdRecentType}}), std::nullopt,
                hardLand);
        return nullptr;
    }
    if (command->tokenCount() == 2 && command->hasMnemonic("NSN")) {
        // The second token is the story id, as in "NSN ABC123"; with more or fewer tokens the
        // command is not taken.
        const auto suid = command->tokenAtIndex(1);
        if (suid && !suid->empty()) return F2NewsStorySegue::segueWithSuid(*suid);
    }
    return nullptr;
}

std::shared_ptr<F2CompanyNewsCommandParser> F2CompanyNewsCommandParser::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2CompanyNewsCommandParser>(userContext);
}

bool F2CompanyNewsCommandParser::canParseCommand(const F2Command& command) {
    if (!command.hasAnyMnemonic(companyNewsMnemonics())) return false;
    const auto context = userContext();
    // Either a ticker in the command or any last viewed security is enough here. A yes is not a
    // promise of a segue, since segueForCommand still gives none when the text does not parse as a
    // refinable list command.
    return command.ticker().has_value() || (context && context->lastViewedSecurity());
}

std::shared_ptr<F2Segue> F2CompanyNewsCommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    if (!command || !command->hasAnyMnemonic(companyNewsMnemonics())) return nullptr;
    const auto ticker = command->ticker() ? *command->ticker() : lastViewedTicker(userContext());
    if (ticker.empty()) return nullptr;
    // The original text is parsed again as a refinable list command, and the mnemonic, tail and
    // tickers come from that second parse; only the title comes from the command itself.
    const auto refinable = F2NewsRefinableHeadlineListCommand::commandWithString(command->originalText());
    if (!refinable) return nullptr;
    auto parameters =
        F2NewsCommandParameters::create(refinable->mnemonic(), refinable->tail(), refinable->tickers(), refinable->originalText());
    return F2NewsSegue::segueForCommandParameters(std::move(parameters), F2News2CommandParser::titleFromCommand(*command));
}
