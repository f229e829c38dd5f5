/*
 * Makes an image view the size of a source view and fills it with a rendering, either at once or
 * through a zero-delay call on the main run loop. That call holds both views weakly and is filed
 * under the snapshot's address, which the destructor uses to cancel it.
 */
#include "src/shell/navigation/F2SnapshotView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ViewRenderer.h"

F2SnapshotView::F2SnapshotView(const platform::ui::Rect& frame) : ImageView(frame) {}

F2SnapshotView::~F2SnapshotView() { platform::RunLoop::main().cancelPerforms(this); }

std::shared_ptr<F2SnapshotView> F2SnapshotView::snapShotFromView(const std::shared_ptr<platform::ui::View>& view, bool afterScreenUpdates) {
    auto snapshot = std::make_shared<F2SnapshotView>(view ? view->bounds() : platform::ui::Rect{});
    if (afterScreenUpdates) {
        auto& loop = platform::RunLoop::main();
        loop.cancelPerforms(snapshot.get());
        std::weak_ptr<F2SnapshotView> weakSnapshot = snapshot;
        std::weak_ptr<platform::ui::View> weakView = view;
        loop.performAfter(
            0,
            [weakSnapshot, weakView] {
                auto self = weakSnapshot.lock();
                if (self) {
                    self->snapshotView(weakView.lock());
                }
            },
            snapshot.get());
    } else {
        snapshot->snapshotView(view);
    }
    return snapshot;
}

void F2SnapshotView::snapshotView(const std::shared_ptr<platform::ui::View>& view) {
    if (!view || view->bounds().isEmpty()) {
        return;
    }
    // Only the size follows the source, whose bounds may have changed since creation. The origin
    // stays where it was.
    auto frame = this->frame();
    frame.size = view->bounds().size;
    setFrame(frame);
    setImage(platform::ui::ViewRenderer::snapshot(*view));
}
