/*
 * Turns a list model into rows and headers, and works out which sections need fetching without
 * fetching anything itself. `numberOfRows` adds one row to a section with more to load, and
 * `isLoadMoreCellAtIndexPath` finds that row again by its position, so the two must agree. Cells
 * drawn while the table is at rest schedule `checkAndLoadMore`, and the end of a scroll calls it
 * directly. `setModel` only stores the model, so a reload must follow for the table to show it.
 */
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"

#include <vector>

#include "platform/foundation/RunLoop.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"
#include "src/tables/F2TableView/F2TableView.h"

using platform::ui::IndexPath;
using platform::ui::TableView;

std::shared_ptr<F2NewsHeadlineListTableController> F2NewsHeadlineListTableController::create(
    std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer,
    std::shared_ptr<F2NewsHeadlineListSectionFactoryProtocol> sectionFactory,
    std::shared_ptr<F2NewsHeadlineListCellFactoryProtocol> cellFactory) {
    return std::make_shared<F2NewsHeadlineListTableController>(std::move(seguePerformer), std::move(sectionFactory),
                                                               std::move(cellFactory));
}

F2NewsHeadlineListTableController::F2NewsHeadlineListTableController(
    std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer,
    std::shared_ptr<F2NewsHeadlineListSectionFactoryProtocol> sectionFactory,
    std::shared_ptr<F2NewsHeadlineListCellFactoryProtocol> cellFactory)
    : m_seguePerformer(std::move(seguePerformer)),
      m_sectionFactory(std::move(sectionFactory)),
      m_cellFactory(std::move(cellFactory)) {}

F2NewsHeadlineListTableController::~F2NewsHeadlineListTableController() {
    // A pending check holds only a weak pointer and would do nothing by now; this also removes its
    // entry, which is keyed by this object's address.
    platform::RunLoop::main().cancelPerforms(this);
}

void F2NewsHeadlineListTableController::reloadDataInTableView() {
    if (m_tableView) m_tableView->reloadData();
}

void F2NewsHeadlineListTableController::reloadData() {
    if (!m_tableView) return;
    m_tableView->reloadData();
    // The selection is put back after the reload, without animation or scrolling, so the list does
    // not jump under the reader.
    m_tableView->selectRow(m_selectedIndexPath, false, platform::ui::TableViewScrollPosition::None);
}

void F2NewsHeadlineListTableController::reloadSection(std::size_t section, platform::ui::TableViewRowAnimation animation) {
    if (!m_tableView) return;
    std::vector<std::size_t> sections;
    if (m_model) sections = m_model->sectionIndexSetToReloadForSectionIndex(section);
    // A model may name several sections to reload together; with no model or an empty answer, just
    // the requested section is reloaded.
    if (sections.empty()) sections = {section};
    m_tableView->reloadSections(sections, animation);
}

void F2NewsHeadlineListTableController::tableViewDidAppear() {
    if (m_tableView && m_selectedIndexPath) m_tableView->deselectRow(*m_selectedIndexPath, true);
    // Forgotten even when there is no table, so a later `reloadData` does not mark the old row
    // again.
    m_selectedIndexPath.reset();
}

std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> F2NewsHeadlineListTableController::sectionModel(
    std::size_t section) const {
    // The range is checked here because a model need not check it: a one-section model returns its
    // section for any index. Callers must handle null.
    if (!m_model || section >= m_model->numberOfSections()) return nullptr;
    return m_model->newsSectionForSection(section);
}

bool F2NewsHeadlineListTableController::shouldRefreshSectionAtIndex(std::size_t section) const {
    auto model = sectionModel(section);
    return model && model->shouldRefresh();
}

bool F2NewsHeadlineListTableController::isLoadMoreCellAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    auto model = sectionModel(indexPath.section());
    if (!model || !model->respondsToHasMore() || !model->hasMore()) return false;
    // The load-more row is the last one counted: 20 headlines with more to fetch make 21 rows, so
    // row 20 matches (20 + 1 == 21) and row 19 does not.
    return indexPath.row() + 1 == numberOfRows(tableView, indexPath.section());
}

void F2NewsHeadlineListTableController::performCheckAndLoadMoreInNextRunLoop() {
    auto& loop = platform::RunLoop::main();
    // Dropping the earlier request first means that ten cells drawn in one reload leave one check,
    // not ten.
    loop.cancelPerforms(this);
    std::weak_ptr<F2NewsHeadlineListTableController> weak = weak_from_this();
    loop.performAfter(
        0,
        [weak] {
            if (auto self = weak.lock()) self->checkAndLoadMore();
        },
        this);
}

