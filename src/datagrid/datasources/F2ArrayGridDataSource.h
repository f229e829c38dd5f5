#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Value.h"
#include "platform/ui/Font.h"
#include "src/datagrid/datasources/F2GroupDataSource.h"
#include "src/datagrid/gridview/F2GridViewDataSource.h"

// Serves a grid from nested arrays (an array of sections, read as NSArrayGridRow describes), each
// value shown by its description, and tells how many sub-rows each row heads: the first row of an
// array heads that array's other elements. Main thread only.
class F2ArrayGridDataSource : public F2GridViewDataSource, public F2GroupDataSource {
public:
    static constexpr const char* kCellIdentifier = "Test cell";
    static constexpr double kRowHeight = 44.0;
    static constexpr double kFontSize = 12.0;

    static std::shared_ptr<F2ArrayGridDataSource> create(platform::Value data);
    explicit F2ArrayGridDataSource(platform::Value data);

    // None past the row's end or the section's rows.
    std::optional<platform::Value> valueForRow(std::size_t row, std::size_t column, std::size_t section) const;

    std::size_t numberOfSectionsInGridView(F2GridView& grid) override;
    std::size_t numberOfRowsForGridView(F2GridView& grid, std::size_t section) override;
    std::size_t numberOfColumnsForGridView(F2GridView& grid, std::size_t section) override;
    std::shared_ptr<F2GridViewCell> cellForRow(F2GridView& grid, std::size_t row, std::size_t column,
                                               std::size_t section) override;
    double heightForRow(F2GridView& grid, std::size_t row, std::size_t section) override;
    double widthForColumn(F2GridView& grid, std::size_t column) override;
    double heightForSectionHeader(F2GridView& grid, std::size_t section) override;
    std::shared_ptr<platform::ui::View> headerViewForSection(F2GridView& grid, std::size_t section) override;

    std::size_t numberOfSubRowsForRow(std::size_t row, std::size_t section) override;

    // "(null)" for a missing value.
    static std::string descriptionOf(const std::optional<platform::Value>& value);

private:
    const platform::Value* section(std::size_t index) const;

    platform::Value data_;
    platform::ui::Font font_;
};
