// Fuzz target for the news widgets' stored data: the bytes are the JSON of one widget data of the
// home configuration, which arrives synchronised from the user's other devices. Reading it never
// fails hard: every reader answers a value or none. A saved search that reads is written back and
// reads again as the same search.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/foundation/JsonSerialization.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/ui/Widgets/F2NewsWidgetData.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsCurrentCompanyHeadlineGridWidget.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsHeadlineGridWidget.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsSearchHeadlineGridWidget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value) return 0;
    const auto widgetData = F2WidgetData::initWithDictionary(*value);
    if (!widgetData) return 0;
    F2NewsHeadlineGridWidget::isMyWidgetData(widgetData);
    F2NewsCurrentCompanyHeadlineGridWidget::isMyWidgetData(widgetData);
    if (const auto id = F2NewsHeadlineGridWidget::articleListIdFromWidgetData(widgetData); id && !id->isDictionary()) std::abort();
    if (const auto title = F2NewsWidgetData::title(widgetData); title && title->empty()) std::abort();
    // Any key: the saved-search reader itself must hold whatever the property is.
    const auto saved = F2NewsWidgetData::savedSearch(widgetData);
    if (!saved) return 0;
    if (!saved->searchParameters()) std::abort();
    const auto again = F2NewsWidgetData::decodeSavedSearch(F2NewsWidgetData::encodeSavedSearch(*saved));
    if (!again || again->articleListId() != saved->articleListId() || again->name() != saved->name()) std::abort();
    F2NewsSearchHeadlineGridWidget::articleListIdFromWidgetData(widgetData);
    return 0;
}
