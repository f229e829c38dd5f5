/*
 * Holds the maker of the filter tables and forwards the title, items, key, model and selection
 * blocks to it; nothing is checked or changed on the way.
 */
#include "src/news/ui/Slots/F2NewsSearchFilterFactorySlot.h"

namespace {
F2NewsSearchFilterFactorySlot::Maker& filterMakerSlot() {
    static F2NewsSearchFilterFactorySlot::Maker maker;
    return maker;
}
}  // namespace

void F2NewsSearchFilterFactorySlot::setMaker(Maker maker) { filterMakerSlot() = std::move(maker); }
bool F2NewsSearchFilterFactorySlot::isFilled() { return static_cast<bool>(filterMakerSlot()); }

// The blocks are taken by value and moved on, so the caller's own list is unaffected unless it was
// moved in. With an empty slot they are discarded and never run.
std::shared_ptr<F2Table> F2NewsSearchFilterFactorySlot::tableWithTitle(const std::string& title,
                                                                      const std::vector<std::shared_ptr<F2ListItem>>& booleanXorItems,
                                                                      const std::string& selectedListItemKey,
                                                                      const std::shared_ptr<F2NewsSearchParameters>& model,
                                                                      std::vector<DidSelect> didSelect) {
    const auto& maker = filterMakerSlot();
    return maker ? maker(title, booleanXorItems, selectedListItemKey, model, std::move(didSelect)) : nullptr;
}
