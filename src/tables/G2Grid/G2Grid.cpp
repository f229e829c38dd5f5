/*
 * Builds the grid's view tree and its helpers, then forwards data changes to them. Calls that
 * change data or sizes go through the data controller to its provider, and end in reloadView,
 * which queues the actual reload on the main queue. A tooltip lives on an overlay above the grid
 * view, created at first use and kept for later ones; every reload path dismisses it first.
 */
#include "src/tables/G2Grid/G2Grid.h"

#include "platform/dispatch/Queue.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "src/tables/G2Grid/Cells/G2GridCell.h"
#include "src/tables/G2Grid/Cells/G2GridCellHeader.h"
#include "src/tables/G2Grid/Cells/G2GridCellMarketData.h"
#include "src/tables/G2Grid/G2GridConfiguration.h"
#include "src/tables/G2Grid/G2GridDataController.h"
#include "src/tables/G2Grid/G2GridDataProvider.h"
#include "src/tables/G2Grid/G2GridReloadListener.h"
#include "src/tables/G2Grid/G2GridSizeManager.h"
#include "src/tables/G2Grid/G2GridView.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;

namespace {
constexpr double kTooltipFade = 0.2;
}

// Gives a fully wired grid with an empty frame and no data source; setData and setGridViewFrame
// can fill these in later.
std::shared_ptr<G2Grid> G2Grid::create() { return create(Rect{}, {}, nullptr, nullptr); }

std::shared_ptr<G2Grid> G2Grid::create(const Rect& frame, std::weak_ptr<G2GridDataSource> data,
                                       std::shared_ptr<G2GridConfiguration> configuration, std::shared_ptr<G2GridStyle> style) {
    // Construction takes two steps because weak_from_this gives an empty pointer inside a
    // constructor; build() needs the shared owner to exist already.
    auto grid = std::make_shared<G2Grid>();
    grid->build(frame, std::move(data), std::move(configuration), std::move(style));
    return grid;
}

G2Grid::G2Grid() = default;
G2Grid::~G2Grid() = default;

void G2Grid::build(const Rect& frame, std::weak_ptr<G2GridDataSource> data, std::shared_ptr<G2GridConfiguration> configuration,
                   std::shared_ptr<G2GridStyle> style) {
    gridViewContainer_ = platform::ui::View::create(frame);
    gridViewContainer_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    // The grid view fills the container and has flexible width and height, so it follows later
    // changes of the container's frame.
    gridView_ = G2GridView::create(gridViewContainer_->bounds());
    gridView_->setBackgroundColor(platform::ui::Color::clear());
    gridView_->setOpaque(false);
    gridView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    gridViewContainer_->addSubview(gridView_);
    // The helpers get a weak pointer to the grid, since the grid itself owns the data controller.
    auto self = weak_from_this();
    // The order follows the dependencies: the provider needs the size manager, and the controller
    // needs the provider. data and style are copied because the provider takes them as well, while
    // configuration is moved at its only use.
    auto sizeManager = G2GridSizeManager::create(self, gridView_, data, style);
    auto provider = G2GridDataProvider::create(self, data, sizeManager, style);
    dataController_ = G2GridDataController::create(self, provider, std::move(configuration));
    gridView_->setDelegate(dataController_);
    gridView_->setDataSource(provider);
    // Cell classes are registered under their identifiers before create() returns, and so before
    // any reload queued through this grid can run.
    for (const auto& cellClass : G2GridCell::availableCellClasses()) gridView_->registerClass(cellClass.factory, cellClass.identifier);
    gridView_->registerClassForColumnHeaderCell([](const std::string&) { return std::make_shared<G2GridCellHeader>(); },
                                                G2GridCellHeader::identifier());
    gridView_->registerClassForSectionHeader([](const std::string&) { return std::make_shared<G2GridCellMarketData>(); },
                                             G2GridCellMarketData::identifier());
}