void F2NewsHeadlineListTableController::checkAndLoadMore() {
    if (!m_tableView) return;
    std::vector<std::size_t> refresh, loadMore;
    // Several visible rows often share a section; each index is kept once, in the order first
    // seen, so rows in sections 0, 0 and 1 give {0, 1}.
    auto addOnce = [](std::vector<std::size_t>& set, std::size_t index) {
        for (auto i : set)
            if (i == index) return;
        set.push_back(index);
    };
    for (const auto& path : m_tableView->indexPathsForVisibleRows()) {
        // Refresh wins over load-more, so a section lands in only one of the two lists.
        if (shouldRefreshSectionAtIndex(path.section()))
            addOnce(refresh, path.section());
        else if (isLoadMoreCellAtIndexPath(*m_tableView, path))
            addOnce(loadMore, path.section());
    }
    // The delegate may change the model while it is told: each report reads the model afresh.
    for (auto index : refresh) {
        auto delegate = m_delegate.lock();
        auto model = sectionModel(index);
        if (delegate && model) delegate->tableControllerRefreshSection(*this, model, index);
    }
    for (auto index : loadMore) {
        auto delegate = m_delegate.lock();
        auto model = sectionModel(index);
        // Asked again because a refresh reported just above may have left this section with
        // nothing more to load.
        if (delegate && model && model->respondsToHasMore() && model->hasMore())
            delegate->tableControllerLoadMoreForSection(*this, model, index);
    }
}

std::size_t F2NewsHeadlineListTableController::numberOfSections(TableView&) {
    return m_model ? m_model->numberOfSections() : 0;
}

std::size_t F2NewsHeadlineListTableController::numberOfRows(TableView&, std::size_t section) {
    if (!m_model || section >= m_model->numberOfSections()) return 0;
    std::size_t rows = m_model->numberOfRowsInSection(section);
    auto model = m_model->newsSectionForSection(section);
    if (model && model->respondsToHasMore() && model->hasMore()) ++rows;
    return rows;
}

std::shared_ptr<platform::ui::TableViewCell> F2NewsHeadlineListTableController::cellForRow(TableView& tableView,
                                                                                          const IndexPath& indexPath) {
    // Decided before the model is asked for a cell, since the load-more row has no headline behind
    // it.
    const bool loadMore = isLoadMoreCellAtIndexPath(tableView, indexPath);
    std::shared_ptr<platform::ui::TableViewCell> cell =
        loadMore ? m_cellFactory->loadingCellForRowAtIndexPath(indexPath, sectionModel(indexPath.section()), tableView)
                 : m_cellFactory->cellForRowAtIndexPath(indexPath, *m_model, tableView);
    // While the table is moving no check is scheduled; the scroll callbacks below run it once the
    // table stops. At rest it waits for the next run-loop turn, so the delegate is not called
    // while the table is still asking for this cell.
    if ((loadMore || shouldRefreshSectionAtIndex(indexPath.section())) && !tableView.isDecelerating() &&
        !tableView.isDragging())
        performCheckAndLoadMoreInNextRunLoop();
    return cell;
}

std::optional<double> F2NewsHeadlineListTableController::heightForRow(TableView& tableView, const IndexPath& indexPath) {
    if (isLoadMoreCellAtIndexPath(tableView, indexPath))
        return m_cellFactory->heightForLoadMoreAtIndexPath(indexPath, sectionModel(indexPath.section()), tableView);
    auto info = m_model ? m_model->articleInfoAtIndexPath(indexPath.section(), indexPath.row()) : nullptr;
    return m_cellFactory->heightForRowAtIndexPath(indexPath, info, tableView);
}

void F2NewsHeadlineListTableController::didSelect(TableView& tableView, const IndexPath& indexPath) {
    m_selectedIndexPath = indexPath;
    if (isLoadMoreCellAtIndexPath(tableView, indexPath)) {
        // A tap on the load-more row opens nothing; its highlight just fades.
        tableView.deselectRow(indexPath, true);
        return;
    }
    auto info = m_model ? m_model->articleInfoAtIndexPath(indexPath.section(), indexPath.row()) : nullptr;
    m_cellFactory->performActionForRowAtIndexPath(indexPath, info, tableView, m_model);
}

std::optional<double> F2NewsHeadlineListTableController::heightForHeader(TableView& tableView, std::size_t section) {
    if (!m_displaySectionHeaders || !m_sectionFactory) return 0.0;
    // The factory is asked first, so a header of height 0 stays 0 even in a turned table; only a
    // positive height, such as 43, becomes 0.1.
    double height = m_sectionFactory->heightOfViewForSection(sectionModel(section), section, tableView);
    // A turned table draws its headers as strips of its own; a header row would only add a gap.
    if (auto* rotating = dynamic_cast<F2RotatingTableView*>(&tableView);
        rotating && rotating->orientation == 1 && height > 0)
        return 0.1;
    return height;
}

std::shared_ptr<platform::ui::View> F2NewsHeadlineListTableController::viewForHeader(TableView& tableView,
                                                                                     std::size_t section) {
    if (!m_displaySectionHeaders || !m_sectionFactory) return nullptr;
    return m_sectionFactory->viewForSection(sectionModel(section), section, tableView);
}

std::optional<double> F2NewsHeadlineListTableController::heightForFooter(TableView&, std::size_t) { return 0.0; }

std::shared_ptr<platform::ui::View> F2NewsHeadlineListTableController::viewForFooter(TableView&, std::size_t) {
    return nullptr;
}

void F2NewsHeadlineListTableController::didEndDecelerating(platform::ui::ScrollView&) { checkAndLoadMore(); }

void F2NewsHeadlineListTableController::didEndDragging(platform::ui::ScrollView&, bool willDecelerate) {
    // If the table will coast on, `didEndDecelerating` makes the check instead, when the final
    // rows are visible.
    if (!willDecelerate) checkAndLoadMore();
}
