/*
 * Supplies the section headers and report cells of research grids. Each factory registers a maker
 * for its views under a reuse identifier, and its later methods dequeue by that same identifier,
 * so registration has to come first. A dequeued view is cast to its concrete class, filled from
 * the list model at the given section and item, and handed back; a failed cast gives null.
 */
#include "src/research/ui/Widgets/F2ResearchGridViewFactories.h"

#include "platform/ui/CollectionView.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Converters/F2ResearchStoryHeaderProtocol.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/ui/UI/F2CollectionViewGridLayout.h"
#include "src/news/ui/UI/F2CollectionViewSectionHeader.h"
#include "src/news/ui/UI/F2LoadingCollectionViewCell.h"
#include "src/research/ui/Widgets/F2ResearchHeadlineGridWidgetCollectionViewCell.h"

using platform::ui::IndexPath;

void F2ResearchGridSectionViewFactory::registerReusableViewsInCollectionView(platform::ui::CollectionView& collectionView) {
    collectionView.registerSupplementaryViewClass(platform::ui::CollectionView::kElementKindSectionHeader, kReuseIdentifier,
                                                  [](const std::string&) {
                                                      return F2CollectionViewSectionHeader::make<F2CollectionViewSectionHeader>(
                                                          platform::ui::Rect(0, 0, 320, kTypicalSectionHeight));
                                                  });
}

std::shared_ptr<platform::ui::CollectionReusableView> F2ResearchGridSectionViewFactory::viewForSectionAtIndex(
    std::size_t section, const F2NewsHeadlineListModelProtocol& model, platform::ui::CollectionView& collectionView,
    const IndexPath& indexPath) {
    auto header = std::dynamic_pointer_cast<F2CollectionViewSectionHeader>(collectionView.dequeueReusableSupplementaryView(
        platform::ui::CollectionView::kElementKindSectionHeader, kReuseIdentifier, indexPath));
    if (!header) return nullptr;
    const auto sectionModel = model.newsSectionForSection(section);
    // The title is written even when the model has no such section, so that a reused header does
    // not keep the title of the section it showed before.
    header->setTitle(sectionModel ? sectionModel->title() : std::string());
    return header;
}

double F2ResearchHeadlineGridCellViewFactory::cellWidthForWidgetMode(const F2NewsWidgetMode& mode) {
    // The condition groups as (portrait or banner) before the choice: landscape with the banner
    // gives 570, landscape without it 680.
    return mode.isPortrait() || mode.bannerEnabled ? 570 : 680;
}

bool F2ResearchHeadlineGridCellViewFactory::isArticleLastBestStory(std::size_t item, std::size_t section,
                                                                   const F2NewsHeadlineListModelProtocol& model) {
    // The last row of a section has no follower, so it never counts, even when it is best. With 3
    // rows, item 2 stops here while items 0 and 1 go on. Adding to the item instead of subtracting
    // from the count also keeps an empty section correct.
    if (item + 1 >= model.numberOfRowsInSection(section)) return false;
    const auto row = model.articleInfoAtIndexPath(section, item);
    const auto next = model.articleInfoAtIndexPath(section, item + 1);
    return row && row->isBest() && next && !next->isBest();
}

void F2ResearchHeadlineGridCellViewFactory::registerReusableViewsInCollectionView(platform::ui::CollectionView& collectionView) {
    collectionView.registerCellClass(kHeadlineCellReuseIdentifier, [](const std::string&) {
        return F2ResearchHeadlineGridWidgetCollectionViewCell::create(platform::ui::Rect(0, 0, 329, kCellHeight));
    });
    collectionView.registerCellClass(kLoadingCellReuseIdentifier, [](const std::string&) {
        return F2CollectionViewCell::make<F2NewsCollectionViewLoadingCell>(platform::ui::Rect(0, 0, 329, kCellHeight));
    });
}

// The width follows the stored widget mode, so a new mode must be set before the grid asks for
// sizes again.
platform::ui::Size F2ResearchHeadlineGridCellViewFactory::sizeForItem(std::size_t, std::size_t, const F2NewsHeadlineListModelProtocol&) {
    return {cellWidthForWidgetMode(widgetMode_), kCellHeight};
}

std::shared_ptr<platform::ui::CollectionViewCell> F2ResearchHeadlineGridCellViewFactory::cellForItem(
    std::size_t item, std::size_t section, const F2NewsHeadlineListModelProtocol& model, platform::ui::CollectionView& collectionView) {
    const IndexPath path = IndexPath::forItem(item, section);
    auto cell = std::dynamic_pointer_cast<F2ResearchHeadlineGridWidgetCollectionViewCell>(
        collectionView.dequeueReusableCell(kHeadlineCellReuseIdentifier, path));
    if (!cell) return nullptr;
    const auto row = model.articleInfoAtIndexPath(section, item);
    // Ends up null when the row is missing, has no header or has a header of another kind. The
    // cell is still returned then, with its best and position marks but no document icon.
    const auto header = std::dynamic_pointer_cast<F2ResearchStoryHeaderProtocol>(row ? row->header() : nullptr);
    if (header) {
        cell->setTitle(header->headline());
        if (const auto date = header->publicationDate()) cell->setDate(*date);
        cell->setRead(header->isRead());
    }
    cell->setBest(row && row->isBest());
    cell->setLastBest(isArticleLastBestStory(item, section, model));
    cell->setFirstRow(item == 0);
    if (header) {
        cell->setSource(header->broker());
        cell->setRating(header->rating());
        cell->setHasDocument(header->isValidDocId());
    } else {
        cell->setHasDocument(false);
    }
    auto layout = std::dynamic_pointer_cast<F2CollectionViewGridLayout>(collectionView.collectionViewLayout());
    // Set only to true here; the cell's prepareForReuse is what puts it back to false. Under a
    // layout of another class no row is marked as last.
    if (layout && layout->itemAtIndexPathIsInLastRow(path)) cell->setLastRow(true);
    // Has to follow the setters: the title and its colour are merely stored by setTitle, setRead
    // and setBest, and reach the label here.
    cell->update();
    return cell;
}

std::shared_ptr<platform::ui::CollectionViewCell> F2ResearchHeadlineGridCellViewFactory::loadMoreCellForItem(
    std::size_t item, std::size_t section, const F2NewsHeadlineListModelProtocol& model, platform::ui::CollectionView& collectionView) {
    auto cell = std::dynamic_pointer_cast<F2NewsCollectionViewLoadingCell>(
        collectionView.dequeueReusableCell(kLoadingCellReuseIdentifier, IndexPath::forItem(item, section)));
    if (!cell) return nullptr;
    const auto sectionModel = model.newsSectionForSection(section);
    // A missing section counts as loading; the error mode needs a section that reports an error.
    cell->setMode(sectionModel && sectionModel->error() ? F2LoadingCollectionViewCell::kModeError : F2LoadingCollectionViewCell::kModeLoading);
    return cell;
}
