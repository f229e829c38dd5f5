#pragma once

#include <memory>
#include <vector>

#include "platform/ui/SegmentedControl.h"

class F2SegmentedNavigatorDelegate;

// The older up/down pair: two momentary segments, 0 up ("Previous") and 1 down ("Next"), 72 × 30,
// in the bar style on black pictures with a divider between them.
class F2SegmentedNavigator : public platform::ui::SegmentedControl {
public:
    static constexpr std::size_t kUp = 0;
    static constexpr std::size_t kDown = 1;

    static std::shared_ptr<F2SegmentedNavigator> create();
    static std::shared_ptr<F2SegmentedNavigator> createWithItems(const std::vector<std::shared_ptr<platform::ui::Image>>& images);

    void setUpEnabled(bool enabled);
    void setDownEnabled(bool enabled);
    void setNavigatorImage(std::shared_ptr<platform::ui::Image> image, std::size_t index);
    // The image labelled "Previous" for 0, "Next" for 1 (what accessibility reads for the segment
    // showing it); other indices leave it as it is.
    static std::shared_ptr<platform::ui::Image> setAccessibilityLabelForButtonIndex(std::size_t index,
                                                                                   std::shared_ptr<platform::ui::Image> image);
    void upDownChanged();

    std::shared_ptr<F2SegmentedNavigatorDelegate> navigatorDelegate() const { return navigatorDelegate_.lock(); }
    void setNavigatorDelegate(std::weak_ptr<F2SegmentedNavigatorDelegate> delegate) { navigatorDelegate_ = std::move(delegate); }

private:
    void setup(const std::vector<std::shared_ptr<platform::ui::Image>>& images);

    std::weak_ptr<F2SegmentedNavigatorDelegate> navigatorDelegate_;
};
