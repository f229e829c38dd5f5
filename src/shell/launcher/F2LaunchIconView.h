#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Image;
class ImageView;
class Label;
}  // namespace platform::ui

class F2LaunchIconBadgeView;
class F2LaunchIconViewDelegate;
class F2Segue;

// One tile of the launcher: the app's image with its title under it, a background showing whether
// the app is the active one, a pressed look while a finger is on it, an optional mark for apps
// that lead outside the system and a badge with the app's count of new items. A press (a touch
// that ends while the icon is still highlighted) is told to the delegate. Main thread only.
class F2LaunchIconView : public platform::ui::View {
public:
    static constexpr double kImageSide = 60;
    static constexpr double kTitleHeight = 30;
    static constexpr double kTitleBottomInset = 8;
    static constexpr double kBadgeTop = 5;

    static std::shared_ptr<F2LaunchIconView> iconView();
    // The app image named `name` (the framework's grey form from system version 7, else the
    // application's normal form).
    static std::shared_ptr<platform::ui::Image> iconWithName(const std::string& name);
    static std::shared_ptr<platform::ui::Image> selectedIconWithName(const std::string& name, bool isSettingsIcon = false);

    F2LaunchIconView();
    ~F2LaunchIconView() override;

    std::string title() const;
    void setTitle(const std::string& title);
    const std::shared_ptr<platform::ui::Image>& icon() const { return icon_; }
    void setIcon(std::shared_ptr<platform::ui::Image> icon);
    const std::shared_ptr<platform::ui::Image>& iconSelected() const { return iconSelected_; }
    void setIconSelected(std::shared_ptr<platform::ui::Image> icon);
    std::uint32_t iconBadgeNumber() const { return iconBadgeNumber_; }
    void setIconBadgeNumber(std::uint32_t number);
    const std::shared_ptr<F2Segue>& segue() const { return segue_; }
    void setSegue(std::shared_ptr<F2Segue> segue) { segue_ = std::move(segue); }
    bool selected() const { return selected_; }
    void setSelected(bool selected);
    bool highlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    std::shared_ptr<F2LaunchIconViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2LaunchIconViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const platform::ui::Color& defaultBackgroundColor() const { return defaultBackgroundColor_; }
    void setDefaultBackgroundColor(platform::ui::Color color);
    const platform::ui::Color& selectedBackgroundColor() const { return selectedBackgroundColor_; }
    void setSelectedBackgroundColor(platform::ui::Color color);
    const std::shared_ptr<platform::ui::View>& highlightedBackgroundView() const { return highlightedBackgroundView_; }
    void setHighlightedBackgroundView(std::shared_ptr<platform::ui::View> view) { highlightedBackgroundView_ = std::move(view); }
    bool showExternalAppIndicator() const;
    void setShowExternalAppIndicator(bool show);

    const std::shared_ptr<platform::ui::ImageView>& iconImageView() const { return iconView_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::View>& backgroundView() const { return backgroundView_; }
    const std::shared_ptr<F2LaunchIconBadgeView>& badgeView() const { return badgeView_; }
    const std::shared_ptr<platform::ui::ImageView>& externalAppIndicatorView() const { return externalAppIndicatorView_; }

    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

private:
    void build();
    void applySelection();
    void placeTitle();
    void placeBadge();

    std::shared_ptr<platform::ui::ImageView> iconView_;
    std::shared_ptr<platform::ui::ImageView> externalAppIndicatorView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::View> backgroundView_;
    std::shared_ptr<F2LaunchIconBadgeView> badgeView_;
    bool selected_ = false;
    bool highlighted_ = false;
    std::shared_ptr<platform::ui::Image> icon_;
    std::shared_ptr<platform::ui::Image> iconSelected_;
    std::uint32_t iconBadgeNumber_ = 0;
    std::shared_ptr<F2Segue> segue_;
    std::weak_ptr<F2LaunchIconViewDelegate> delegate_;
    platform::ui::Color defaultBackgroundColor_;
    platform::ui::Color selectedBackgroundColor_;
    std::shared_ptr<platform::ui::View> highlightedBackgroundView_;
};
