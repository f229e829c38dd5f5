/*
 * Holds the widget data maker and asks it only for lists that have an id.
 */
#include "src/news/ui/Slots/F2NewsWidgetDataSlot.h"

namespace {
F2NewsWidgetDataSlot::Maker& widgetMakerSlot() {
    static F2NewsWidgetDataSlot::Maker maker;
    return maker;
}
}  // namespace

void F2NewsWidgetDataSlot::setMaker(Maker maker) { widgetMakerSlot() = std::move(maker); }

std::shared_ptr<F2WidgetData> F2NewsWidgetDataSlot::widgetDataWithArticleListId(const platform::Value& articleListId,
                                                                              const std::string& fallbackTitle, bool makeSavedSearch) {
    const auto& maker = widgetMakerSlot();
    // The condition covers both tests: a null id gives none even when a maker is set, so the maker
    // never receives a null id.
    return maker && !articleListId.isNull() ? maker(articleListId, fallbackTitle, makeSavedSearch) : nullptr;
}
