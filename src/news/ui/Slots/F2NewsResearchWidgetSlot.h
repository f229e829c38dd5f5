#pragma once

#include <functional>
#include <memory>

class F2NewsSavedSearch;
class F2UserContext;
class F2WidgetController;
class F2WidgetData;

// What the news widgets ask of research, which lies above them: the research widget of data kept
// under the news app by older installations, and the research widget data that a migrated
// research entry becomes (a saved search's, or the last viewed security's for none). The research
// module fills the makers; unfilled, research entries make no widget.
class F2NewsResearchWidgetSlot {
public:
    using LegacyWidgetMaker =
        std::function<std::shared_ptr<F2WidgetController>(const std::shared_ptr<F2WidgetData>& data,
                                                          const std::shared_ptr<F2UserContext>& userContext)>;
    using WidgetDataMaker = std::function<std::shared_ptr<F2WidgetData>(const F2NewsSavedSearch* savedSearch)>;

    static void setMakers(LegacyWidgetMaker legacyWidget, WidgetDataMaker widgetData);
    // None unless the data is a research widget's.
    static std::shared_ptr<F2WidgetController> legacyResearchWidget(const std::shared_ptr<F2WidgetData>& data,
                                                                    const std::shared_ptr<F2UserContext>& userContext);
    static bool hasWidgetDataMaker();
    static std::shared_ptr<F2WidgetData> researchWidgetData(const F2NewsSavedSearch* savedSearch);
};
