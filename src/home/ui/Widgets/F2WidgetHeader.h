#pragma once

#include <memory>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/ui/View.h"

namespace platform::ui {
class ActivityIndicatorView;
class Button;
class Label;
}  // namespace platform::ui

// The bar above a widget's content: the whole bar is the "GO" button; over it the amber title, the
// subtitle, the right-aligned info text and the "Updating..." indicator. It lays itself out again
// when any of the three texts changes; a long subtitle is cut before the info text (and before
// the indicator while it shows).
class F2WidgetHeader : public platform::ui::View {
public:
    using Rect = platform::ui::Rect;
    static constexpr double kInfoRightMargin = 60;
    static constexpr double kTextBottom = 24;
    static constexpr double kActivityLabelBottom = 23;
    static constexpr double kFadeDuration = 0.3;

    static std::shared_ptr<F2WidgetHeader> create(const Rect& frame);
    explicit F2WidgetHeader(const Rect& frame);
    ~F2WidgetHeader() override;

    void showProgressIndicator(bool show, bool animated);
    void layoutSubviews() override;

    // The building steps, each given the header's frame.
    std::shared_ptr<platform::ui::Button> setupSeeMoreButton(const Rect& frame);
    std::shared_ptr<platform::ui::Label> setupTitleLabel(const Rect& frame);
    std::shared_ptr<platform::ui::Label> setupSubtitleLabel(const Rect& frame);
    std::shared_ptr<platform::ui::Label> setupInfoLabel(const Rect& frame);
    std::shared_ptr<platform::ui::ActivityIndicatorView> setupActivityIndicator(const Rect& frame);
    std::shared_ptr<platform::ui::Label> setupActivityLabel(const Rect& frame);

    const std::shared_ptr<platform::ui::Label>& title() const { return title_; }
    void setTitle(std::shared_ptr<platform::ui::Label> label);
    const std::shared_ptr<platform::ui::Label>& subtitle() const { return subtitle_; }
    void setSubtitle(std::shared_ptr<platform::ui::Label> label);
    const std::shared_ptr<platform::ui::Label>& info() const { return info_; }
    void setInfo(std::shared_ptr<platform::ui::Label> label);
    const std::shared_ptr<platform::ui::Button>& seeMoreButton() const { return seeMoreButton_; }
    void setSeeMoreButton(std::shared_ptr<platform::ui::Button> button) { seeMoreButton_ = std::move(button); }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& activityIndicator() const { return activityIndicator_; }
    void setActivityIndicator(std::shared_ptr<platform::ui::ActivityIndicatorView> indicator) {
        activityIndicator_ = std::move(indicator);
    }
    const std::shared_ptr<platform::ui::Label>& activityLabel() const { return activityLabel_; }
    void setActivityLabel(std::shared_ptr<platform::ui::Label> label) { activityLabel_ = std::move(label); }

private:
    void build();
    platform::KeyValueObservation observeText(const std::shared_ptr<platform::ui::Label>& label);

    std::shared_ptr<platform::ui::Button> seeMoreButton_;
    std::shared_ptr<platform::ui::Label> title_;
    std::shared_ptr<platform::ui::Label> subtitle_;
    std::shared_ptr<platform::ui::Label> info_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> activityIndicator_;
    std::shared_ptr<platform::ui::Label> activityLabel_;
    platform::KeyValueObservation titleObservation_;
    platform::KeyValueObservation subtitleObservation_;
    platform::KeyValueObservation infoObservation_;
};
