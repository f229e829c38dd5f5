/*
 * Builds one mark out of a square image on the left and a label filling the rest of the frame.
 * Construction happens in create(), which measures the name once the font is set and widens the
 * view if needed; the layout pass afterwards only centres the two children vertically. Horizontal
 * positions and widths therefore come from creation alone, and callers that place marks side by
 * side have to read the final width.
 */
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventResourceView.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/theme/Categories/UIImageF2Utils.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

// Leaves the image view and label null; create() fills them in, and the layout pass relies on
// both.
F2EVTSEventResourceView::F2EVTSEventResourceView(const Rect& frame) : View(frame) {}

std::shared_ptr<F2EVTSEventResourceView> F2EVTSEventResourceView::create(const Rect& frame, std::shared_ptr<Image> image,
                                                                        const std::string& text) {
    auto view = std::make_shared<F2EVTSEventResourceView>(frame);
    // The image takes a square as high as the frame, so a frame of 68 by 18 gives an 18 by 18
    // image and leaves 50 points for the name.
    const double side = frame.height();
    view->imageView_ = ImageView::create(Rect{0, 0, side, side});
    view->imageView_->setImage(image);
    // The highlighted variant is derived from the image itself, so a null image gets none.
    if (image) view->imageView_->setHighlightedImage(UIImageF2Utils::imageWithOverlayColor(image, Color::black()));
    view->addSubview(view->imageView_);
    view->label_ = Label::create(Rect{side, 0, frame.width() - side, side});
    view->label_->setText(text);
    view->label_->setTextColor(UIColorF2Theme::colorWithHex(0x737373));
    view->label_->setHighlightedTextColor(Color::black());
    view->label_->setBackgroundColor(Color::clear());
    // Without this font the label keeps its default one. It has to be set before the name is
    // measured below, since the measured width depends on it.
    if (auto font = UIFontF2Theme::F2avenirHeavy(10)) view->label_->setFont(*font);
    view->addSubview(view->label_);
    // The name is never cut short: where the face is wider than the mark's room, the mark grows.
    const double needed = view->label_->sizeThatFits(Size{1e6, side}).width;
    // With a 68 by 18 frame, a name needing 56 points exceeds the 50 available, so the label
    // becomes 56 wide and the mark 74. A name needing 45 changes nothing.
    if (needed > frame.width() - side) {
        F2Utils::setWidth(view->label_.get(), needed);
        F2Utils::setWidth(view.get(), side + needed);
    }
    return view;
}

void F2EVTSEventResourceView::layoutSubviews() {
    View::layoutSubviews();
    const double middle = bounds().height() / 2;
    F2Utils::setCenterY(imageView_.get(), middle);
    F2Utils::setCenterY(label_.get(), middle);
}
