#pragma once

#include <memory>
#include <optional>
#include <set>

#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"
#include "src/uihelpers/Layout/F2SeeMoreTableSectionHeader.h"

// Draws any sectioned headline list: reads a list model, asks the section factory for headers and
// the cell factory for rows, appends a load-more row to every section with more to fetch and,
// whenever the table comes to rest, tells its delegate which visible sections must be fetched
// again or extended (at most one check per run-loop turn, however many cells a reload draws).
// It tracks no requests: the section models carry the fetch state. Main thread only.
class F2NewsHeadlineListTableController : public F2NewsHeadlineListTableControllerProtocol,
                                          public F2SeeMoreTableSectionHeaderDelegate,
                                          public std::enable_shared_from_this<F2NewsHeadlineListTableController> {
public:
    using IndexPath = platform::ui::IndexPath;
    using TableView = platform::ui::TableView;

    static std::shared_ptr<F2NewsHeadlineListTableController> create(
        std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer,
        std::shared_ptr<F2NewsHeadlineListSectionFactoryProtocol> sectionFactory,
        std::shared_ptr<F2NewsHeadlineListCellFactoryProtocol> cellFactory);
    F2NewsHeadlineListTableController(std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer,
                                      std::shared_ptr<F2NewsHeadlineListSectionFactoryProtocol> sectionFactory,
                                      std::shared_ptr<F2NewsHeadlineListCellFactoryProtocol> cellFactory);
    ~F2NewsHeadlineListTableController() override;

    // --- F2NewsHeadlineListTableControllerProtocol
    void reloadDataInTableView() override;
    void reloadSection(std::size_t section, platform::ui::TableViewRowAnimation animation) override;
    void reloadData() override;
    void tableViewDidAppear() override;
    std::shared_ptr<F2NewsHeadlineListModelProtocol> model() const override { return m_model; }
    void setModel(std::shared_ptr<F2NewsHeadlineListModelProtocol> model) override { m_model = std::move(model); }
    std::shared_ptr<F2TableView> tableView() const override { return m_tableView; }
    void setTableView(std::shared_ptr<F2TableView> tableView) override { m_tableView = std::move(tableView); }
    bool displaySectionHeaders() const override { return m_displaySectionHeaders; }
    void setDisplaySectionHeaders(bool display) override { m_displaySectionHeaders = display; }
    std::shared_ptr<F2NewsHeadlineListTableControllerDelegate> delegate() const override { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2NewsHeadlineListTableControllerDelegate> delegate) override {
        m_delegate = std::move(delegate);
    }

    std::shared_ptr<F2NewsActionItemSeguePerformer> seguePerformer() const { return m_seguePerformer.lock(); }
    const std::shared_ptr<F2NewsHeadlineListSectionFactoryProtocol>& sectionFactory() const { return m_sectionFactory; }
    const std::shared_ptr<F2NewsHeadlineListCellFactoryProtocol>& cellFactory() const { return m_cellFactory; }
    const std::optional<IndexPath>& selectedIndexPath() const { return m_selectedIndexPath; }

    bool isLoadMoreCellAtIndexPath(TableView& tableView, const IndexPath& indexPath);
    bool shouldRefreshSectionAtIndex(std::size_t section) const;
    // Cancels a check already scheduled and schedules one for the next run-loop turn.
    void performCheckAndLoadMoreInNextRunLoop();
    // Reports the visible sections to fetch again, then those whose load-more row is visible.
    void checkAndLoadMore();

    // --- Table data source and delegate.
    std::size_t numberOfSections(TableView& tableView) override;
    std::size_t numberOfRows(TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(TableView& tableView, const IndexPath& indexPath) override;
    std::optional<double> heightForRow(TableView& tableView, const IndexPath& indexPath) override;
    void didSelect(TableView& tableView, const IndexPath& indexPath) override;
    std::optional<double> heightForHeader(TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::View> viewForHeader(TableView& tableView, std::size_t section) override;
    std::optional<double> heightForFooter(TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::View> viewForFooter(TableView& tableView, std::size_t section) override;
    void didEndDecelerating(platform::ui::ScrollView& scrollView) override;
    void didEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;

private:
    std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> sectionModel(std::size_t section) const;

    std::weak_ptr<F2NewsActionItemSeguePerformer> m_seguePerformer;
    std::shared_ptr<F2NewsHeadlineListSectionFactoryProtocol> m_sectionFactory;
    std::shared_ptr<F2NewsHeadlineListCellFactoryProtocol> m_cellFactory;
    std::shared_ptr<F2NewsHeadlineListModelProtocol> m_model;
    std::shared_ptr<F2TableView> m_tableView;
    std::weak_ptr<F2NewsHeadlineListTableControllerDelegate> m_delegate;
    std::optional<IndexPath> m_selectedIndexPath;
    bool m_displaySectionHeaders = false;
};