void G2Grid::setData(std::weak_ptr<G2GridDataSource> data) {
    dismissTooltipOverlay();
    // Without a controller or provider the new source is dropped, but the view reload below is
    // still queued.
    if (dataController_ && dataController_->dataProvider()) dataController_->dataProvider()->setDataSource(std::move(data));
    reloadView();
}

void G2Grid::reloadData() {
    dismissTooltipOverlay();
    // The provider refreshes before the view reload is queued, so the view later reads the new
    // sizes.
    if (dataController_ && dataController_->dataProvider()) dataController_->dataProvider()->reloadData();
    reloadView();
}

void G2Grid::reloadView() {
    dismissTooltipOverlay();
    // The strong reference keeps the grid alive until the queued block has run, so a caller may
    // release it straight after this call.
    auto self = shared_from_this();
    platform::dispatch::Queue::main()->async([self] {
        if (self->gridView_) self->gridView_->reloadData();
        // The listener is looked up when the block runs, so one set after reloadView() but before
        // that turn is still told. Calls are not merged: two calls give two reloads and two
        // notices.
        if (auto listener = self->reloadListener()) listener->gridDidFinishReload(*self);
    });
}

void G2Grid::setCommandDelegate(std::weak_ptr<G2GridCommandDelegate> delegate) {
    if (dataController_) dataController_->setCommandDelegate(std::move(delegate));
}

bool G2Grid::hasData() const {
    return dataController_ && dataController_->dataProvider() && dataController_->dataProvider()->dataSource() != nullptr;
}

void G2Grid::setGridViewFrame(const Rect& frame) {
    // The frame has to change first, because reloadData() then rebuilds the sizes for the new
    // frame.
    gridViewContainer_->setFrame(frame);
    reloadData();
}

platform::ui::Size G2Grid::gridContentSize() const { return gridView_ ? gridView_->contentSize() : platform::ui::Size{0, 0}; }

void G2Grid::showTooltip(const std::shared_ptr<platform::ui::View>& tooltip) {
    // Only the first tooltip builds the overlay and its recognizers; later ones reuse it.
    if (!dismissTooltipOverlayView_) {
        auto overlay = platform::ui::View::create(gridView_->bounds());
        overlay->setAlpha(0);
        gridViewContainer_->insertSubviewAbove(overlay, gridView_.get());
        // The grid owns the overlay and the overlay holds the recognizers, so a strong capture
        // here would close a cycle and keep the grid from being freed.
        std::weak_ptr<G2Grid> weak = weak_from_this();
        auto dismiss = [weak](platform::ui::GestureRecognizer& recognizer) {
            if (auto grid = weak.lock()) grid->handleDismissTooltip(recognizer);
        };
        // A tap and a pan share one handler, so either gesture on the overlay dismisses the
        // tooltip.
        overlay->addGestureRecognizer(platform::ui::TapGestureRecognizer::create(dismiss));
        overlay->addGestureRecognizer(platform::ui::PanGestureRecognizer::create(dismiss));
        dismissTooltipOverlayView_ = overlay;
    }
    auto overlay = dismissTooltipOverlayView_;
    platform::ui::View::animate(kTooltipFade, [overlay, tooltip] {
        overlay->addSubview(tooltip);
        overlay->setAlpha(1);
    });
}

void G2Grid::handleDismissTooltip(platform::ui::GestureRecognizer& recognizer) {
    (void)recognizer;
    dismissTooltipOverlay();
}

void G2Grid::dismissTooltipOverlay() {
    auto overlay = dismissTooltipOverlayView_;
    // No tooltip has been shown yet, which is common, as each reload comes through here.
    if (!overlay) return;
    platform::ui::View::animate(
        kTooltipFade, [overlay] { overlay->setAlpha(0); },
        [overlay](bool) {
            // Works on a copy of the list, since removing a subview changes the overlay's own
            // list. Removal waits for the completion block so that the tooltip stays visible while
            // the overlay fades out.
            auto subviews = overlay->subviews();
            for (auto& subview : subviews) subview->removeFromSuperview();
        });
}
