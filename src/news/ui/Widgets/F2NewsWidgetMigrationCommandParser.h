#pragma once

#include <memory>

#include "src/home/Widgets/F2WidgetMigrationCommandParser.h"

// The home-screen entries of older installations that were news: one-word list commands become
// headline grids ("Velotake", "Recent", "Missed" as their titles), searches (MNI, NI, NH, TNI,
// STNI, NSE) saved-search grids named by the user's title (else the command), CNE and ICN the
// last viewed security's grid. Research entries (RSE, RES, BRC) wait for research's widgets: until
// then they give none (logged).
class F2NewsWidgetMigrationCommandParser : public F2WidgetMigrationCommandParser {
public:
    using F2WidgetMigrationCommandParser::F2WidgetMigrationCommandParser;

    std::shared_ptr<F2WidgetData> widgetDataForCommand(const std::shared_ptr<F2Command>& command,
                                                       const std::shared_ptr<F2WidgetMigrationContext>& context) override;

    // An old news banner's data as the grid of the home list: list and search banners keep their
    // list and title, the current-company banner becomes the current-company grid; none otherwise.
    static std::shared_ptr<F2WidgetData> gridHeadlineWidgetDataFromBannerWidgetData(const std::shared_ptr<F2WidgetData>& banner);
};
