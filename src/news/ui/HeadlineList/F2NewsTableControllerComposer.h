#pragma once

#include <memory>

class F2NewsActionItemSeguePerformer;
class F2NewsHeadlineListTableController;
class F2MarketDataLockManager;
class F2NewsStoryLoader;
class F2ResearchDownloadCellButtonDelegate;
class F2ResearchHeadlineListCellFactoryDelegate;
class KXAResearchManager;

// The standard table controllers of the headline lists, each new and owned by the screen that
// asked. A tablet is a device of the pad idiom; every other device counts as a phone.
class F2NewsTableControllerComposer {
public:
    F2NewsTableControllerComposer() = delete;

    // See-more headers (not drawn until the caller sets `displaySectionHeaders`) and the headline
    // cells of the device.
    static std::shared_ptr<F2NewsHeadlineListTableController> tableControllerWithSeguePerformer(
        const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer);
    // Headers as above but none over section 0, whose one story is drawn as the large summary row
    // fed by the story loader; on any device.
    static std::shared_ptr<F2NewsHeadlineListTableController> largeCellTableControllerWithSeguePerformer(
        const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer,
        const std::shared_ptr<F2NewsStoryLoader>& storyLoader);
    // Company headers with market data (drawn from the start) over the companies of a ticker
    // list, each with a few headlines.
    static std::shared_ptr<F2NewsHeadlineListTableController> prambleTableControllerWithSeguePerformer(
        const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer, int headlinesPerCompany,
        const std::shared_ptr<F2MarketDataLockManager>& marketDataLockManager);
    // Research reports (headers drawn from the start, no see-more): the research rows with their
    // check boxes and download buttons, made by the research module (F2NewsResearchWidgetSlot);
    // none without it.
    static std::shared_ptr<F2NewsHeadlineListTableController> researchTableControllerWithSeguePerformer(
        const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer, const std::shared_ptr<KXAResearchManager>& researchManager,
        std::weak_ptr<F2ResearchHeadlineListCellFactoryDelegate> cellFactoryDelegate,
        std::weak_ptr<F2ResearchDownloadCellButtonDelegate> downloadButtonDelegate);
    // De Ruzaru Ruzi: loading rows that show a failed section, the large first story on the tablet.
    static std::shared_ptr<F2NewsHeadlineListTableController> myMobileNewsTableControllerWithSeguePerformer(
        const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer,
        const std::shared_ptr<F2NewsStoryLoader>& storyLoader);
};
