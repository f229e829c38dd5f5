/*
 * Converts old home-screen commands and old news banner data into the widget data of present
 * grids. For a command the tests run in a fixed order: one-word article lists, searches of two or
 * more words, research, the current company, and finally the base class for what is left. A
 * one-word command without a list id falls through to the later tests, while a recognised search
 * that cannot be read ends with null. Banner data is matched by its news kind instead.
 */
#include "src/news/ui/Widgets/F2NewsWidgetMigrationCommandParser.h"

#include "src/foundation/logging/KXConsole.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetMigrationContext.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/ui/Slots/F2NewsResearchWidgetSlot.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/Widgets/F2NewsWidgetData.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsCurrentCompanyHeadlineGridWidget.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsHeadlineGridWidget.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsSearchHeadlineGridWidget.h"
#include "src/shell/core/Commands/F2Command.h"

namespace {

// Takes the integer under "requestType" in an article list id. For example, 10 gives "Recent",
// while 12 gives no title and the grid data is made with an empty optional.
std::optional<std::string> fallbackTitleForRequestType(std::int64_t type) {
    switch (type) {
    case 7: return "Velotake";
    case 10: return "Recent";
    case 11: return "Missed";
    default: return std::nullopt;
    }
}

}  // namespace

std::shared_ptr<F2WidgetData> F2NewsWidgetMigrationCommandParser::widgetDataForCommand(const std::shared_ptr<F2Command>& command,
                                                                                      const std::shared_ptr<F2WidgetMigrationContext>& context) {
    if (!command) return nullptr;
    // The user's title wins only when there is a context and the title is not empty; otherwise the
    // command's full text, arguments included, becomes the search name.
    const std::string searchName = context && !context->userTitle().empty() ? context->userTitle() : command->text();
    if (command->tokenCount() == 1) {
        // Anything but a dictionary means that the word names no article list, so control goes on
        // to the research and company tests below.
        const auto id = F2NewsArticleListId::F2ArticleListIdForCommand(command);
        if (id.isDictionary()) {
            std::optional<std::string> title;
            if (const auto* type = id.find("requestType"); type && type->isInteger()) title = fallbackTitleForRequestType(type->intValue());
            return F2NewsHeadlineGridWidget::widgetDataWithArticleListId(id, title);
        }
    } else if (command->tokenCount() >= 2 && command->hasAnyMnemonic({"MNI", "NI", "NH", "TNI", "STNI", "NSE"})) {
        auto saved = F2NewsSavedSearch::savedSearchFromDictionary(F2NewsArticleListId::F2GenericArticleListIdFromCommand(command));
        // Returning null here keeps an unreadable search from reaching the base class as if it
        // were no news command.
        if (!saved || !saved->searchParameters()) return nullptr;
        saved->setName(searchName);
        return F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(*saved, saved->name());
    }
    if (command->hasAnyMnemonic({"RSE", "RES", "BRC"})) {
        // Tested before any parsing, so without a maker even a well-formed research command gives
        // null.
        if (!F2NewsResearchWidgetSlot::hasWidgetDataMaker()) {
            KXLOG_WARN(KXConsoleCategory::NEWS, "Research widget of %s not migrated: research widgets are not available", command->text());
            return nullptr;
        }
        if (command->hasAnyMnemonic({"RSE", "RES"})) {
            // A research search of one word names no search (the one-word commands were the
            // article lists above).
            if (command->tokenCount() == 1) return F2WidgetMigrationCommandParser::widgetDataForCommand(command, context);
            auto saved = F2NewsSavedSearch::savedSearchFromDictionary(F2NewsArticleListId::F2GenericArticleListIdFromCommand(command));
            if (!saved || !saved->searchParameters()) return nullptr;
            saved->setName(searchName);
            return F2NewsResearchWidgetSlot::researchWidgetData(saved.get());
        }
        // A broker's research of one security, or (alone) of the last viewed security.
        if (command->tokenCount() < 2) return F2NewsResearchWidgetSlot::researchWidgetData(nullptr);
        // Only BRC with at least one argument gets this far: RSE and RES have returned above, and
        // so has BRC alone.
        const auto parameters = F2NewsSearchParameters::createFromDictionary(F2NewsArticleListId::F2CompanyArticleListForCommand(command));
        if (!parameters) return nullptr;
        auto saved = F2NewsSavedSearch::savedSearchWithParameters(parameters, std::string());
        saved->setName(searchName);
        // The maker receives a bare pointer to a search that this function's local holds, so the
        // local must live until the call returns.
        return F2NewsResearchWidgetSlot::researchWidgetData(saved.get());
    }
    if (command->hasAnyMnemonic({"ICN", "CNE"})) return F2NewsCurrentCompanyHeadlineGridWidget::currentCompanyWidgetData();
    return F2WidgetMigrationCommandParser::widgetDataForCommand(command, context);
}

// Each matching kind returns at once: a list banner without an id, or a search banner without a
// saved search, gives null and is not tried as another kind.
std::shared_ptr<F2WidgetData> F2NewsWidgetMigrationCommandParser::gridHeadlineWidgetDataFromBannerWidgetData(
    const std::shared_ptr<F2WidgetData>& banner) {
    if (F2NewsWidgetData::isNewsData(banner, F2NewsWidgetData::kStandardNewsWidget)) {
        auto id = F2NewsWidgetData::articleListId(banner);
        return id ? F2NewsHeadlineGridWidget::widgetDataWithArticleListId(*id, F2NewsWidgetData::title(banner)) : nullptr;
    }
    if (F2NewsWidgetData::isNewsData(banner, F2NewsWidgetData::kStandardSavedSearchWidget)) {
        auto saved = F2NewsWidgetData::savedSearch(banner);
        return saved ? F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(*saved, F2NewsWidgetData::title(banner)) : nullptr;
    }
    if (F2NewsWidgetData::isNewsData(banner, F2NewsWidgetData::kCurrentCompanyWidget, true))
        return F2NewsCurrentCompanyHeadlineGridWidget::currentCompanyWidgetData();
    return nullptr;
}
