#pragma once

#include "src/datagrid/gridview/F2GridViewCell.h"

// A cell with a thin bar (3 points) along the bottom of its content view whose length shows
// where a value lies between a low and a high: `pcValue` is the fraction of the content view's
// width, drawn from the left when positive and from the right otherwise; NaN hides the bar.
class F2GridViewHiLoCell : public F2GridViewCell {
public:
    using Color = platform::ui::Color;
    static constexpr double kBarHeight = 3.0;

    static std::string reuseIndentifier() { return "F2GridViewHiLoCell"; }
    static std::shared_ptr<F2GridViewHiLoCell> cell() { return makeCell<F2GridViewHiLoCell>(); }

    using F2GridViewCell::F2GridViewCell;

    const std::shared_ptr<platform::ui::View>& hiView() const { return m_hiView; }
    float pcValue() const { return m_pcValue; }
    void setPcValue(float value);
    const Color& lineColor() const { return _lineColor; }
    void setLineColor(const Color& color);
    float paddingHorizontalLeft() const { return _paddingHorizontalLeft; }
    // Moves the content view's left edge to the padding (its width unchanged).
    void setPaddingHorizontalLeft(float padding);
    // The base re-insets the content view; a padding set before (a data source sets it while
    // making the cell, the grid places the cell afterwards) is applied again.
    void setFrame(const platform::ui::Rect& frame) override;

    using F2GridViewCell::setHighlighted;
    // The bar is black while highlighted.
    void setHighlighted(bool highlighted, bool animated) override;
    void prepareForReuse() override;
    void layoutSubviews() override;

protected:
    void setUp() override;

private:
    std::shared_ptr<platform::ui::View> m_hiView;
    float m_pcValue = 0;
    Color _lineColor;
    float _paddingHorizontalLeft = 0;
};
