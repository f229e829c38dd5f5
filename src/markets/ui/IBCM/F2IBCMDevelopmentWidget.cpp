/*
 * Shows a company's developments as a table inside a home-style widget. The host supplies the
 * events through loadData, which keeps them in m_developments; the table callbacks read that
 * vector, and whether it is empty decides both the "no results" label and the spinner. The label
 * and the loading view are made in the constructor, while the colours wait for widgetViewWasAdded,
 * when there are views to colour.
 */
#include "src/markets/ui/IBCM/F2IBCMDevelopmentWidget.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/ui/Widgets/F2TableWidgetView.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/markets/IBCM/F2IBCMEventModel.h"
#include "src/markets/ui/IBCM/F2IBCMDevelopmentWidgetCell.h"
#include "src/shell/F2App/F2App.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"

namespace ui = platform::ui;

std::shared_ptr<F2WidgetData> F2IBCMDevelopmentWidget::widgetDataWithTicker(const std::string& ticker) {
    // The ticker travels in the parameter dictionary under "ticker"; the constructor hands the
    // result to the base controller.
    return F2WidgetData::dataWithApp(std::string(kF2AppNameSecurity), std::string("IBCM"), 1,
                                     platform::Value::dictionary({{"ticker", platform::Value(ticker)}}));
}

std::shared_ptr<F2IBCMDevelopmentWidget> F2IBCMDevelopmentWidget::create(const std::string& ticker, const std::string& uniqueId,
                                                                         const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2IBCMDevelopmentWidget>(ticker, uniqueId, userContext);
}

F2IBCMDevelopmentWidget::F2IBCMDevelopmentWidget(const std::string& ticker, std::string uniqueId, const std::shared_ptr<F2UserContext>& userContext)
    : F2TableWidgetController(widgetDataWithTicker(ticker), userContext), m_uniqueId(std::move(uniqueId)) {
    setTitle("DEVELOPMENTS");
    setSubtitle("(1 Month)");
    setHideSeeMore(true);
    // Has to happen here, since toggleNoResultsLabel uses the label without a null check and any
    // loadData call leads there.
    setupNoResultsLabel();
    m_loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
}

void F2IBCMDevelopmentWidget::setupNoResultsLabel() {
    m_noResultsLabel = ui::Label::create(ui::Rect{});
    m_noResultsLabel->setText(kNoResultsText);
    // Without the font the label keeps its default one.
    if (const auto font = UIFontF2Theme::F2avenirBlack(15)) m_noResultsLabel->setFont(*font);
    m_noResultsLabel->setTextColor(UIColorF2Theme::colorWithHex(0x909090));
    m_noResultsLabel->setBackgroundColor(ui::Color::clear());
    m_noResultsLabel->setTextAlignment(ui::TextAlignment::Center);
}

void F2IBCMDevelopmentWidget::toggleNoResultsLabel(bool show) {
    if (!show) {
        m_noResultsLabel->removeFromSuperview();
        return;
    }
    const auto view = tableWidgetView();
    // Taken afresh at each showing, so the label follows a container that has changed size since
    // the last one. With no view or container the frame is empty.
    m_noResultsLabel->setFrame(view && view->tableViewContainer() ? view->tableViewContainer()->frame() : ui::Rect{});
    // Repeated empty loads only move the label; it is not added a second time.
    if (!m_noResultsLabel->superview() && view) {
        view->addSubview(m_noResultsLabel);
        view->bringSubviewToFront(m_noResultsLabel.get());
    }
    m_noResultsLabel->setNeedsLayout();
}

void F2IBCMDevelopmentWidget::loadData(std::vector<std::shared_ptr<const F2IBCMEventModel>> developments, bool reloadView) {
    // Stored before the reload, because numberOfRows and cellForRow read this vector while the
    // table rebuilds. Entries must not be null: cellForRow dereferences them.
    m_developments = std::move(developments);
    if (reloadView && tableView()) tableView()->reloadData();
    // Runs even when reloadView is false, so the label matches the new list although the table has
    // not been told to reload.
    toggleNoResultsLabel(m_developments.empty());
}

void F2IBCMDevelopmentWidget::showSpinnerIfNeeded() {
    // With developments already listed, a refresh leaves them in view without an overlay. There
    // must also be a widget view to lay the spinner over.
    if (!m_developments.empty() || !m_loadingView || !widgetView()) return;
    m_loadingView->showLoadingInView(widgetView(), "", F2ModalLoadingView::defaultOverlayAlpha(), true, {});
}

void F2IBCMDevelopmentWidget::hideSpinner() {
    if (m_loadingView) m_loadingView->hideLoadingAnimated(true);
}

void F2IBCMDevelopmentWidget::widgetViewWasAdded() {
    // The base class goes first, so the colours set below are applied after whatever it does.
    F2TableWidgetController::widgetViewWasAdded();
    const auto grey = UIColorF2Theme::F2gray1();
    if (const auto& view = widgetView()) view->setBackgroundColor(grey);
    if (header()) header()->setBackgroundColor(grey);
    if (isViewLoaded()) view()->setBackgroundColor(grey);
    if (const auto table = tableView()) {
        table->setBackgroundColor(grey);
        table->cellBackgroundColor = grey;
        table->cellEtchedColor = UIColorF2Theme::colorWithHex(0x1F1F1F);
        table->setSeparatorColor(UIColorF2Theme::colorWithHex(0x0D0D0D));
    }
    if (const auto& head = header()) {
        const double width = head->bounds().size.width;
        // Three lines, each 1 high: dark at the top edge, a lighter one right under it, and a dark
        // one past the bottom edge. For a header 30 high the last lies at y 31, outside its
        // bounds.
        const std::pair<double, std::uint32_t> lines[] = {{0, 0x0D0D0D}, {1, 0x1F1F1F}, {head->bounds().size.height + 1, 0x0D0D0D}};
        for (const auto& [y, colour] : lines) {
            auto line = ui::View::create(ui::Rect{0, y, width, 1});
            line->setBackgroundColor(UIColorF2Theme::colorWithHex(colour));
            // Lets the lines widen with the header, as their width is measured just once, here.
            line->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleBottomMargin);
            head->addSubview(line);
        }
    }
}

std::size_t F2IBCMDevelopmentWidget::numberOfRows(ui::TableView&, std::size_t) { return m_developments.size(); }

std::shared_ptr<ui::TableViewCell> F2IBCMDevelopmentWidget::cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    // The cast gives null both when nothing can be reused and when the cell is of another class; a
    // new cell is made in either case.
    auto cell = std::dynamic_pointer_cast<F2IBCMDevelopmentWidgetCell>(tableView.dequeueReusableCell(F2IBCMDevelopmentWidgetCell::kReuseIdentifier));
    if (!cell) cell = F2IBCMDevelopmentWidgetCell::create();
    // A row past the end still gets a cell, but its content is not set.
    if (indexPath.row() < m_developments.size()) {
        const auto& development = *m_developments[indexPath.row()];
        cell->setSentiment(development.sentiment(), development.description(), development.type(), development.dateTime());
    }
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(UIColorF2Theme::F2gray1());
    return cell;
}

std::optional<double> F2IBCMDevelopmentWidget::heightForRow(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

// Rows open nothing; a tap is simply deselected again.
void F2IBCMDevelopmentWidget::didSelect(ui::TableView& tableView, const ui::IndexPath& indexPath) { tableView.deselectRow(indexPath, true); }
