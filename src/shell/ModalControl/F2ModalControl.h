#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"
#include "src/shell/ModalControl/F2ModalControlDelegate.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui
class F2ModalControlDelegate;

// A control (a picker, as a rule) in a panel that slides up from the bottom of the application
// window (of `fromView` on the pad) under a 40-point strip with a title and one or two buttons.
// At most one is visible: presenting a new one dismisses the old one. The class keeps the visible
// panel alive until its slide-down has ended. Main thread only.
class F2ModalControl : public platform::ui::View {
public:
    using WillDismiss = std::function<void()>;
    static constexpr double kToolbarHeight = 40;
    static constexpr double kSlideDuration = 0.2;
    static constexpr const char* kDefaultPositiveTitle = "Done";

    // The host of a panel presented without `fromView` (the application window). Set by whoever
    // owns the window; until then the key window is used.
    using HostProvider = std::function<std::shared_ptr<platform::ui::View>()>;
    static void setHostProvider(HostProvider provider);

    static std::shared_ptr<F2ModalControl> create(const std::shared_ptr<platform::ui::View>& control,
                                                  const std::optional<std::string>& title = std::nullopt,
                                                  const std::optional<std::string>& negativeButtonTitle = std::nullopt,
                                                  const std::optional<std::string>& positiveButtonTitle = std::nullopt);

    // Each makes a panel, sets what it is given and presents it; the panel is returned shown.
    static std::shared_ptr<F2ModalControl> presentControl(const std::shared_ptr<platform::ui::View>& control, bool animated,
                                                          std::weak_ptr<F2ModalControlDelegate> delegate = {});
    static std::shared_ptr<F2ModalControl> presentControl(const std::shared_ptr<platform::ui::View>& control, bool animated,
                                                          std::weak_ptr<F2ModalControlDelegate> delegate,
                                                          const std::optional<std::string>& title,
                                                          const std::optional<std::string>& negativeButtonTitle,
                                                          const std::optional<std::string>& positiveButtonTitle);
    static std::shared_ptr<F2ModalControl> presentControl(const std::shared_ptr<platform::ui::View>& control,
                                                          const std::shared_ptr<platform::ui::View>& fromView, bool animated,
                                                          std::weak_ptr<F2ModalControlDelegate> delegate,
                                                          const std::optional<std::string>& title,
                                                          const std::optional<std::string>& negativeButtonTitle,
                                                          const std::optional<std::string>& positiveButtonTitle);
    static std::shared_ptr<F2ModalControl> presentControlWillDismiss(const std::shared_ptr<platform::ui::View>& control,
                                                                     const std::shared_ptr<platform::ui::View>& fromView,
                                                                     bool animated, WillDismiss willDismiss);
    // The visible panel, or none.
    static std::shared_ptr<F2ModalControl> visibleControl();
    static void didDimissModalControl(const F2ModalControl& control);

    F2ModalControl();
    ~F2ModalControl() override;

    void presentAnimated(bool animated);
    void dismissAnimated(bool animated);
    void didTapPositiveButton();
    void didTapNegativeButton();
    void layoutSubviews() override;

    const std::shared_ptr<platform::ui::ImageView>& toolbarView() const { return m_toolbarView; }
    const std::shared_ptr<platform::ui::View>& controlView() const { return m_controlView; }
    std::shared_ptr<F2ModalControlDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2ModalControlDelegate> delegate) { m_delegate = std::move(delegate); }
    const WillDismiss& willDismiss() const { return m_willDismiss; }
    void setWillDismiss(WillDismiss block) { m_willDismiss = std::move(block); }
    const std::shared_ptr<platform::ui::View>& fromView() const { return m_fromView; }
    void setFromView(std::shared_ptr<platform::ui::View> view) { m_fromView = std::move(view); }
    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }

    std::shared_ptr<platform::ui::Button> positiveButton;
    std::shared_ptr<platform::ui::Button> negativeButton;  // none without a negative title
    std::shared_ptr<platform::ui::Label> titleLabel;       // none without a title

private:
    void build(const std::shared_ptr<platform::ui::View>& control, const std::optional<std::string>& title,
               const std::optional<std::string>& negativeButtonTitle, const std::optional<std::string>& positiveButtonTitle);
    std::shared_ptr<platform::ui::Button> createButtonWithTitle(const std::string& title, double containerHeight,
                                                                void (F2ModalControl::*action)(), bool isPositive);
    std::shared_ptr<platform::ui::View> host() const;

    std::shared_ptr<platform::ui::ImageView> m_toolbarView;
    std::shared_ptr<platform::ui::View> m_controlView;
    std::weak_ptr<F2ModalControlDelegate> m_delegate;
    WillDismiss m_willDismiss;
    std::shared_ptr<platform::ui::View> m_fromView;
    std::string m_title;
};
