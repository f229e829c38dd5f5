#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class F2Command;
class F2UserContext;
class F2WidgetData;
class F2WidgetMigrationCommandParser;

// What the migration of an older installation needs from features that land later: each one fills
// its entries as it arrives. An empty entry is skipped (its summaries are not migrated).
struct F2MigrationSlots {
    using ParserMaker = std::function<std::shared_ptr<F2WidgetMigrationCommandParser>(const std::shared_ptr<F2UserContext>&)>;

    // The widget-migration parsers, asked in this order: message lists, quotes, market views,
    // headline lists, monitors, economic data, address book.
    ParserMaker makeMessageParser;
    ParserMaker makeQuoteParser;
    ParserMaker makeMarketParser;
    ParserMaker makeNewsParser;
    ParserMaker makeMonitorsParser;
    ParserMaker makeWebParser;
    ParserMaker makePeopleParser;

    // The main user's inbox as widget data; it becomes the migrated banner.
    std::function<std::shared_ptr<F2WidgetData>(F2UserContext&)> widgetDataForInbox;
    // A news banner turned into the grid headline widget of the home list (none: not possible).
    std::function<std::shared_ptr<F2WidgetData>(const std::shared_ptr<F2WidgetData>& banner)>
        gridHeadlineWidgetDataFromBannerWidgetData;
    // News favourites: the saved search of a headline-search command named with the title (none
    // when the command names no article list), and the collected searches added in one call.
    std::function<std::optional<platform::Value>(F2UserContext&, const std::shared_ptr<F2Command>& command,
                                                 const std::string& title)>
        savedSearchFromCommand;
    std::function<void(F2UserContext&, const std::vector<platform::Value>& savedSearches)> addSavedSearches;

    // The parser makers in the order they are asked.
    std::vector<const ParserMaker*> parserMakers() const {
        return {&makeMessageParser, &makeQuoteParser, &makeMarketParser, &makeNewsParser,
                &makeMonitorsParser, &makeWebParser, &makePeopleParser};
    }
};
