#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

// The caption strip of the image viewer: white text on a translucent black band, 10 points of
// margin on each side; its height fits the text.
class F2ImageViewerCaptionView : public platform::ui::View {
public:
    static constexpr double kMargin = 10;

    static std::shared_ptr<F2ImageViewerCaptionView> create(const platform::ui::Rect& frame = {});
    explicit F2ImageViewerCaptionView(const platform::ui::Rect& frame = {});

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string caption);
    const std::shared_ptr<platform::ui::Label>& label() const { return m_label; }

    // The width stays; the height fits the text.
    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
    void layoutSubviews() override;

private:
    void setUp();

    std::shared_ptr<platform::ui::View> m_background;
    std::shared_ptr<platform::ui::Label> m_label;
    std::string m_caption;
};
