/*
 * Keeps the settings behind a widget's rows: style and section flag are fixed at construction,
 * while layout and segue performer can change later. Both height callbacks answer with
 * cellHeight(), so the headline and load-more rows of a table are equally tall.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidgetCellFactoryProtocol.h"

// The rows of the list widgets: headline cells in the widget's look with the best-story
// decoration, the load-more row (its error when the section failed), and the story pager over the
// whole list on a tap.
class F2NewsHeadlineWidgetCellFactory : public F2NewsHeadlineWidgetCellFactoryProtocol {
public:
    // Cells dequeued under this identifier are cast to F2NewsHeadlineWidgetCell, so keep it for
    // that class.
    static constexpr const char* kReuseIdentifier = "F2NewsHeadlineWidgetCell";

    static std::shared_ptr<F2NewsHeadlineWidgetCellFactory> create(std::uint32_t widgetStyle, bool displaySections) {
        return std::make_shared<F2NewsHeadlineWidgetCellFactory>(widgetStyle, displaySections);
    }
    F2NewsHeadlineWidgetCellFactory(std::uint32_t widgetStyle, bool displaySections)
        : widgetStyle_(widgetStyle), displaySections_(displaySections) {}

    std::uint32_t widgetStyle() const { return widgetStyle_; }
    std::int32_t widgetLayout() const override { return widgetLayout_; }
    // Only stores the value. Cells already made keep their landscape flag until the table asks for
    // them again, so a reload has to follow.
    void setWidgetLayout(std::int32_t layout) override { widgetLayout_ = layout; }
    // Returns null once the performer has been destroyed; otherwise the result keeps it alive
    // while the caller holds it.
    std::shared_ptr<F2NewsActionItemSeguePerformer> seguePerformer() const override { return seguePerformer_.lock(); }
    void setSeguePerformer(const std::shared_ptr<F2NewsActionItemSeguePerformer>& performer) override { seguePerformer_ = performer; }
    // 100 for the quote and banner looks in the normal layout, else 191.
    double cellHeight() const;

    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath, const F2NewsHeadlineListModelProtocol& model,
                                                                       TableView& tableView) override;
    std::shared_ptr<platform::ui::TableViewCell> loadingCellForRowAtIndexPath(
        const IndexPath& indexPath, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel, TableView& tableView) override;
    double heightForRowAtIndexPath(const IndexPath&, const std::shared_ptr<F2NewsArticleListArticleInfo>&, TableView&) override {
        return cellHeight();
    }
    double heightForLoadMoreAtIndexPath(const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, TableView&) override {
        return cellHeight();
    }
    void performActionForRowAtIndexPath(const IndexPath& indexPath, const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo,
                                        TableView& tableView, const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) override;

private:
    std::uint32_t widgetStyle_;
    bool displaySections_;
    // Until a layout is set, the quote and banner looks therefore use the compact height of 100.
    std::int32_t widgetLayout_ = 0;
    // Weak because the widget owns this factory and can itself be the performer; a strong pointer
    // would then close an ownership cycle.
    std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer_;
};
