#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"

class F2EducationPopover;
class F2EducationPopoverActionDelegate;
class F2EducationPopoverContainerView;
class F2EducationPopoverContext;
class F2EducationPopoverMode;

namespace platform::ui {
class View;
}

// Puts a hint on screen: finds the view it points at by following its anchor path from the
// matched context's owner (F2EducationAnchorProvider), refuses hidden and off-window views, holds
// back while another screen of its window lies over the view (a page presented over the screen
// the hint points at), and has the overlay container show the popover. Also shows the "hints are off" message for three
// seconds. Main thread only.
class F2EducationPopoverPresenter : public platform::Object {
public:
    static constexpr double kTurnedOffMessageSeconds = 3.0;

    // The container is made on the root view (hidden, following its size) with the same delegate,
    // which is held weakly.
    static std::shared_ptr<F2EducationPopoverPresenter> create(
        const std::shared_ptr<platform::ui::View>& rootView,
        const std::weak_ptr<F2EducationPopoverActionDelegate>& actionDelegate);
    ~F2EducationPopoverPresenter() override;

    // While the container holds a hint or the turned-off message.
    bool isPresenting() const;
    enum class Outcome {
        Shown,
        Refused,  // no view to point at: hidden, off its window, or not found
        Covered,  // the view is there, but another screen lies over it for now
    };
    // Shows the hint when its view is found, visible, on its window and on top there.
    Outcome presentPopover(const std::shared_ptr<F2EducationPopover>& popover,
                        const std::shared_ptr<F2EducationPopoverContext>& context,
                        const std::shared_ptr<F2EducationPopoverMode>& mode);
    // Whether another screen has come over the view the hint on show points at.
    bool isShownHotspotCovered() const;
    void presentPopoversTurnedOffMessage();
    // Removes everything from the container and hides it.
    void dismissPopovers();
    const std::shared_ptr<F2EducationPopoverContext>& currentContext() const { return m_context; }
    const std::shared_ptr<F2EducationPopoverContainerView>& container() const { return m_popoverContainer; }

    // The view the anchor path leads to from `owner`, or null (a failed search is logged with the
    // hint key).
    static std::shared_ptr<platform::ui::View> hotspotFor(const std::shared_ptr<platform::Object>& owner,
                                                          const std::string& anchorId, const std::string& key);

    std::string className() const override { return "F2EducationPopoverPresenter"; }

private:
    F2EducationPopoverPresenter() = default;

    std::weak_ptr<platform::ui::View> m_rootView;
    std::shared_ptr<F2EducationPopoverContainerView> m_popoverContainer;
    std::shared_ptr<F2EducationPopoverContext> m_context;
    std::weak_ptr<platform::ui::View> m_hotspot;
    std::shared_ptr<F2EducationPopoverMode> m_mode;
    std::weak_ptr<F2EducationPopoverActionDelegate> m_actionDelegate;
    char dismissTag_ = 0;
};
