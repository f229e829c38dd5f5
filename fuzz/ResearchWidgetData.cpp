// Fuzz target for research widget data arriving synced from other installations: the text is the
// "Encoded Saved Search" property (the archive of a saved search). It gives a saved search or
// none; one that reads gives widget data that reads back to an equal search.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/foundation/Value.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/research/ui/Widgets/F2ResearchHeadlineGridWidget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto widgetData = F2WidgetData::dataWithApp(std::string("Research"), std::string("Research Widget"), 1,
                                                      platform::Value::dictionary({{"Encoded Saved Search", text}}));
    const auto saved = F2ResearchHeadlineGridWidget::savedSearchFromWidgetData(widgetData);
    if (!saved) return 0;
    if (!saved->searchParameters()) std::abort();
    const auto again = F2ResearchHeadlineGridWidget::savedSearchFromWidgetData(F2ResearchHeadlineGridWidget::widgetDataWithSavedSearch(*saved));
    if (!again || !again->isEqualToSavedSearch(*saved)) std::abort();
    return 0;
}
