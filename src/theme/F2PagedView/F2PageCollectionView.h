#pragma once

#include <memory>

#include "platform/ui/View.h"

// A view that arranges its own subviews: a horizontal flow (1), a vertical flow (2) or a fixed
// grid of 4 × 4 cells (3); 0 leaves them where they are. Items keep their own sizes.
class F2PageCollectionView : public platform::ui::View {
public:
    enum Layout { None = 0, Horizontal = 1, Vertical = 2, Grid = 3 };
    enum GridLayoutFlags { CentreHorizontally = 1, CentreVertically = 2 };

    static std::shared_ptr<F2PageCollectionView> create(const platform::ui::Rect& frame = {});
    explicit F2PageCollectionView(const platform::ui::Rect& frame = {});

    int layout() const { return m_layout; }
    void setLayout(int layout);
    bool wrap() const { return m_wrap; }
    void setWrap(bool wrap);
    int gridLayoutFlags() const { return m_gridLayoutFlags; }
    void setGridLayoutFlags(int flags);
    platform::ui::EdgeInsets itemPadding() const { return m_itemPadding; }
    void setItemPadding(platform::ui::EdgeInsets padding);
    platform::ui::EdgeInsets margin() const { return m_margin; }
    void setMargin(platform::ui::EdgeInsets margin);
    platform::ui::Size gridCellSize() const { return m_gridCellSize; }
    void setGridCellSize(platform::ui::Size size);

    void layoutSubviews() override;
    void positionSubviews();
    void layoutHorizontal();
    void layoutVertical();
    void layoutGrid(int rows, int cols);

private:
    int m_layout = None;
    bool m_wrap = true;
    int m_gridLayoutFlags = 0;
    platform::ui::EdgeInsets m_itemPadding;
    platform::ui::EdgeInsets m_margin;
    platform::ui::Size m_gridCellSize;
};
