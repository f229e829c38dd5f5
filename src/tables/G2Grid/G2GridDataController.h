#pragma once

#include <memory>

#include "src/tables/G2Grid/G2GridViewDelegate.h"

class G2Grid;
class G2GridCommandDelegate;
class G2GridConfiguration;
class G2GridDataProvider;

// The grid view's delegate: a tap on a row with sub-rows opens it and keeps it selected, so that
// a second tap (a deselection) closes it; a tap on a row with a key runs "<key> Equity Q"; an
// accessory tap shows the data owner's tooltip for the cell; the sticky and section-header
// questions answer from the configuration.
class G2GridDataController : public G2GridViewDelegate {
public:
    static std::shared_ptr<G2GridDataController> create(std::weak_ptr<G2Grid> grid, std::shared_ptr<G2GridDataProvider> dataProvider,
                                                        std::shared_ptr<G2GridConfiguration> configuration);
    G2GridDataController(std::weak_ptr<G2Grid> grid, std::shared_ptr<G2GridDataProvider> dataProvider,
                         std::shared_ptr<G2GridConfiguration> configuration);
    ~G2GridDataController() override;

    const std::shared_ptr<G2GridDataProvider>& dataProvider() const { return dataProvider_; }
    void setDataProvider(std::shared_ptr<G2GridDataProvider> provider) { dataProvider_ = std::move(provider); }
    std::shared_ptr<G2GridCommandDelegate> commandDelegate() const { return commandDelegate_.lock(); }
    void setCommandDelegate(std::weak_ptr<G2GridCommandDelegate> delegate) { commandDelegate_ = std::move(delegate); }
    std::shared_ptr<G2Grid> grid() const { return grid_.lock(); }
    void setGrid(std::weak_ptr<G2Grid> grid) { grid_ = std::move(grid); }
    const std::shared_ptr<G2GridConfiguration>& configuration() const { return configuration_; }
    void setConfiguration(std::shared_ptr<G2GridConfiguration> configuration) { configuration_ = std::move(configuration); }

    std::optional<bool> shouldHighlightRow(G2GridView& gridView, const IndexPath& row, std::uint32_t section) override;
    std::optional<bool> shouldSelectRow(G2GridView& gridView, const IndexPath& row, std::uint32_t section) override;
    std::optional<bool> shouldDeselectRow(G2GridView& gridView, const IndexPath& row, std::uint32_t section) override;
    void didSelectRow(G2GridView& gridView, const IndexPath& row, std::uint32_t section) override;
    void didDeselectRow(G2GridView& gridView, const IndexPath& row, std::uint32_t section) override;
    void accessoryViewTappedForItemWithIndexPath(G2GridView& gridView, const G2GridViewIndexPath& indexPath) override;
    std::optional<bool> displaySectionHeadersForGridView(G2GridView& gridView) override;
    std::optional<std::uint32_t> numberOfStickyColumnsForGridView(G2GridView& gridView) override;
    std::optional<bool> sectionHeadersStickyForGridView(G2GridView& gridView) override;
    std::optional<bool> columnHeadersStickyForGridView(G2GridView& gridView) override;

private:
    bool rowHasSubRows(const IndexPath& row, std::uint32_t section);
    std::string rowKey(const IndexPath& row, std::uint32_t section);

    std::shared_ptr<G2GridDataProvider> dataProvider_;
    std::weak_ptr<G2GridCommandDelegate> commandDelegate_;
    std::weak_ptr<G2Grid> grid_;
    std::shared_ptr<G2GridConfiguration> configuration_;
};
