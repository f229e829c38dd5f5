#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/SegmentedControl.h"

class F2SegmentedNavigatorDelegate;

// The older up/down pair: two momentary segments, 0 up ("Previous") and 1 down ("Next"), 72 × 30.
class F2SegmentedNavigator : public platform::ui::SegmentedControl {
public:
    static constexpr std::size_t kUp = 0;
    static constexpr std::size_t kDown = 1;

    static std::shared_ptr<F2SegmentedNavigator> create();
    static std::shared_ptr<F2SegmentedNavigator> createWithItems(const std::vector<std::shared_ptr<platform::ui::Image>>& images);

    void setUpEnabled(bool enabled);
    void setDownEnabled(bool enabled);
    void setNavigatorImage(std::shared_ptr<platform::ui::Image> image, std::size_t index);
    // "Previous" for 0, "Next" for 1, nothing for other indices.
    void setAccessibilityLabelForButtonIndex(std::size_t index, const std::shared_ptr<platform::ui::Image>& image);
    std::string accessibilityLabelForImage(const platform::ui::Image* image) const;
    void upDownChanged();

    std::shared_ptr<F2SegmentedNavigatorDelegate> navigatorDelegate() const { return navigatorDelegate_.lock(); }
    void setNavigatorDelegate(std::weak_ptr<F2SegmentedNavigatorDelegate> delegate) { navigatorDelegate_ = std::move(delegate); }

private:
    void setup(const std::vector<std::shared_ptr<platform::ui::Image>>& images);

    std::weak_ptr<F2SegmentedNavigatorDelegate> navigatorDelegate_;
    std::map<const platform::ui::Image*, std::string> imageLabels_;
};
