#pragma once

#include <cstdint>
#include <memory>

#include "src/datagrid/tablegrid/F2TableGridHeaderCell.h"

class F2GridViewCell;
class F2GridViewImageCell;

// A header cell that hosts an ordinary grid cell instead of a title: the fixed rows and section
// headers of server-defined grids. It has none of the base's own subviews; the hosted cell fills
// it at `maxWidth`, shows its selection, and a tap deselects it and reports it once to the grid's
// data source. Main thread only.
class F2TableGridFixedRowCell : public F2TableGridHeaderCell {
public:
    // The grid view is not kept: the header view sets it when it places the cell.
    static std::shared_ptr<F2TableGridFixedRowCell> create(const std::shared_ptr<F2GridViewCell>& cell, F2GridView* grid,
                                                           const platform::ui::Rect& frame);
    // Also answers the image cell's image view.
    static std::shared_ptr<F2TableGridFixedRowCell> createWithImageCell(const std::shared_ptr<F2GridViewImageCell>& cell,
                                                                        F2GridView* grid, const platform::ui::Rect& frame);
    // For a market-data cell: also answers its image view and copies its horizontal paddings.
    template <class MarketDataCell>
    static std::shared_ptr<F2TableGridFixedRowCell> createWithMarketDataCell(const std::shared_ptr<MarketDataCell>& cell,
                                                                             F2GridView* grid, const platform::ui::Rect& frame) {
        auto fixed = create(cell, grid, frame);
        fixed->m_imageView = cell->imageView();
        fixed->setPaddingHorizontalLeft(cell->paddingHorizontalLeft());
        fixed->setPaddingHorizontalRight(cell->paddingHorizontalRight());
        return fixed;
    }
    explicit F2TableGridFixedRowCell(const platform::ui::Rect& frame);

    const std::shared_ptr<F2GridViewCell>& gridViewCell() const { return m_gridViewCell; }
    std::shared_ptr<platform::ui::ImageView> imageView() const override { return m_imageView; }
    std::shared_ptr<platform::ui::View> backgroundView() const override { return m_backgroundView; }
    std::int32_t sectionNumber() const { return m_sectionNumber; }
    void setSectionNumber(std::int32_t section) { m_sectionNumber = section; }

    void setupViewWithGridViewCell(const std::shared_ptr<F2GridViewCell>& cell);
    using F2TableGridHeaderCell::setSelected;
    void setSelected(bool selected, bool animated) override;
    void prepareForReuse() override;
    void layoutSubviews() override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

protected:
    void setupView() override {}

private:
    std::shared_ptr<F2GridViewCell> m_gridViewCell;
    std::shared_ptr<platform::ui::ImageView> m_imageView;
    std::shared_ptr<platform::ui::View> m_backgroundView;
    std::int32_t m_sectionNumber = 0;
};
