/*
 * Connects a saved research search to its home-screen list. The search is decoded from the widget
 * data when the widget starts and then supplies the subtitle, the identity used in comparisons and
 * the target of the see-more segue. Encoding and validation are left to F2ResearchWidgetData.
 * Build widgets through create, since the bare constructor neither wires the cell factory nor runs
 * start.
 */
#include "src/research/ui/Widgets/F2ResearchHeadlineWidget.h"

#include "src/home/Widgets/F2WidgetData.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidgetCellFactory.h"
#include "src/research/ui/App/F2ResearchSegue.h"
#include "src/research/ui/Widgets/F2ResearchWidgetData.h"
#include "src/shell/F2Segue/F2Segue.h"

const char* F2ResearchHeadlineWidget::widgetKey() { return F2ResearchWidgetData::kSearchWidgetKey; }

std::shared_ptr<F2WidgetData> F2ResearchHeadlineWidget::widgetDataWithSavedSearch(const F2NewsSavedSearch& savedSearch) {
    return F2ResearchWidgetData::dataWithSavedSearch(savedSearch);
}

bool F2ResearchHeadlineWidget::isMyWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    return F2ResearchWidgetData::isResearchData(data, F2ResearchWidgetData::kSearchWidgetKey, false);
}

std::shared_ptr<F2NewsSavedSearch> F2ResearchHeadlineWidget::savedSearchFromWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    // Key and version are checked first, so another widget's data gives null without reaching the
    // decoder and its warnings.
    return isMyWidgetData(data) ? F2ResearchWidgetData::savedSearchFromData(data) : nullptr;
}

std::shared_ptr<F2ResearchHeadlineWidget> F2ResearchHeadlineWidget::create(
    std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext, std::uint32_t style,
    std::shared_ptr<F2NewsHeadlineListModelLoader> loader, std::shared_ptr<F2NewsHeadlineListSectionFactoryProtocol> sectionFactory,
    std::shared_ptr<F2NewsHeadlineWidgetCellFactory> cellFactory) {
    auto widget = make<F2ResearchHeadlineWidget>(std::move(data), userContext, style, std::move(loader), std::move(sectionFactory),
                                                 cellFactory);
    // The factory needs a shared pointer to the widget, which does not exist until construction is
    // over, so this step cannot move into a constructor.
    if (cellFactory) cellFactory->setSeguePerformer(widget);
    widget->start();
    return widget;
}

F2ResearchHeadlineWidget::~F2ResearchHeadlineWidget() = default;

void F2ResearchHeadlineWidget::start() {
    savedSearch_ = savedSearchFromWidgetData(widgetData());
    setTitle("RESEARCH");
    // Data without a readable search and a search without a name both end in an empty subtitle.
    setSubtitle(savedSearch_ && savedSearch_->name() ? *savedSearch_->name() : std::string());
    setPreferredHeight(kPreferredHeight);
}

void F2ResearchHeadlineWidget::setSavedSearch(std::shared_ptr<F2NewsSavedSearch> savedSearch) { savedSearch_ = std::move(savedSearch); }

platform::Value F2ResearchHeadlineWidget::researchArticleListId() const {
    return F2NewsArticleListId::F2ArticleListIdForResearchParameters(savedSearch_ ? savedSearch_->searchParameters().get() : nullptr);
}

bool F2ResearchHeadlineWidget::isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const {
    // Equality means the same key and the same article list id. The id is made from the search
    // parameters, so the search's name plays no part. This side uses the current savedSearch_, the
    // other side is decoded from its data, and a side without a search asks for the id with null
    // parameters.
    const auto& mine = widgetData();
    if (!mine || !data || mine->key() != data->key()) return false;
    const auto other = F2ResearchWidgetData::savedSearchFromData(data);
    return researchArticleListId() ==
           F2NewsArticleListId::F2ArticleListIdForResearchParameters(other ? other->searchParameters().get() : nullptr);
}

void F2ResearchHeadlineWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    if (auto segue = F2ResearchSegue::segueWithSavedSearch(savedSearch_)) performSegue(segue, true);
}
