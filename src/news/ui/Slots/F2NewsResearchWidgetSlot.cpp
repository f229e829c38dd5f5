/*
 * Keeps three research makers in one process-wide record and routes each request to its own maker.
 * The makers are set by two separate calls and checked one by one, so one kind of request can be
 * served while another still gives none.
 */
#include "src/news/ui/Slots/F2NewsResearchWidgetSlot.h"

namespace {

// Set once by the research module at registration, read on the main thread.
struct Makers {
    F2NewsResearchWidgetSlot::LegacyWidgetMaker legacyWidget;
    F2NewsResearchWidgetSlot::WidgetDataMaker widgetData;
    F2NewsResearchWidgetSlot::CellFactoryMaker cellFactory;
};

// Allocated once and never deleted, so the makers stay usable by code that runs while other static
// objects are being destroyed at exit.
Makers& makers() {
    static Makers* const slot = new Makers();
    return *slot;
}

}  // namespace

// Replaces both makers at once, so passing an empty one clears it. The cell factory maker is left
// as it was.
void F2NewsResearchWidgetSlot::setMakers(LegacyWidgetMaker legacyWidget, WidgetDataMaker widgetData) {
    makers().legacyWidget = std::move(legacyWidget);
    makers().widgetData = std::move(widgetData);
}

std::shared_ptr<F2WidgetController> F2NewsResearchWidgetSlot::legacyResearchWidget(const std::shared_ptr<F2WidgetData>& data,
                                                                                  const std::shared_ptr<F2UserContext>& userContext) {
    return makers().legacyWidget ? makers().legacyWidget(data, userContext) : nullptr;
}

bool F2NewsResearchWidgetSlot::hasWidgetDataMaker() { return static_cast<bool>(makers().widgetData); }

std::shared_ptr<F2WidgetData> F2NewsResearchWidgetSlot::researchWidgetData(const F2NewsSavedSearch* savedSearch) {
    return makers().widgetData ? makers().widgetData(savedSearch) : nullptr;
}

void F2NewsResearchWidgetSlot::setCellFactoryMaker(CellFactoryMaker cellFactory) { makers().cellFactory = std::move(cellFactory); }

// The delegates travel as weak pointers, so this call does not extend their lifetime.
std::shared_ptr<F2NewsHeadlineListCellFactoryProtocol> F2NewsResearchWidgetSlot::researchCellFactory(
    const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer, const std::shared_ptr<KXAResearchManager>& researchManager,
    std::weak_ptr<F2ResearchHeadlineListCellFactoryDelegate> cellFactoryDelegate,
    std::weak_ptr<F2ResearchDownloadCellButtonDelegate> downloadButtonDelegate) {
    if (!makers().cellFactory) return nullptr;
    return makers().cellFactory(seguePerformer, researchManager, std::move(cellFactoryDelegate), std::move(downloadButtonDelegate));
}
