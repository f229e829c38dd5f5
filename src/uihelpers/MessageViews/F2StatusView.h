#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

// A transparent cover with one centred line of text (white, heavy face of size 17) that can be
// faded in and out. Callers set the text through messageLabel(). Main thread.
class F2StatusView : public platform::ui::View {
public:
    static constexpr double kFadeDuration = 0.3;

    // Covers `view` (its bounds, following its size) and is shown at once.
    static std::shared_ptr<F2StatusView> statusViewInView(const std::shared_ptr<platform::ui::View>& view);
    static std::shared_ptr<F2StatusView> create();

    const std::shared_ptr<platform::ui::Label>& messageLabel() const { return m_messageLabel; }

    // Only a hidden view is shown: it unhides, at full alpha or fading in from 0.
    void showAnimated(bool animated);
    // Hides at once, or fades out and hides when the fade ends (finished or not).
    void hideAnimated(bool animated);

    void layoutSubviews() override;

    F2StatusView();

private:
    std::shared_ptr<platform::ui::Label> m_messageLabel;
};
