#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class ActivityIndicatorView;
class Label;
}  // namespace platform::ui

// An overlay that covers a screen while it loads or when it has a message to show: a spinner, a
// text, and a block run when the user touches it once loading has ended. Views from the layout
// "F2BlockingView". Main thread only.
class F2BlockingView : public platform::ui::View {
public:
    using DismissBlock = std::function<void()>;

    static std::shared_ptr<F2BlockingView> blockingViewWithDismissBlock(DismissBlock block);
    using View::View;

    // The text shown (hidden when empty); loading shows the overlay fully and turns the spinner,
    // not loading stops it and leaves the overlay's alpha as it is.
    void setLoading(bool loading, const std::string& text);
    void setLoading(bool loading) { setLoading(loading, {}); }
    // A touch: runs the block unless the spinner turns.
    void touched();

    std::shared_ptr<platform::ui::ActivityIndicatorView> spinner() const { return spinner_.lock(); }
    std::shared_ptr<platform::ui::Label> label() const { return label_.lock(); }

private:
    std::weak_ptr<platform::ui::ActivityIndicatorView> spinner_;
    std::weak_ptr<platform::ui::Label> label_;
    DismissBlock dismissBlock_;
};
