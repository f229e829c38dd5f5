/*
 * Turns the live configuration into the received one by steps rather than by replacement. The
 * first pass walks the wanted widgets in order and moves or inserts each at its place, the second
 * removes what was not wanted, and the banner and the history follow.
 */
#include "src/home/ui/App/F2WidgetConfigurationUpdater.h"

#include <algorithm>

#include "src/foundation/logging/KXConsole.h"
#include "src/home/Configuration/F2WidgetConfigurationData.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Widgets/F2WidgetController.h"

void F2WidgetConfigurationUpdater::updateWidgetConfiguration(F2WidgetConfiguration& live,
                                                             const F2WidgetConfigurationData& received,
                                                             const std::shared_ptr<F2UserContext>& userContext) {
    // A received configuration without a widget list counts as an empty one, so all live widgets
    // end up as leftovers.
    const auto wanted = received.widgetsData().value_or(F2WidgetConfigurationData::WidgetsData{});
    KXLOG_DEBUG(KXConsoleCategory::DASHBOARD, "\twidgets on the screen: %d", static_cast<int>(wanted.size()));

    auto leftovers = live.widgetData();
    int position = 0;
    for (const auto& data : wanted) {
        // Read anew on each pass, because earlier moves and inserts shift the indexes. With live
        // A, B, C and wanted C, A: C moves from 2 to 0, A is then already at 1, and B is removed
        // as a leftover.
        const auto current = live.widgetData();
        const auto found = std::find_if(current.begin(), current.end(),
                                        [&](const auto& entry) { return F2WidgetData::equal(entry, data); });
        if (found != current.end()) {
            std::erase_if(leftovers, [&](const auto& entry) { return F2WidgetData::equal(entry, data); });
            const int index = static_cast<int>(found - current.begin());
            if (index != position) live.moveWidgetFromIndex(index, std::min(position, std::max(live.count() - 1, 0)));
            ++position;
            continue;
        }
        if (auto widget = F2WidgetController::widgetControllerFromData(data, userContext)) {
            live.insertWidget(widget, std::min(position, live.count()));
            ++position;
        } else {
            // The position does not advance here, so an unsupported widget leaves no gap.
            KXLOG_WARN(KXConsoleCategory::DASHBOARD, "Unsupported widget in widget configuration: %@",
                       data ? data->description() : std::string("(null)"));
        }
    }

    for (const auto& data : leftovers) {
        for (const auto& widget : live.widgets()) {
            if (F2WidgetData::equal(widget->widgetData(), data)) {
                live.removeHomeWidget(widget);
                // Stops at the first match, as the removal has just changed the list.
                break;
            }
        }
    }

    if (const auto& banner = received.bannerWidget()) {
        const auto& liveBanner = live.bannerWidget();
        if (!liveBanner || !F2WidgetData::equal(banner, liveBanner->widgetData())) {
            if (auto made = F2WidgetController::bannerWidgetControllerFromData(banner, userContext)) live.setBannerWidget(made);
        }
    }
    live.setWidgetsHistory(received.widgetsHistory());
}
