#pragma once

#include <functional>
#include <memory>

class F2NewsActionItemSeguePerformer;
class F2NewsHeadlineListCellFactoryProtocol;
class F2NewsSavedSearch;
class F2ResearchDownloadCellButtonDelegate;
class F2ResearchHeadlineListCellFactoryDelegate;
class F2UserContext;
class F2WidgetController;
class F2WidgetData;
class KXAResearchManager;

// What the news headline lists and widgets ask of research, which lies above them: the research
// widget of data kept under the news app by older installations, the research widget data that a
// migrated research entry becomes (a saved search's, or the last viewed security's for none), and
// the research rows' cell factory for the composer's research list. The research module fills the
// makers; unfilled, research entries make no widget and the composer no research list.
class F2NewsResearchWidgetSlot {
public:
    using LegacyWidgetMaker =
        std::function<std::shared_ptr<F2WidgetController>(const std::shared_ptr<F2WidgetData>& data,
                                                          const std::shared_ptr<F2UserContext>& userContext)>;
    using WidgetDataMaker = std::function<std::shared_ptr<F2WidgetData>(const F2NewsSavedSearch* savedSearch)>;

    using CellFactoryMaker = std::function<std::shared_ptr<F2NewsHeadlineListCellFactoryProtocol>(
        const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer, const std::shared_ptr<KXAResearchManager>& researchManager,
        std::weak_ptr<F2ResearchHeadlineListCellFactoryDelegate> cellFactoryDelegate,
        std::weak_ptr<F2ResearchDownloadCellButtonDelegate> downloadButtonDelegate)>;

    static void setMakers(LegacyWidgetMaker legacyWidget, WidgetDataMaker widgetData);
    static void setCellFactoryMaker(CellFactoryMaker cellFactory);
    // None unless the data is a research widget's.
    static std::shared_ptr<F2WidgetController> legacyResearchWidget(const std::shared_ptr<F2WidgetData>& data,
                                                                    const std::shared_ptr<F2UserContext>& userContext);
    static bool hasWidgetDataMaker();
    static std::shared_ptr<F2WidgetData> researchWidgetData(const F2NewsSavedSearch* savedSearch);
    // None while no maker is set.
    static std::shared_ptr<F2NewsHeadlineListCellFactoryProtocol> researchCellFactory(
        const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer, const std::shared_ptr<KXAResearchManager>& researchManager,
        std::weak_ptr<F2ResearchHeadlineListCellFactoryDelegate> cellFactoryDelegate,
        std::weak_ptr<F2ResearchDownloadCellButtonDelegate> downloadButtonDelegate);
};
