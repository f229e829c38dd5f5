#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class Button;
class Label;
class Touch;
}  // namespace platform::ui

class ChartToolbarView;

class ChartToolbarViewDelegate {
public:
    virtual ~ChartToolbarViewDelegate() = default;
    virtual void toolbarView(ChartToolbarView& toolbar, platform::ui::Button& button) = 0;
};

// The phone chart's overlay: a dark top bar with the ticker, Done and Options, and a bottom bar of
// range buttons. It covers the whole screen but takes touches only on its bars while shown; an
// auto-hiding show hides it again after 8 s. Main thread only.
class ChartToolbarView : public platform::ui::View {
public:
    static constexpr double kAutoHideSeconds = 8;
    static constexpr double kAnimationSeconds = 0.25;
    static constexpr double kBarHeight = 42;

    static std::shared_ptr<ChartToolbarView> initWithFrame(const platform::ui::Rect& frame,
                                                          std::weak_ptr<ChartToolbarViewDelegate> delegate);
    explicit ChartToolbarView(const platform::ui::Rect& frame);
    ~ChartToolbarView() override;

    void showAnimated(bool animated) { showAnimated(animated, true); }
    void showAnimated(bool animated, bool autohide);
    void hide();
    void hideAnimated(bool animated);
    bool isShown() const;
    bool shouldReceiveTouch(const platform::ui::Touch& touch) const;
    void buttonPressed(platform::ui::Button& button);

    void layoutSubviews() override;

    std::shared_ptr<ChartToolbarViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ChartToolbarViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<platform::ui::View>& topContainer() const { return topContainer_; }
    const std::shared_ptr<platform::ui::View>& bottomContainer() const { return bottomContainer_; }

    std::shared_ptr<platform::ui::Label> titleLabel;
    std::shared_ptr<platform::ui::Button> btnDay1, btnDay5, btnMonth1, btnYTD, btnMonth6, btnYear1, btnYear5, btnCustom;
    std::shared_ptr<platform::ui::Button> btnDone, btnOptions;

private:
    void build();
    void cancelPendingHide();
    std::shared_ptr<platform::ui::Button> rangeButton(const char* title);
    std::shared_ptr<platform::ui::Button> barButton(const char* imageName);
    void moveBars(bool shown);

    std::weak_ptr<ChartToolbarViewDelegate> delegate_;
    std::shared_ptr<platform::ui::View> topContainer_;
    std::shared_ptr<platform::ui::View> topLine_;
    std::shared_ptr<platform::ui::View> bottomContainer_;
    std::shared_ptr<platform::Timer> hideTimer_;
};
