#pragma once

#include <memory>

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

class F2EducationPopover;
class F2EducationPopoverActionDelegate;

namespace platform {
class Timer;
}
namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

// The hint box: the text on a light-grey rounded box, placed above or below the view it is
// about with an arrow pointing at it, optionally "Tap anywhere to dismiss" and the button that
// turns all hints off. It pops in, and re-shows itself when its view moves (checked every 0.2 s
// while it is in a superview). A tap on it closes its hint once.
class F2EducationPopoverView : public platform::ui::View {
public:
    static constexpr double kMinWidth = 300;
    static constexpr double kMargin = 15;
    static constexpr double kMaxTextHeight = 1024;
    static constexpr double kDismissLineHeight = 16;
    static constexpr double kButtonHeight = 37;
    static constexpr double kEdgeGap = 10;
    static constexpr double kHotspotGap = 8;
    static constexpr double kArrowSize = 48;
    static constexpr double kAnimationStep = 0.2;
    static constexpr double kMovementInterval = 0.2;
    static constexpr const char* kDismissLineText = "Tap anywhere to dismiss";
    static constexpr const char* kDismissAllTitle = "Never show hints like this";

    static std::shared_ptr<F2EducationPopoverView> create(
        const std::shared_ptr<F2EducationPopover>& popover, const std::shared_ptr<platform::ui::View>& hotspot,
        const std::weak_ptr<F2EducationPopoverActionDelegate>& actionDelegate, bool withDismissAllButton);
    ~F2EducationPopoverView() override;

    void show();
    platform::ui::Size calcIdealSize(platform::ui::Size size) const;
    void layoutSubviewsForSize(platform::ui::Size size);
    void updatePosition();
    void updateHotspot();
    // The point the arrow aims at, in the superview's coordinates; `below` tells whether the box
    // goes below the hotspot.
    platform::ui::Point hotspotPoint(bool& below) const;
    void checkForMovement();

    void willMoveToSuperview(platform::ui::View* newSuperview) override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void onCloseAll();

    const std::shared_ptr<F2EducationPopover>& popover() const { return m_popover; }
    const std::shared_ptr<platform::ui::ImageView>& arrowView() const { return m_viewAnchor; }
    const std::shared_ptr<platform::ui::ImageView>& boxView() const { return m_viewBackground; }
    const std::shared_ptr<platform::ui::Label>& textLabel() const { return m_viewText; }
    const std::shared_ptr<platform::ui::Label>& dismissLine() const { return m_viewDismiss; }
    const std::shared_ptr<platform::ui::Button>& dismissAllButton() const { return m_buttonDismiss; }
    // The arrow image's name as last chosen.
    const std::string& arrowImageName() const { return arrowImageName_; }

    std::string className() const override { return "F2EducationPopoverView"; }

private:
    F2EducationPopoverView() = default;
    void build(bool withDismissAllButton);
    platform::ui::Rect hotspotFrameInSuperview() const;

    std::weak_ptr<platform::ui::View> m_viewHotspot;
    std::shared_ptr<platform::ui::ImageView> m_viewAnchor;
    std::shared_ptr<platform::ui::ImageView> m_viewBackground;
    std::shared_ptr<platform::ui::Label> m_viewText;
    std::shared_ptr<platform::ui::Label> m_viewDismiss;
    std::shared_ptr<platform::ui::Button> m_buttonDismiss;
    std::shared_ptr<platform::Timer> m_timer;
    platform::ui::Rect m_lastFrame;
    std::shared_ptr<F2EducationPopover> m_popover;
    std::weak_ptr<F2EducationPopoverActionDelegate> m_actionDelegate;
    std::string arrowImageName_;
};
