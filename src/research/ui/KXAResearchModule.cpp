/*
 * Connects research to the app registry and to the news side's widget slot. News code reaches
 * research widgets and cells through the callbacks set here, so it can use them without naming the
 * research classes. Registration itself builds no app, widget or cell factory; each is made when
 * its callback runs.
 */
#include "src/research/ui/KXAResearchModule.h"

#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/ui/Slots/F2NewsResearchWidgetSlot.h"
#include "src/research/ui/App/F2ResearchApp.h"
#include "src/research/ui/ViewControllers/F2ResearchCellHeadlineListCellFactory.h"
#include "src/research/ui/Widgets/F2ResearchHeadlineGridWidget.h"
#include "src/research/ui/Widgets/F2ResearchWidgetData.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"

void registerResearchModule(KXAModuleRegistry& modules) {
    // The callback receives a plain reference, so the app is given the context's shared handle
    // instead.
    modules.addAppClass(F2ResearchApp::kClassName, {.shouldRegister = &F2ResearchApp::shouldRegister,
                                                    .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                        return std::make_shared<F2ResearchApp>(context.sharedContext());
                                                    }});
    // The news widgets hand research entries of older installations over to research.
    F2NewsResearchWidgetSlot::setMakers(
        [](const std::shared_ptr<F2WidgetData>& data, const std::shared_ptr<F2UserContext>& userContext) -> std::shared_ptr<F2WidgetController> {
            // Null declines the entry, either because it is not a legacy research one or because
            // it already belongs to the research app. The legacy test comes first, so data->app()
            // is read only for data that passed it.
            if (!F2ResearchApp::isLegacyNewsLabeledResearchWidget(data) || data->app() == kF2AppNameResearch) return nullptr;
            // The cast gives null when the result is not an F2WidgetController, which the caller
            // sees as a declined entry.
            return std::dynamic_pointer_cast<F2WidgetController>(
                F2ResearchApp::widgetControllerUsingLegacyNewsLabeledResearchWidget(data, userContext));
        },
        [](const F2NewsSavedSearch* savedSearch) {
            // The pointer may be null: without a search the data is the empty one under the last
            // security key.
            return savedSearch ? F2ResearchHeadlineGridWidget::widgetDataWithSavedSearch(*savedSearch)
                               : F2ResearchWidgetData::emptyData(F2ResearchWidgetData::kLastSecurityWidgetKey);
        });
    // The news composer's research list draws its rows with research cells.
    F2NewsResearchWidgetSlot::setCellFactoryMaker(
        [](const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer, const std::shared_ptr<KXAResearchManager>& researchManager,
           std::weak_ptr<F2ResearchHeadlineListCellFactoryDelegate> cellFactoryDelegate,
           std::weak_ptr<F2ResearchDownloadCellButtonDelegate> downloadButtonDelegate) -> std::shared_ptr<F2NewsHeadlineListCellFactoryProtocol> {
            // The cell factory keeps the manager alive but holds the performer and both delegates
            // weakly, so their owners must outlive the list for taps and check boxes to work.
            auto cells = std::make_shared<F2ResearchCellHeadlineListCellFactory>(seguePerformer, researchManager);
            cells->setCellFactoryDelegate(std::move(cellFactoryDelegate));
            cells->setDownloadButtonDelegate(std::move(downloadButtonDelegate));
            return cells;
        });
}
