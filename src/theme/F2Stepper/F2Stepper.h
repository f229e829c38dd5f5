#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Button;
class Image;
}

class F2StepperDelegate;

// A previous-and-next bar: arrow buttons either side of a centre area that shows one replaceable
// content view. The owner is told which part was tapped and answers with new content (at once,
// sliding in from a side, or cross-fading); the stepper holds no value of its own.
class F2Stepper : public platform::ui::View {
public:
    static std::shared_ptr<F2Stepper> create(const platform::ui::Rect& frame);
    explicit F2Stepper(const platform::ui::Rect& frame);

    void setLeftButtonEnabled(bool enabled);
    void setRightButtonEnabled(bool enabled);
    void setCenterButtonEnabled(bool enabled);
    bool leftButtonEnabled() const { return m_leftButtonEnabled; }
    bool rightButtonEnabled() const { return m_rightButtonEnabled; }
    bool centerButtonEnabled() const { return m_centerButtonEnabled; }
    void setLeftButtonBackground(std::shared_ptr<platform::ui::Image> image);
    void setRightButtonBackground(std::shared_ptr<platform::ui::Image> image);
    const std::shared_ptr<platform::ui::Image>& leftButtonBackground() const { return m_leftButtonBackground; }
    const std::shared_ptr<platform::ui::Image>& rightButtonBackground() const { return m_rightButtonBackground; }
    // The colour of the arrow buttons and the centre area: the stepper's own background stays as it is.
    void setBackgroundColor(std::optional<platform::ui::Color> color) override;
    // Tiled as the centre area's background instead of the colour.
    void setBackgroundImage(std::shared_ptr<platform::ui::Image> image);
    const std::shared_ptr<platform::ui::Image>& backgroundImage() const { return m_backgroundImage; }
    void setButtonWidth(double width);
    double buttonWidth() const { return m_buttonWidth; }
    void setDelegate(std::weak_ptr<F2StepperDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<F2StepperDelegate> delegate() const { return m_delegate.lock(); }
    void setLeftSeparatorView(std::shared_ptr<platform::ui::View> view) { m_leftSeparatorView = std::move(view); }
    void setRightSeparatorView(std::shared_ptr<platform::ui::View> view) { m_rightSeparatorView = std::move(view); }
    const std::shared_ptr<platform::ui::View>& leftSeparatorView() const { return m_leftSeparatorView; }
    const std::shared_ptr<platform::ui::View>& rightSeparatorView() const { return m_rightSeparatorView; }

    const std::shared_ptr<platform::ui::Button>& leftButton() const { return m_leftButton; }
    const std::shared_ptr<platform::ui::Button>& rightButton() const { return m_rightButton; }
    const std::shared_ptr<platform::ui::Button>& centerButton() const { return m_centerButton; }
    const std::shared_ptr<platform::ui::View>& view() const { return m_view; }
    const std::shared_ptr<platform::ui::View>& currentDisplayedView() const { return m_currentDisplayedView; }
    // These store only: the view tree is left as it is.
    void setLeftButton(std::shared_ptr<platform::ui::Button> button) { m_leftButton = std::move(button); }
    void setRightButton(std::shared_ptr<platform::ui::Button> button) { m_rightButton = std::move(button); }
    void setCenterButton(std::shared_ptr<platform::ui::Button> button) { m_centerButton = std::move(button); }
    void setView(std::shared_ptr<platform::ui::View> view) { m_view = std::move(view); }
    void setCurrentDisplayedView(std::shared_ptr<platform::ui::View> view) { m_currentDisplayedView = std::move(view); }

    void setCurrentView(const std::shared_ptr<platform::ui::View>& view);
    // The new view enters across the right edge, the old one leaves across the left.
    void animateCurrentViewFromLeft(const std::shared_ptr<platform::ui::View>& view);
    void animateCurrentViewFromRight(const std::shared_ptr<platform::ui::View>& view);
    void animateCurrentViewFade(const std::shared_ptr<platform::ui::View>& view);
    void animateView(const std::shared_ptr<platform::ui::View>& view, platform::ui::Point from, platform::ui::Point to);
    platform::ui::Point leftCenter() const;
    platform::ui::Point centerCenter() const;
    platform::ui::Point rightCenter() const;

    void goLeft();
    void goRight();
    void centerPressed();
    void layoutSubviews() override;

private:
    void build();

    bool m_leftButtonEnabled = true;
    bool m_rightButtonEnabled = true;
    bool m_centerButtonEnabled = true;
    std::shared_ptr<platform::ui::Image> m_leftButtonBackground;
    std::shared_ptr<platform::ui::Image> m_rightButtonBackground;
    platform::ui::Color m_backgroundColor = platform::ui::Color::clear();
    std::shared_ptr<platform::ui::Image> m_backgroundImage;
    double m_buttonWidth = 0;
    std::weak_ptr<F2StepperDelegate> m_delegate;
    std::shared_ptr<platform::ui::View> m_leftSeparatorView;
    std::shared_ptr<platform::ui::View> m_rightSeparatorView;
    std::shared_ptr<platform::ui::Button> m_leftButton;
    std::shared_ptr<platform::ui::Button> m_rightButton;
    std::shared_ptr<platform::ui::Button> m_centerButton;
    std::shared_ptr<platform::ui::View> m_view;
    std::shared_ptr<platform::ui::View> m_currentDisplayedView;
};
