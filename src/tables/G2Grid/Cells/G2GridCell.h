#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/IndexPath.h"
#include "src/tables/G2Grid/G2GridViewCell.h"

class G2GridCellBackground;
class G2GridCellDataModel;
class G2GridView;
class G2GridViewIndexPath;

// The base data cell of the grid: a bordered background view (G2GridCellBackground) to which it
// passes its borders and background colour, and the cell data it shows. The cell class for a
// piece of data is the first of `availableCellClasses` that accepts it.
class G2GridCell : public G2GridViewCell {
public:
    using Color = platform::ui::Color;

    // A cell class as the grid registers and picks it.
    struct CellClass {
        std::string identifier;
        std::function<bool(const G2GridCellDataModel&)> cellCanHandleDataModel;
        std::function<std::shared_ptr<platform::ui::CollectionViewCell>(const std::string&)> factory;
    };

    explicit G2GridCell(const platform::ui::Rect& frame = {});
    ~G2GridCell() override;

    static std::string identifier() { return "G2GridCell"; }
    static bool cellCanHandleDataModel(const G2GridCellDataModel& data) {
        (void)data;
        return false;
    }
    // News heat, image, hi-lo, dot plot, market data: in this order.
    static const std::vector<CellClass>& availableCellClasses();
    // A cell of the first class that accepts the data, dequeued under its identifier.
    static std::shared_ptr<G2GridCell> dequeueCellFromGridView(G2GridView& gridView,
                                                               const std::shared_ptr<G2GridCellDataModel>& data,
                                                               const G2GridViewIndexPath& indexPath);

    virtual void setupWithDataModel(const std::shared_ptr<G2GridCellDataModel>& data, std::uint32_t column,
                                    const platform::ui::IndexPath& row);

    const std::shared_ptr<G2GridCellDataModel>& dataModel() const { return dataModel_; }
    void setDataModel(std::shared_ptr<G2GridCellDataModel> data) { dataModel_ = std::move(data); }
    const std::shared_ptr<G2GridCellBackground>& borderedBackgroundView() const { return borderedBackgroundView_; }

    std::uint32_t cellBorder() const;
    void setCellBorder(std::uint32_t border);
    double cellBorderWidth() const;
    virtual void setCellBorderWidth(double width);
    // Also sets the four side colours.
    std::optional<Color> cellBorderColor() const { return cellBorderColor_; }
    void setCellBorderColor(std::optional<Color> color);
    std::optional<Color> topBorderColor() const { return topBorderColor_; }
    void setTopBorderColor(std::optional<Color> color);
    std::optional<Color> rightBorderColor() const { return rightBorderColor_; }
    void setRightBorderColor(std::optional<Color> color);
    std::optional<Color> bottomBorderColor() const { return bottomBorderColor_; }
    void setBottomBorderColor(std::optional<Color> color);
    std::optional<Color> leftBorderColor() const { return leftBorderColor_; }
    void setLeftBorderColor(std::optional<Color> color);
    // The bordered background's colour.
    std::optional<Color> backgroundColor() const;
    void setBackgroundColor(std::optional<Color> color) override;

    // The base reuse, then no border colour.
    void prepareForReuse() override;

private:
    std::optional<Color> cellBorderColor_, topBorderColor_, rightBorderColor_, bottomBorderColor_, leftBorderColor_;
    std::shared_ptr<G2GridCellDataModel> dataModel_;
    std::shared_ptr<G2GridCellBackground> borderedBackgroundView_;
};
