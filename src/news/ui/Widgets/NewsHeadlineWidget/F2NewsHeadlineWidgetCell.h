#pragma once

#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidgetCellBase.h"

// The list widget's headline with the best-story decoration: consecutive best stories form one
// lighter block; the last of a run closes it with its own separator colour.
class F2NewsHeadlineWidgetCell : public F2NewsHeadlineWidgetCellBase {
public:
    using F2NewsHeadlineWidgetCellBase::F2NewsHeadlineWidgetCellBase;

    bool isBestStory() const { return isBestStory_; }
    void setIsBestStory(bool best);
    bool isLastBestStory() const { return isLastBestStory_; }
    void setIsLastBestStory(bool last);
    const std::shared_ptr<platform::ui::View>& bestStoryBackgroundView() const { return bestStoryBackgroundView_; }
    // Separator thickness: 2, or 0 under a best story that is not the last of its run.
    double separatorThickness() const { return isBestStory_ && !isLastBestStory_ ? 0 : 2; }

    void build() override;
    void layoutSubviews() override;

private:
    bool isBestStory_ = false;
    bool isLastBestStory_ = false;
    std::shared_ptr<platform::ui::View> bestStoryBackgroundView_;
};
