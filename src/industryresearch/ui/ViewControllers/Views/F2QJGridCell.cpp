/*
 * Switches one table row between a loading view, a data grid and a denied view. The denied and
 * loading views are made on first use and kept. Each show method calls removeOverlays, while the
 * grid's view stays in place beneath an overlay.
 */
#include "src/industryresearch/ui/ViewControllers/Views/F2QJGridCell.h"

#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/settings/ui/KXDeniedView/KXDeniedView.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace ui = platform::ui;

std::shared_ptr<F2QJGridCell> F2QJGridCell::create() {
    auto cell = F2TableViewCell::make<F2QJGridCell>(ui::TableViewCellStyle::Default, {});
    cell->setBackgroundColor(UIColorF2Theme::F2gray1());
    cell->contentView()->setBackgroundColor(UIColorF2Theme::F2gray1());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
}

F2QJGridCell::~F2QJGridCell() = default;

void F2QJGridCell::removeOverlays() {
    if (m_deniedView) m_deniedView->removeFromSuperview();
    if (m_loadingView) m_loadingView->removeFromSuperview();
}

void F2QJGridCell::showGrid(const std::shared_ptr<F2DataGrid>& grid) {
    if (grid == m_qjGrid) {
        if (m_qjGrid) m_qjGrid->reloadView();
    } else {
        // The old grid's view has to leave while m_qjGrid still points to it. A null grid then
        // just empties the row.
        if (m_qjGrid && m_qjGrid->gridView()) m_qjGrid->gridView()->removeFromSuperview();
        m_qjGrid = grid;
        if (m_qjGrid) {
            m_qjGrid->setGridFrame(contentView()->bounds());
            contentView()->addSubview(m_qjGrid->gridView());
        }
    }
    removeOverlays();
}

void F2QJGridCell::showDeniedViewWithDelegate(std::weak_ptr<KXDeniedViewDelegate> delegate) {
    if (!m_deniedView) {
        m_deniedView = KXDeniedView::create(std::string(KXDeniedView::kMarketDataLockedDescription), sharedAs<ui::View>(), bounds());
        m_deniedView->setDelegate(std::move(delegate));
    }
    // The cell may have been resized since the view was made, so it is fitted on each call.
    m_deniedView->setFrame(bounds());
    // This also takes off the denied view itself, so it must come before the view is added.
    removeOverlays();
    addSubview(m_deniedView);
}

void F2QJGridCell::showLoadingView() {
    if (!m_loadingView) m_loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
    removeOverlays();
    m_loadingView->showLoadingInView(sharedAs<ui::View>(), "", true);
}
