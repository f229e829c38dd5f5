/*
 * Slides an editing toolbar in over the stack's toolbar, or out again. Showing attaches the view
 * first and then animates it; hiding animates first and detaches at the end, so the slide stays
 * visible both ways.
 */
#include "src/mail/ui/lists/F2EditToolbarSlide.h"

#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewAnimation.h"
#include "src/shell/userviews/toolbars/F2ToolbarPad.h"

using namespace platform::ui;

void f2SlideEditToolbarOverStackToolbar(const std::shared_ptr<View>& toolbar, const std::shared_ptr<View>& stackToolbar,
                                        const View& screenView, bool show, double duration, std::function<void()> removed) {
    // The stack toolbar's height is also the slide distance: at 44 the toolbar starts at y 44,
    // rests at 0 and leaves to 44.
    const double height = stackToolbar->bounds().size.height;
    if (show) {
        // A toolbar that is already attached, say halfway through a slide, keeps its frame and
        // parent and just animates to the top.
        if (!toolbar->superview()) {
            toolbar->setFrame({screenView.frame().origin.x, height, screenView.bounds().size.width, height});
            const auto pad = std::dynamic_pointer_cast<F2ToolbarPad>(stackToolbar);
            const auto master = pad && pad->masterToolbar() ? pad->masterToolbar()->superview() : nullptr;
            (master ? master : stackToolbar)->addSubview(toolbar);
        }
        View::animate(duration, 0, ViewAnimationOptions::CurveEaseOut, [toolbar] {
            Rect frame = toolbar->frame();
            frame.origin.y = 0;
            toolbar->setFrame(frame);
        });
    } else if (toolbar->superview()) {
        // A toolbar without a superview never gets here, so hiding it twice in a row after it has
        // left does not call `removed` again.
        View::animate(
            duration, 0, ViewAnimationOptions::CurveEaseOut,
            [toolbar, height] {
                Rect frame = toolbar->frame();
                frame.origin.y = height;
                toolbar->setFrame(frame);
            },
            [toolbar, removed = std::move(removed)](bool) {
                // Detaching waits for the completion, because doing it earlier would cut the slide
                // short.
                toolbar->removeFromSuperview();
                if (removed) removed();
            });
    }
}
