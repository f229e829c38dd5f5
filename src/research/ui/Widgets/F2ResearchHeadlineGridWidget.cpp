/*
 * Ties a headline grid to one saved research search. The search is read from the widget's data
 * when the widget starts, and from then on the stored search supplies the article list id, the
 * comparison with other data and the target of "See more". Wrapping and unwrapping of the data is
 * left to F2ResearchWidgetData.
 */
#include "src/research/ui/Widgets/F2ResearchHeadlineGridWidget.h"

#include "src/home/Widgets/F2WidgetData.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/research/ui/App/F2ResearchSegue.h"
#include "src/research/ui/Widgets/F2ResearchWidgetData.h"
#include "src/shell/F2Segue/F2Segue.h"

const char* F2ResearchHeadlineGridWidget::widgetKey() { return F2ResearchWidgetData::kSearchWidgetKey; }

std::shared_ptr<F2WidgetData> F2ResearchHeadlineGridWidget::widgetDataWithSavedSearch(const F2NewsSavedSearch& savedSearch) {
    return F2ResearchWidgetData::dataWithSavedSearch(savedSearch);
}

bool F2ResearchHeadlineGridWidget::isMyWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    return F2ResearchWidgetData::isResearchData(data, F2ResearchWidgetData::kSearchWidgetKey, false);
}

std::shared_ptr<F2NewsSavedSearch> F2ResearchHeadlineGridWidget::savedSearchFromWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    // The kind is checked first, so the data of another widget is never read as a saved search.
    return isMyWidgetData(data) ? F2ResearchWidgetData::savedSearchFromData(data) : nullptr;
}

std::shared_ptr<F2ResearchHeadlineGridWidget> F2ResearchHeadlineGridWidget::create(
    std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionFactory, std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellFactory,
    std::shared_ptr<F2NewsHeadlineListModelLoader> loader, std::size_t numberOfRows, std::optional<std::string> fallbackTitle,
    std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext) {
    // The title and search are set by start, after construction; a widget built by the constructor
    // alone has neither.
    auto widget = std::make_shared<F2ResearchHeadlineGridWidget>(std::move(sectionFactory), std::move(cellFactory), std::move(loader),
                                                                 numberOfRows, std::move(fallbackTitle), std::move(data), userContext);
    widget->connect();
    widget->start();
    return widget;
}

F2ResearchHeadlineGridWidget::~F2ResearchHeadlineGridWidget() = default;

void F2ResearchHeadlineGridWidget::start() {
    setTitle(kTitle);
    // Null when the data is of another kind or holds no readable search; the methods below allow
    // for that.
    savedSearch_ = savedSearchFromWidgetData(widgetData());
}

void F2ResearchHeadlineGridWidget::setSavedSearch(std::shared_ptr<F2NewsSavedSearch> savedSearch) { savedSearch_ = std::move(savedSearch); }

platform::Value F2ResearchHeadlineGridWidget::researchArticleListId() const {
    return F2NewsArticleListId::F2ArticleListIdForResearchParameters(savedSearch_ ? savedSearch_->searchParameters().get() : nullptr);
}

bool F2ResearchHeadlineGridWidget::isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const {
    const auto& mine = widgetData();
    // Differing keys settle the matter before the other data's search is read.
    if (!mine || !data || mine->key() != data->key()) return false;
    const auto other = F2ResearchWidgetData::savedSearchFromData(data);
    const auto otherId =
        F2NewsArticleListId::F2ArticleListIdForResearchParameters(other ? other->searchParameters().get() : nullptr);
    // Compares with the search now held, not the one in the widget's own data, so a call to
    // setSavedSearch changes which data counts as equal.
    return researchArticleListId() == otherId;
}

void F2ResearchHeadlineGridWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    // When no segue can be made for the search, the tap does nothing.
    if (auto segue = F2ResearchSegue::segueWithSavedSearch(savedSearch_)) performSegue(segue, true);
}
