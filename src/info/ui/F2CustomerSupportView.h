#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "src/datagrid/gridview/F2GridViewDataSource.h"
#include "src/datagrid/gridview/F2GridViewDelegate.h"

class F2GridView;
class F2UserContext;

// The grid of customer-support numbers, one cell per country or region, filled column by
// column in the names' order. Works with or without a signed-in user (the login screens have
// none). Columns: the set count, else 1 on the phone and 2 (portrait) or 3 (landscape) on the
// pad. On the pad the grid is centred and cells take no taps; on the phone a tap offers the call.
class F2CustomerSupportView : public platform::ui::View, public F2GridViewDataSource, public F2GridViewDelegate {
public:
    static constexpr double kRowHeight = 55;
    static constexpr double kDefaultColumnWidth = 320;

    static std::shared_ptr<F2CustomerSupportView> create(const platform::ui::Rect& frame,
                                                         const std::shared_ptr<F2UserContext>& userContext = nullptr);
    F2CustomerSupportView(const platform::ui::Rect& frame, const std::shared_ptr<F2UserContext>& userContext);
    ~F2CustomerSupportView() override;

    // Reads the named property list of the main bundle (name → number); a missing list is empty.
    void loadDataFromPListWithName(const std::string& name);
    void reloadView();
    // Takes these contacts (name → number) instead, in the names' order, and reloads.
    void setSupportNumbers(std::map<std::string, std::string> numbers);

    const std::shared_ptr<F2GridView>& gridView() const { return gridView_; }
    const std::map<std::string, std::string>& supportNumbers() const { return supportNumbers_; }
    const std::vector<std::string>& supportNumbersKeys() const { return supportNumbersKeys_; }
    std::size_t columns() const { return columns_; }
    void setColumns(std::size_t columns) { columns_ = columns; }
    double cellWidth() const { return cellWidth_; }
    // A negative width is stored as 0 (the default width).
    void setCellWidth(double width) { cellWidth_ = width > 0 ? width : 0; }
    // The contact shown at (row, column): row + column × rows.
    std::size_t indexForRow(std::size_t row, std::size_t column, F2GridView& grid);

    std::size_t columnCount() const;
    std::size_t rowCount() const;
    double columnWidth() const { return cellWidth_ > 0 ? cellWidth_ : kDefaultColumnWidth; }

    void layoutSubviews() override;

    // F2GridViewDataSource / F2GridViewDelegate
    std::size_t numberOfRowsForGridView(F2GridView& grid, std::size_t section) override;
    std::size_t numberOfColumnsForGridView(F2GridView& grid, std::size_t section) override;
    std::shared_ptr<F2GridViewCell> cellForRow(F2GridView& grid, std::size_t row, std::size_t column, std::size_t section) override;
    double widthForColumn(F2GridView& grid, std::size_t column) override;
    double heightForRow(F2GridView& grid, std::size_t row, std::size_t section) override;
    bool willSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    void didSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    bool respondsToDidSelectCell() const override { return true; }

private:
    void setUp();

    std::weak_ptr<F2UserContext> userContext_;
    bool hasUserContext_ = false;
    std::shared_ptr<F2GridView> gridView_;
    std::map<std::string, std::string> supportNumbers_;
    std::vector<std::string> supportNumbersKeys_;
    double cellWidth_ = 0;
    std::size_t columns_ = 0;
};
