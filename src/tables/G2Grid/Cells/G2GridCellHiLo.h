#pragma once

#include <cmath>
#include <memory>

#include "src/tables/G2Grid/Cells/G2GridCellText.h"

// A text cell with a thin bar along its bottom edge: |value| / (max − min) of the inner width,
// from the left for a positive share and hanging from the right for a negative one.
class G2GridCellHiLo : public G2GridCellText {
public:
    explicit G2GridCellHiLo(const platform::ui::Rect& frame = {});
    ~G2GridCellHiLo() override;

    static std::string identifier() { return "G2GridCellHiLo"; }
    static bool cellCanHandleDataModel(const G2GridCellDataModel& data);

    // The text and the bar's share from the properties "min", "max" and "value". The bar's colour
    // is the style manager's to set (from the "color" entry's text).
    void setupWithDataModel(const std::shared_ptr<G2GridCellDataModel>& data, std::uint32_t column,
                            const platform::ui::IndexPath& row) override;

    double pcValue() const { return pcValue_; }
    void setPcValue(double value);
    std::optional<Color> lineColor() const { return lineColor_; }
    void setLineColor(std::optional<Color> color);
    double paddingHorizontalLeft() const { return paddingHorizontalLeft_; }
    void setPaddingHorizontalLeft(double padding) { paddingHorizontalLeft_ = padding; }
    void setCellBorderWidth(double width) override;
    const std::shared_ptr<platform::ui::View>& barView() const { return bar_; }

    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::View> bar_;
    double pcValue_ = NAN;
    std::optional<Color> lineColor_;
    double paddingHorizontalLeft_ = 0;
};
