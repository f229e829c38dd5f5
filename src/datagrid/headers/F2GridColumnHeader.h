#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"

namespace platform::ui {
class ImageView;
}

// One tappable column title of a market grid header: the upper-cased title in the header font,
// grey (black when selected or highlighted), inset by the column padding, an optional sort arrow
// at the right and an optional 1-point black separator on its right edge.
class F2GridColumnHeader : public platform::ui::Button {
public:
    // Sort styles: no arrow, ascending, descending (any other value shows no arrow).
    static constexpr int kStyleNone = 0;
    static constexpr int kStyleAscending = 1;
    static constexpr int kStyleDescending = 2;

    // `tapped` runs on touch-up-inside with this header.
    static std::shared_ptr<F2GridColumnHeader> create(const platform::ui::Rect& frame, const std::string& title, unsigned row,
                                                      unsigned column, std::function<void(F2GridColumnHeader&)> tapped);
    explicit F2GridColumnHeader(const platform::ui::Rect& frame);

    // The wider of the two arrow images plus half the column padding.
    static double widthForSortingIndicator();

    int style() const { return m_style; }
    void setStyle(int style);
    unsigned row() const { return m_row; }
    unsigned column() const { return m_column; }
    const std::shared_ptr<platform::ui::ImageView>& sortIndicator() const { return m_sortIndicator; }
    const std::shared_ptr<platform::ui::View>& rightSeparator() const { return m_rightSeparator; }
    void setShowRightSeparator(bool show);
    // Drops the tap action (group titles).
    void removeTapAction();

    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    bool becomeFirstResponder() override;

private:
    std::shared_ptr<platform::ui::View> m_rightSeparator;
    std::shared_ptr<platform::ui::ImageView> m_sortIndicator;
    unsigned m_row = 0;
    unsigned m_column = 0;
    int m_style = kStyleNone;
    ActionId m_tapAction = 0;
};
