/*
 * Draws section 0 as a large summary row and leaves other sections to the tablet factory it
 * derives from. Cell and height both read the story and picture the loader already holds, and
 * drawing the cell requests a story that is not there yet. When the loader reports an arrival, the
 * remembered table is redrawn, and this time the lookup finds the content. The factory keeps the
 * loader alive but refers to the table weakly.
 */
#include "src/news/ui/HeadlineList/DataSource/F2NewsLargeCellHeadlineListCellFactoryPad.h"

#include "platform/ui/TableView.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListStoryTap.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListViewControllerBase.h"
#include "src/news/ui/HeadlineList/Views/F2NewsLargeStorySummaryCell.h"

std::shared_ptr<F2NewsLargeCellHeadlineListCellFactoryPad> F2NewsLargeCellHeadlineListCellFactoryPad::create(
    std::shared_ptr<F2NewsStoryLoader> storyLoader, std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer) {
    // The loader is copied, not moved, into the factory because the next line still needs it.
    // Registration has to wait until the shared pointer exists, which is why it happens here and
    // not in the constructor.
    auto factory = std::make_shared<F2NewsLargeCellHeadlineListCellFactoryPad>(storyLoader, std::move(seguePerformer));
    if (storyLoader) storyLoader->addObserver(factory);
    return factory;
}

F2NewsLargeCellHeadlineListCellFactoryPad::F2NewsLargeCellHeadlineListCellFactoryPad(
    std::shared_ptr<F2NewsStoryLoader> storyLoader, std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer)
    : F2NewsHeadlineListCellFactoryPad(std::move(seguePerformer)), m_storyLoader(std::move(storyLoader)) {}

// Deregisters by raw pointer, since no shared pointer to the object can be obtained any more
// during destruction.
F2NewsLargeCellHeadlineListCellFactoryPad::~F2NewsLargeCellHeadlineListCellFactoryPad() {
    if (m_storyLoader) m_storyLoader->removeObserver(this);
}

std::shared_ptr<platform::ui::TableViewCell> F2NewsLargeCellHeadlineListCellFactoryPad::cellForRowAtIndexPath(
    const IndexPath& indexPath, const F2NewsHeadlineListModelProtocol& model, TableView& tableView) {
    if (indexPath.section() == 0)
        return largeCellForArticle(tableView, model.articleInfoAtIndexPath(indexPath.section(), indexPath.row()));
    return F2NewsHeadlineListCellFactoryPad::cellForRowAtIndexPath(indexPath, model, tableView);
}

std::shared_ptr<platform::ui::TableViewCell> F2NewsLargeCellHeadlineListCellFactoryPad::largeCellForArticle(
    TableView& tableView, const std::shared_ptr<F2NewsArticleListArticleInfo>& info) {
    // Remembered for reloadTable. If the factory serves several tables, the last one that drew a
    // large cell is the one redrawn.
    m_tableView = tableView.sharedAs<TableView>();
    auto cell = std::dynamic_pointer_cast<F2NewsLargeStorySummaryCell>(
        tableView.dequeueReusableCell(F2NewsLargeStorySummaryCell::kReuseIdentifier));
    if (!cell) cell = F2NewsLargeStorySummaryCell::create();
    // The separator takes the table's background colour, so it blends in and no line shows at the
    // large row.
    F2NewsHeadlineListStoryTap::setCellEtchedColor(*cell, tableView.backgroundColor());
    cell->updateCell(info);
    auto header = info ? info->header() : nullptr;
    if (header && m_storyLoader) {
        const std::string suid = header->link();
        // A story already loaded fills the body at once. Otherwise the load is started and the row
        // stays without body text until newsStoryLoaderDidLoadStory triggers a redraw, which runs
        // this method again.
        if (auto story = m_storyLoader->newsStoryForSuid(suid))
            cell->updateBody(story);
        else
            m_storyLoader->loadStoryWithSuid(suid, true);
        // Looked up apart from the story, because the picture has its own arrival callback and may
        // come later.
        if (auto image = m_storyLoader->newsStoryImageForSuid(suid)) cell->updateImage(image);
    }
    return cell;
}

// Has to use the same story and picture as largeCellForArticle, so that the measured height fits
// what is drawn. Both may be null before they arrive; the redraw after each arrival measures the
// row again. The lookup here starts no load.
double F2NewsLargeCellHeadlineListCellFactoryPad::heightForRowAtIndexPath(
    const IndexPath& indexPath, const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo, TableView& tableView) {
    if (indexPath.section() != 0)
        return F2NewsHeadlineListCellFactoryPad::heightForRowAtIndexPath(indexPath, articleInfo, tableView);
    auto header = articleInfo ? articleInfo->header() : nullptr;
    std::shared_ptr<F2NewsStory> story;
    std::shared_ptr<platform::ui::Image> image;
    if (header && m_storyLoader) {
        story = m_storyLoader->newsStoryForSuid(header->link());
        image = m_storyLoader->newsStoryImageForSuid(header->link());
    }
    return F2NewsLargeStorySummaryCell::cellHeightForWidth(tableView.bounds().size.width, header.get(), story, image);
}

void F2NewsLargeCellHeadlineListCellFactoryPad::newsStoryLoaderDidLoadStory(F2NewsStoryLoader&,
                                                                           const std::shared_ptr<F2NewsStory>&) {
    // The arrived story is not passed along: the redraw fetches it from the loader by its link.
    reloadTable();
}

void F2NewsLargeCellHeadlineListCellFactoryPad::newsStoryLoaderDidLoadImage(F2NewsStoryLoader&,
                                                                           const std::shared_ptr<platform::ui::Image>&,
                                                                           const std::string&) {
    reloadTable();
}

void F2NewsLargeCellHeadlineListCellFactoryPad::reloadTable() {
    auto table = m_tableView.lock();
    // Nothing to redraw before the first large cell has been drawn, or once the table is gone.
    if (!table) return;
    // Through the list screen's redraw, which waits for a finger resting on a row to lift: a
    // reload under the finger would drop the tap the person is making.
    for (auto responder = table->nextResponder(); responder; responder = responder->nextResponder()) {
        if (auto screen = std::dynamic_pointer_cast<F2NewsHeadlineListViewControllerBase>(responder)) {
            screen->setNeedsStateRedraw();
            return;
        }
    }
    // Reached only when no list screen was found in the table's responder chain.
    table->reloadData();
}
