#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/datagrid/datagrid/F2ExtendedGridViewData.h"
#include "src/datagrid/gridview/F2GridCellData.h"

namespace datagrid_test {

// A cell of the type with the text, the number and a raw size of (text length × 7, 14).
std::shared_ptr<F2GridCellData> cell(F2GridCellDataType type, std::string text, std::optional<double> number = std::nullopt);
// A property holding a text, a number or a list of either.
std::shared_ptr<F2GridCellProperty> textProperty(std::string text);
std::shared_ptr<F2GridCellProperty> numberProperty(double number);
std::shared_ptr<F2GridCellProperty> listProperty(std::vector<std::shared_ptr<F2GridCellProperty>> entries);

// A grid model from plain fields. `rows` holds the data rows followed by the fixed rows; header
// rows list true header cells with their spans; without `sections` there is one section of every
// data row with no header. Header rows past the true ones are the fixed rows, one column each.
class FixtureModel : public F2ExtendedGridViewData {
public:
    struct Header {
        std::shared_ptr<F2GridCellData> data;
        std::size_t location;
        std::size_t length = 1;
    };
    struct Section {
        std::optional<int> headerRow;  // model row shown as the section's header
        std::vector<int> rows;         // model rows, in grid order
    };

    std::vector<std::vector<Header>> headers;
    std::vector<std::vector<std::shared_ptr<F2GridCellData>>> rows;
    int dataRowCount = -1;  // -1: every row of `rows` is a data row
    std::vector<int> fixedRows;
    std::vector<Section> sections;
    std::optional<int> newsHeatBars;
    bool resolvesPaths = false;
    std::map<std::string, std::shared_ptr<platform::ui::Image>> images;

    // A model of `rowCount` rows of texts "r<row>c<column>" (type 2), one title header row.
    static std::shared_ptr<FixtureModel> plain(int rowCount, int columnCount);

    int headerRows() override;
    int headerColumns() override;
    int dataRows() override;
    int dataColumns() override;
    float widthForColumn(unsigned column) override;
    std::shared_ptr<F2GridCellData> dataForHeaderCellAtRow(int row, int column) override;
    std::shared_ptr<F2GridCellData> dataForDataCellAtRow(int row, int column) override;
    unsigned columnsForHeaderRow(unsigned headerRow) override;
    F2GridColumnRange dataColumnRangeForHeaderRow(unsigned headerRow, unsigned column) override;
    std::optional<int> maximumNewsHeatBars() override { return newsHeatBars; }
    std::shared_ptr<platform::ui::Image> imageForImageCellWithText(const std::string& text) override;
    std::optional<std::shared_ptr<F2GridCellData>> dataForDataCellAtIndexPath(const platform::ui::IndexPath& path) override;

    int rowNumForFixedRowFromHeaderRowNum(int headerRow) override;
    int headerRowsWithoutFixedRows() override;
    std::shared_ptr<F2GridCellData> dataForDataCellAtFixedRow(int row, int column) override;
    unsigned numberOfSections() override;
    unsigned numberOfRowsForGridView(F2GridView* grid, unsigned section) override;
    bool sectionHasHeaderView(unsigned section) override;
    int rowNumForSection(int section) override;
    int originalRowNumberForRow(int row, int section) override;
};

}  // namespace datagrid_test
