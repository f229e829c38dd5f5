#pragma once

#include <memory>

#include "platform/ui/ImageView.h"

// A picture of a view, taken now or on the next turn of the main run loop.
class F2SnapshotView : public platform::ui::ImageView {
public:
    explicit F2SnapshotView(const platform::ui::Rect& frame);
    ~F2SnapshotView() override;

    static std::shared_ptr<F2SnapshotView> snapShotFromView(const std::shared_ptr<platform::ui::View>& view, bool afterScreenUpdates);
    // Renders `view` into this view's image (nothing for a view with empty bounds).
    void snapshotView(const std::shared_ptr<platform::ui::View>& view);
};
