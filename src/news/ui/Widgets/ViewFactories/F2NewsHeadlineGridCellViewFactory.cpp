/*
 * Sizes and fills the cells of a headline grid from the widget mode and the headline model. Two
 * cell classes are registered under separate identifiers, and that has to happen before either
 * cell method dequeues. The stored widget mode decides width, height and line count, so it should
 * be set before the grid asks for sizes. A headline cell gets its values one by one and is then
 * updated once, while the loading cell only chooses between its loading and error modes.
 */
#include "src/news/ui/Widgets/ViewFactories/F2NewsHeadlineGridCellViewFactory.h"

#include "platform/ui/CollectionView.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/ui/UI/F2CollectionViewGridLayout.h"
#include "src/news/ui/UI/F2LoadingCollectionViewCell.h"
#include "src/news/ui/UI/F2NewsHeadlineGridWidgetCollectionViewCell.h"

using platform::ui::IndexPath;

double F2NewsHeadlineGridCellViewFactory::cellWidthForWidgetMode(const F2NewsWidgetMode& mode) {
    // The banner narrows the cell even in landscape: embed type 1 in landscape is 570 wide without
    // the banner and 340 with it.
    const bool narrow = mode.isPortrait() || mode.bannerEnabled;
    switch (mode.embedType) {
    case 0: return narrow ? 570 : 680;
    case 1: return narrow ? 340 : 570;
    // An embed type other than 0 and 1 gets no width at all, so a new type needs a case of its own
    // here.
    default: return 0;
    }
}

// Takes the mode as an argument, so a height can be asked for a mode that is not the stored one;
// sizeForItem uses the same source, which keeps both in step.
double F2NewsHeadlineGridCellViewFactory::typicalCellHeight(const F2NewsWidgetMode& mode) {
    return F2NewsHeadlineGridWidgetCollectionViewCell::cellSizeWithWidgetMode(mode).height;
}

bool F2NewsHeadlineGridCellViewFactory::isArticleLastBestStory(std::size_t item, std::size_t section,
                                                               const F2NewsHeadlineListModelProtocol& model) {
    auto row = model.articleInfoAtIndexPath(section, item);
    // The bounds test also keeps the lookup below within the section. With 5 rows of which 0 to 2
    // are best, item 2 is the last best one; if all 5 are best, item 4 stops here because 5 >= 5,
    // and no row is marked.
    if (!row || !row->isBest() || item + 1 >= model.numberOfRowsInSection(section)) return false;
    auto next = model.articleInfoAtIndexPath(section, item + 1);
    return next && !next->isBest();
}

void F2NewsHeadlineGridCellViewFactory::registerReusableViewsInCollectionView(platform::ui::CollectionView& collectionView) {
    collectionView.registerCellClass(kHeadlineCellReuseIdentifier, [](const std::string&) {
        return F2NewsHeadlineGridWidgetCollectionViewCell::create(platform::ui::Rect(0, 0, 329, 66));
    });
    collectionView.registerCellClass(kLoadingCellReuseIdentifier, [](const std::string&) {
        return F2CollectionViewCell::make<F2NewsCollectionViewLoadingCell>(platform::ui::Rect(0, 0, 329, 66));
    });
}

// Item and section are ignored, so all cells of the grid have one size for a given mode.
platform::ui::Size F2NewsHeadlineGridCellViewFactory::sizeForItem(std::size_t, std::size_t, const F2NewsHeadlineListModelProtocol&) {
    return {cellWidthForWidgetMode(widgetMode_), F2NewsHeadlineGridWidgetCollectionViewCell::cellSizeWithWidgetMode(widgetMode_).height};
}

std::shared_ptr<platform::ui::CollectionViewCell> F2NewsHeadlineGridCellViewFactory::cellForItem(
    std::size_t item, std::size_t section, const F2NewsHeadlineListModelProtocol& model, platform::ui::CollectionView& collectionView) {
    const IndexPath path = IndexPath::forItem(item, section);
    auto cell = std::dynamic_pointer_cast<F2NewsHeadlineGridWidgetCollectionViewCell>(
        collectionView.dequeueReusableCell(kHeadlineCellReuseIdentifier, path));
    if (!cell) return nullptr;
    auto row = model.articleInfoAtIndexPath(section, item);
    // With nullptr as the other branch the expression yields a temporary, and binding it to a
    // const reference keeps it alive to the end of the method.
    const auto& header = row ? row->header() : nullptr;
    if (header) {
        cell->setTitle(header->headline());
        cell->setInfoWithWire(header->wire(), header->publicationDate().value_or(platform::Date{}));
        cell->setKestrolanNewsExclusive(header->isKestrolanNewsExclusive());
        cell->setRead(header->isRead());
    }
    // Both best marks are set even when there is no row, so a reused cell loses those of its
    // earlier story.
    cell->setBest(row && row->isBest());
    cell->setLastBest(isArticleLastBestStory(item, section, model));
    cell->setFirstRow(item == 0);
    // The last row is asked of the layout, not counted from the model: in a grid of several columns
    // every cell of the bottom row is in it, not only the section's last item.
    auto layout = std::dynamic_pointer_cast<F2CollectionViewGridLayout>(collectionView.collectionViewLayout());
    if (layout && layout->itemAtIndexPathIsInLastRow(path)) cell->setLastRow(true);
    // The condition groups as (portrait or embed type 1) ? 2 : 1, so embed type 1 has two lines in
    // landscape too, while embed type 0 in landscape has one, with or without the banner.
    cell->setNumberOfLines(widgetMode_.isPortrait() || widgetMode_.embedType == 1 ? 2 : 1);
    // Comes last, after the values above have been set.
    cell->update();
    return cell;
}

std::shared_ptr<platform::ui::CollectionViewCell> F2NewsHeadlineGridCellViewFactory::loadMoreCellForItem(
    std::size_t item, std::size_t section, const F2NewsHeadlineListModelProtocol& model, platform::ui::CollectionView& collectionView) {
    auto cell = std::dynamic_pointer_cast<F2NewsCollectionViewLoadingCell>(
        collectionView.dequeueReusableCell(kLoadingCellReuseIdentifier, IndexPath::forItem(item, section)));
    if (!cell) return nullptr;
    auto sectionModel = model.newsSectionForSection(section);
    // A missing section model counts as still loading; the error mode needs a section that reports
    // an error.
    cell->setMode(sectionModel && sectionModel->error() ? F2LoadingCollectionViewCell::kModeError : F2LoadingCollectionViewCell::kModeLoading);
    return cell;
}
