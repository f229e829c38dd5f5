/*
 * Adapts the news headline widget's cell factory to research reports by overriding its hooks for
 * cells and heights. The cells are made in the source file, while the heights are answered here
 * with one constant.
 */
#pragma once

#include <memory>

#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidgetCellFactory.h"

// The rows of research list widgets: research rows (191 points) and the load-more row; a tap
// opens the story pager over the whole list, modally.
class F2ResearchWidgetCellFactory : public F2NewsHeadlineWidgetCellFactory {
public:
    static constexpr double kRowHeight = 191;

    static std::shared_ptr<F2ResearchWidgetCellFactory> create() { return std::make_shared<F2ResearchWidgetCellFactory>(); }
    F2ResearchWidgetCellFactory() : F2NewsHeadlineWidgetCellFactory(0, false) {}

    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath, const F2NewsHeadlineListModelProtocol& model,
                                                                       TableView& tableView) override;
    std::shared_ptr<platform::ui::TableViewCell> loadingCellForRowAtIndexPath(
        const IndexPath& indexPath, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel, TableView& tableView) override;
    // The article is ignored, so the table learns the height without any text being measured.
    double heightForRowAtIndexPath(const IndexPath&, const std::shared_ptr<F2NewsArticleListArticleInfo>&, TableView&) override {
        return kRowHeight;
    }
    // Equal to a report's height, so a load-more row takes up as much room as the report rows
    // around it.
    double heightForLoadMoreAtIndexPath(const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, TableView&) override {
        return kRowHeight;
    }
};
