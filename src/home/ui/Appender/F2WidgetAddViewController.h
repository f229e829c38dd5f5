#pragma once

#include <cstdint>
#include <memory>

#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class Button;
}
class F2WidgetAddViewControllerDelegate;

// The small tablet popover of the add-to-home action: up to two large buttons, "Make this my Home
// Banner" and "Save to Home Widgets". Button states: 0 no button, 1 shown and done (disabled, with
// its done text and a check mark), 2 shown and enabled. Set the states before the view loads.
class F2WidgetAddViewController : public F2ViewController {
public:
    static constexpr std::uint32_t kButtonHidden = 0;
    static constexpr std::uint32_t kButtonDone = 1;
    static constexpr std::uint32_t kButtonEnabled = 2;
    static constexpr double kButtonSpacing = 5;

    static std::shared_ptr<F2WidgetAddViewController> create(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2WidgetAddViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2WidgetAddViewController() override;

    std::uint32_t addToBannerButtonState() const { return addToBannerButtonState_; }
    void setAddToBannerButtonState(std::uint32_t state) { addToBannerButtonState_ = state; }
    std::uint32_t addToWidgetsButtonState() const { return addToWidgetsButtonState_; }
    void setAddToWidgetsButtonState(std::uint32_t state) { addToWidgetsButtonState_ = state; }
    std::shared_ptr<F2WidgetAddViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<F2WidgetAddViewControllerDelegate>& delegate) { delegate_ = delegate; }
    const std::shared_ptr<platform::ui::View>& mainView() const { return mainView_; }
    void setMainView(std::shared_ptr<platform::ui::View> view) { mainView_ = std::move(view); }

    // The buttons (none when not shown).
    const std::shared_ptr<platform::ui::Button>& bannerButton() const { return bannerButton_; }
    const std::shared_ptr<platform::ui::Button>& widgetsButton() const { return widgetsButton_; }

    void didTapAddToBanner(platform::ui::Button& button);
    void didTapAddToWidgets(platform::ui::Button& button);
    std::shared_ptr<platform::ui::View> makeTheMainViewForBannerButtonState(std::uint32_t bannerState,
                                                                          std::uint32_t widgetState);

    void viewDidLoad() override;
    void viewDidUnload() override;

private:
    std::uint32_t addToBannerButtonState_ = kButtonHidden;
    std::uint32_t addToWidgetsButtonState_ = kButtonHidden;
    std::weak_ptr<F2WidgetAddViewControllerDelegate> delegate_;
    std::shared_ptr<platform::ui::View> mainView_;
    std::shared_ptr<platform::ui::Button> bannerButton_;
    std::shared_ptr<platform::ui::Button> widgetsButton_;
};
