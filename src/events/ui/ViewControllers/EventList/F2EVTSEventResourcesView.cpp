/*
 * Holds a transcript mark and a press release mark, both created up front and then shown or hidden
 * as an event's status changes. Visibility is the only state: the hidden flags of the two marks
 * answer whether there is anything to show and decide where the layout puts the press release. A
 * view is meant to come from create(), because the setters and the layout use both marks without
 * checking them.
 */
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventResourcesView.h"

#include "platform/ui/Image.h"
#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventResourceView.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"

using namespace platform::ui;

F2EVTSEventResourcesView::F2EVTSEventResourcesView(const Rect& frame) : View(frame) {}

std::shared_ptr<F2EVTSEventResourcesView> F2EVTSEventResourcesView::create(const Rect& frame) {
    auto view = std::make_shared<F2EVTSEventResourcesView>(frame);
    view->pressReleaseResourceView_ = F2EVTSEventResourceView::create(Rect{0, 0, 68, 18}, Image::named(kPressReleaseImage), "Press Rel");
    view->transcriptResourceView_ = F2EVTSEventResourceView::create(Rect{0, 0, 68, 18}, Image::named(kTranscriptImage), "Transcript");
    view->addSubview(view->pressReleaseResourceView_);
    view->addSubview(view->transcriptResourceView_);
    return view;
}

// Hiding or showing the mark is followed by a layout request, so its left edge is worked out again
// from the transcript's current visibility.
void F2EVTSEventResourcesView::setPressReleaseStatus(bool available) {
    pressReleaseResourceView_->setHidden(!available);
    setNeedsLayout();
}

void F2EVTSEventResourcesView::setTranscriptStatus(int status) { transcriptResourceView_->setHidden(status != F2EVTSEvent::kTranscriptAvailable); }

// False only when both marks are hidden; one visible mark is enough.
bool F2EVTSEventResourcesView::hasOneOrMoreResources() const {
    return !(pressReleaseResourceView_->isHidden() && transcriptResourceView_->isHidden());
}

void F2EVTSEventResourcesView::layoutSubviews() {
    View::layoutSubviews();
    F2Utils::setLeft(transcriptResourceView_.get(), 0);
    // A hidden transcript gives up its room. With a 68-point transcript shown the press release
    // starts at 68 + 7 = 75, otherwise at 0. The real right edge is used because a mark may have
    // grown beyond its requested width.
    F2Utils::setLeft(pressReleaseResourceView_.get(), transcriptResourceView_->isHidden() ? 0 : F2Utils::right(transcriptResourceView_.get()) + 7);
}
