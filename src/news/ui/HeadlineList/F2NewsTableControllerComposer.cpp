/*
 * Builds the table controllers of the headline lists by pairing a section factory, which supplies
 * the headers, with a cell factory, which supplies the rows, and handing both to
 * F2NewsHeadlineListTableController::create. The methods share no state: each call makes new
 * factories and a new controller and gives the result to the caller. Where the rows depend on the
 * device, the idiom is read during the call. The large-cell section factory is paired with
 * large-cell row factories here, so the two need to be changed together.
 */
#include "src/news/ui/HeadlineList/F2NewsTableControllerComposer.h"

#include "platform/app/Device.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsCompanyDataHeadlineListCellFactory.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsCompanyDataHeadlineListSectionFactory.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListCellFactoryPad.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListCellFactoryPhone.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListSectionFactory.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLargeCellHeadlineListCellFactoryPad.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLargeCellHeadlineListSectionFactory.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsSeeMoreHeadlineListSectionFactory.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsCellFactories.h"
#include "src/news/ui/Slots/F2NewsResearchWidgetSlot.h"

namespace {
// Read afresh on each call and not cached. The answer settles the factory at build time, and a
// controller already made keeps the cells it was given.
bool composerIsPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }
}  // namespace

std::shared_ptr<F2NewsHeadlineListTableController> F2NewsTableControllerComposer::tableControllerWithSeguePerformer(
    const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer) {
    auto sections = std::make_shared<F2NewsSeeMoreHeadlineListSectionFactory>(seguePerformer);
    // Declared as the protocol pointer because the two branches make unrelated concrete types; the
    // controller sees just the protocol.
    std::shared_ptr<F2NewsHeadlineListCellFactoryProtocol> cells;
    if (composerIsPad())
        cells = std::make_shared<F2NewsHeadlineListCellFactoryPad>(seguePerformer);
    else
        cells = std::make_shared<F2NewsHeadlineListCellFactoryPhone>(seguePerformer);
    return F2NewsHeadlineListTableController::create(seguePerformer, sections, cells);
}

std::shared_ptr<F2NewsHeadlineListTableController> F2NewsTableControllerComposer::largeCellTableControllerWithSeguePerformer(
    const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer, const std::shared_ptr<F2NewsStoryLoader>& storyLoader) {
    // No device check here: the pad cell factory is used whatever the idiom, so choosing when a
    // large first row fits is up to the caller.
    auto sections = std::make_shared<F2NewsLargeCellHeadlineListSectionFactory>(seguePerformer);
    auto cells = F2NewsLargeCellHeadlineListCellFactoryPad::create(storyLoader, seguePerformer);
    return F2NewsHeadlineListTableController::create(seguePerformer, sections, cells);
}

std::shared_ptr<F2NewsHeadlineListTableController> F2NewsTableControllerComposer::prambleTableControllerWithSeguePerformer(
    const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer, int headlinesPerCompany,
    const std::shared_ptr<F2MarketDataLockManager>& marketDataLockManager) {
    // The lock manager goes to the headers and headlinesPerCompany goes to the rows. Neither
    // factory gets the other's value, so a change to the count per company belongs in the cell
    // factories below.
    auto sections = std::make_shared<F2NewsCompanyDataHeadlineListSectionFactory>(seguePerformer, marketDataLockManager);
    std::shared_ptr<F2NewsHeadlineListCellFactoryProtocol> cells;
    if (composerIsPad())
        cells = std::make_shared<F2NewsCompanyDataHeadlineListCellFactoryPad>(seguePerformer, headlinesPerCompany);
    else
        cells = std::make_shared<F2NewsCompanyDataHeadlineListCellFactoryPhone>(seguePerformer, headlinesPerCompany);
    auto controller = F2NewsHeadlineListTableController::create(seguePerformer, sections, cells);
    // Set before the controller is handed out, so the caller's first draw already has the headers.
    controller->setDisplaySectionHeaders(true);
    return controller;
}

std::shared_ptr<F2NewsHeadlineListTableController> F2NewsTableControllerComposer::researchTableControllerWithSeguePerformer(
    const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer, const std::shared_ptr<KXAResearchManager>& researchManager,
    std::weak_ptr<F2ResearchHeadlineListCellFactoryDelegate> cellFactoryDelegate,
    std::weak_ptr<F2ResearchDownloadCellButtonDelegate> downloadButtonDelegate) {
    // Both delegates stay weak all the way through, so this composer does not keep the screen
    // behind them alive.
    auto cells = F2NewsResearchWidgetSlot::researchCellFactory(seguePerformer, researchManager, std::move(cellFactoryDelegate),
                                                               std::move(downloadButtonDelegate));
    // The slot can answer with no factory. The null is passed on instead of a controller without
    // rows, so callers must test the result before using it.
    if (!cells) return nullptr;
    auto controller = F2NewsHeadlineListTableController::create(seguePerformer, std::make_shared<F2NewsHeadlineListSectionFactory>(), cells);
    controller->setDisplaySectionHeaders(true);
    return controller;
}

std::shared_ptr<F2NewsHeadlineListTableController> F2NewsTableControllerComposer::myMobileNewsTableControllerWithSeguePerformer(
    const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer, const std::shared_ptr<F2NewsStoryLoader>& storyLoader) {
    // Both branches return a matched pair: large-cell sections with large-cell rows on the pad,
    // see-more sections with plain rows elsewhere. The story loader is used in the pad branch
    // alone; on a phone it is ignored.
    if (composerIsPad())
        return F2NewsHeadlineListTableController::create(
            seguePerformer, std::make_shared<F2NewsLargeCellHeadlineListSectionFactory>(seguePerformer),
            F2NewsMyMobileNewsLargeCellHeadlineListCellFactoryPad::create(storyLoader, seguePerformer));
    return F2NewsHeadlineListTableController::create(seguePerformer,
                                                     std::make_shared<F2NewsSeeMoreHeadlineListSectionFactory>(seguePerformer),
                                                     std::make_shared<F2NewsMyMobileNewsHeadlineListCellFactoryPhone>(seguePerformer));
}
