#pragma once

#include <memory>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class GestureRecognizer;
class View;
}
class G2GridCommandDelegate;
class G2GridConfiguration;
class G2GridDataController;
class G2GridDataSource;
class G2GridReloadListener;
class G2GridStyle;
class G2GridView;

// The front object of the collection grid: sections of rows by columns from a data source, with
// pinned leading columns and header rows, optional (pinned) section headers, rows that open into
// sub-rows, styled cells and a tooltip overlay. A screen puts `gridViewContainer` into its view
// tree and reloads the grid when its data changes. The data source is held weakly: the caller
// keeps it alive.
class G2Grid : public std::enable_shared_from_this<G2Grid> {
public:
    static std::shared_ptr<G2Grid> create();
    static std::shared_ptr<G2Grid> create(const platform::ui::Rect& frame, std::weak_ptr<G2GridDataSource> data,
                                          std::shared_ptr<G2GridConfiguration> configuration, std::shared_ptr<G2GridStyle> style);
    G2Grid();
    ~G2Grid();

    // Dismisses the tooltip, gives the data source to the data provider (and its size manager),
    // then reloadView.
    void setData(std::weak_ptr<G2GridDataSource> data);
    // Dismisses the tooltip, rebuilds the cached sizes, then reloadView.
    void reloadData();
    // Dismisses the tooltip, then on a later turn of the main queue reloads the grid view and
    // tells the reload listener.
    void reloadView();
    void setCommandDelegate(std::weak_ptr<G2GridCommandDelegate> delegate);
    bool hasData() const;
    // The container's frame, then reloadData.
    void setGridViewFrame(const platform::ui::Rect& frame);
    platform::ui::Size gridContentSize() const;
    void showTooltip(const std::shared_ptr<platform::ui::View>& tooltip);
    void handleDismissTooltip(platform::ui::GestureRecognizer& recognizer);
    void dismissTooltipOverlay();

    const std::shared_ptr<platform::ui::View>& gridViewContainer() const { return gridViewContainer_; }
    void setGridViewContainer(std::shared_ptr<platform::ui::View> view) { gridViewContainer_ = std::move(view); }
    std::shared_ptr<G2GridReloadListener> reloadListener() const { return reloadListener_.lock(); }
    void setReloadListener(std::weak_ptr<G2GridReloadListener> listener) { reloadListener_ = std::move(listener); }
    const std::shared_ptr<G2GridView>& gridView() const { return gridView_; }
    void setGridView(std::shared_ptr<G2GridView> view) { gridView_ = std::move(view); }
    const std::shared_ptr<G2GridDataController>& dataController() const { return dataController_; }
    void setDataController(std::shared_ptr<G2GridDataController> controller) { dataController_ = std::move(controller); }
    const std::shared_ptr<platform::ui::View>& dismissTooltipOverlayView() const { return dismissTooltipOverlayView_; }
    void setDismissTooltipOverlayView(std::shared_ptr<platform::ui::View> view) { dismissTooltipOverlayView_ = std::move(view); }

private:
    void build(const platform::ui::Rect& frame, std::weak_ptr<G2GridDataSource> data,
               std::shared_ptr<G2GridConfiguration> configuration, std::shared_ptr<G2GridStyle> style);

    std::shared_ptr<platform::ui::View> gridViewContainer_;
    std::weak_ptr<G2GridReloadListener> reloadListener_;
    std::shared_ptr<G2GridView> gridView_;
    std::shared_ptr<G2GridDataController> dataController_;
    std::shared_ptr<platform::ui::View> dismissTooltipOverlayView_;
};
