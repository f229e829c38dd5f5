#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

// A small picture of a push banner: the application icon, one or two lines of text and the time,
// drawn normal (light grey) or highlighted (black). Main thread only.
class F2NotificationBannerView : public platform::ui::View {
public:
    // The room kept between the end of the text and the time.
    static constexpr double kTextToTimeGap = 4;
    static std::shared_ptr<F2NotificationBannerView> initWithFrame(const platform::ui::Rect& frame, const std::string& bannerText);
    explicit F2NotificationBannerView(const platform::ui::Rect& frame);

    bool highlighted() const { return highlighted_; }
    // A change switches the icon, the labels and the background and asks for a redraw; the same
    // value again does nothing.
    void setHighlighted(bool highlighted);
    std::string bannerText() const;
    void setBannerText(const std::string& text);
    const std::string& dateString() const { return dateString_; }
    const std::shared_ptr<platform::ui::Label>& mainTextLabel() const { return mainTextLabel_; }
    const std::shared_ptr<platform::ui::Label>& timestampLabel() const { return timestampLabel_; }
    // How many redraws a highlight change asked for.
    int redrawRequests() const { return redrawRequests_; }

    std::shared_ptr<platform::ui::Image> imageOfCurrentView();
    // The snapshots with the highlight off and on; the highlight is restored afterwards.
    std::shared_ptr<platform::ui::Image> imageOfBanner();
    std::shared_ptr<platform::ui::Image> imageOfHighlightedBanner();

    void layoutSubviews() override;

private:
    void build(const std::string& text);
    void highlightView();
    void unhighlightView();

    bool highlighted_ = false;
    std::shared_ptr<platform::ui::ImageView> bannerLeftIcon_;
    std::shared_ptr<platform::ui::Label> mainTextLabel_;
    std::shared_ptr<platform::ui::Label> timestampLabel_;
    std::string dateString_;
    int redrawRequests_ = 0;
};
