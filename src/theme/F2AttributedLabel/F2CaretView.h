#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class ImageView;
}

enum F2CaretViewType : int32_t {
    F2CaretViewTypeLeft = 0,   // the start of a selection
    F2CaretViewTypeRight = 1,  // the end of a selection
};

// The bar that marks one end of a selection in an attributed label, with its round knob: above
// the bar for the start, below it for the end.
//
// The label's geometry is y-up from its bottom left; views are y-down. The caret keeps its frame
// in the label's space (`labelFrame`) and places itself in its superview by turning that frame
// over the superview's height, again whenever it is added to one.
class F2CaretView : public platform::ui::View {
public:
    static std::shared_ptr<F2CaretView> leftCaretView();
    static std::shared_ptr<F2CaretView> rightCaretView();
    static std::shared_ptr<F2CaretView> create(int32_t type);
    explicit F2CaretView(int32_t type);

    // `r` is the rectangle of the character the caret stands beside, in the label's space.
    void setCharacterFrame(const platform::ui::Rect& r);
    const platform::ui::Rect& characterFrame() const { return m_characterFrame; }
    platform::ui::Point characterCenter() const { return m_characterFrame.center(); }
    int32_t type() const { return m_type; }
    // The caret's frame in the label's space.
    const platform::ui::Rect& labelFrame() const { return m_labelFrame; }
    // Places the caret again after its superview's height changed.
    void placeInSuperview();

    void layoutSubviews() override;
    void didMoveToSuperview() override;

private:
    std::shared_ptr<platform::ui::ImageView> m_iconView;
    int32_t m_type;
    platform::ui::Rect m_characterFrame;
    platform::ui::Rect m_labelFrame{0, 0, 2, 10};
};
