#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class ImageView;
}

enum F2LoupeViewType : int32_t {
    F2LoupeViewTypeRound = 0,      // follows a long press that picks words
    F2LoupeViewTypeRectangle = 1,  // follows a dragged selection end
};

// A magnifier over an attributed label: a frame image over the magnified content (masked to
// the loupe's shape) over a backing image. It grows from and shrinks to its bottom middle.
class F2LoupeView : public platform::ui::View {
public:
    static std::shared_ptr<F2LoupeView> roundLoupeView();
    static std::shared_ptr<F2LoupeView> rectangleLoupeView();
    static std::shared_ptr<F2LoupeView> create(int32_t type);
    explicit F2LoupeView(int32_t type);

    const std::shared_ptr<platform::ui::ImageView>& contentView() const { return m_contentView; }
    int32_t type() const { return m_type; }

    // Shows the loupe in `view` (made visible; whether it was hidden is remembered); nothing if
    // the loupe is already there.
    void showInView(const std::shared_ptr<platform::ui::View>& view, bool animated);
    // Takes the loupe away and gives its superview back the hidden flag it had before; nothing if
    // the loupe is not shown.
    void hideAnimated(bool animated);
    bool shouldHideSuperview() const { return m_shouldHideSuperview; }

    void layoutSubviews() override;

private:
    void finishHiding();

    std::shared_ptr<platform::ui::ImageView> m_topView;
    std::shared_ptr<platform::ui::ImageView> m_bottomView;
    bool m_shouldHideSuperview = false;
    std::shared_ptr<platform::ui::ImageView> m_contentView;
    int32_t m_type;
    std::shared_ptr<platform::ui::ImageView> m_maskView;
    // Raised by every show, so that a hide finishing late leaves a loupe shown again alone.
    uint64_t m_showGeneration = 0;
    bool m_hiding = false;
};
