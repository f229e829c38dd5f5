/*
 * Builds a dark band with a label on it and sizes both from the label's text at the current width.
 * A new caption only marks the layout as stale; layoutSubviews then measures the label again and
 * centres it on the band. The owner gives the view its width first and then asks for the fitting
 * height.
 */
#include "src/uihelpers/ImageViewer/F2ImageViewerCaptionView.h"

#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;

std::shared_ptr<F2ImageViewerCaptionView> F2ImageViewerCaptionView::create(const platform::ui::Rect& frame) {
    // The constructor leaves m_label and m_background null, and the other methods use them
    // unchecked, so an instance has to come from here.
    auto view = std::make_shared<F2ImageViewerCaptionView>(frame);
    view->setUp();
    return view;
}

F2ImageViewerCaptionView::F2ImageViewerCaptionView(const platform::ui::Rect& frame) : View(frame) {}

void F2ImageViewerCaptionView::setUp() {
    setBackgroundColor(platform::ui::Color::clear());
    m_background = platform::ui::View::create(bounds());
    m_background->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_background->setBackgroundColor(platform::ui::Color::rgb(0, 0, 0, 0.55));
    m_background->setUserInteractionEnabled(false);
    m_label = platform::ui::Label::create(platform::ui::Rect{});
    m_label->setBackgroundColor(platform::ui::Color::clear());
    m_label->setTextColor(UIColorF2Theme::F2white());
    if (auto font = UIFontF2Theme::F2avenirHeavy(12)) m_label->setFont(*font);
    m_label->setNumberOfLines(0);
    m_label->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
    m_label->setUserInteractionEnabled(false);
    addSubview(m_background);
    addSubview(m_label);
}

void F2ImageViewerCaptionView::setCaption(std::string caption) {
    if (caption == m_caption) return;
    m_caption = std::move(caption);
    // The parameter has been moved from by now, so the text is read from the member.
    m_label->setText(m_caption);
    setNeedsLayout();
}

platform::ui::Size F2ImageViewerCaptionView::sizeThatFits(platform::ui::Size) const {
    // The proposed size is ignored and the current width counts. At width 320 the label is
    // measured at 300; text 30 high gives 320 x 50.
    const double width = bounds().width();
    const double labelHeight = m_label->sizeThatFits({width - 2 * kMargin, 1e9}).height;
    return {width, labelHeight + 2 * kMargin};
}

void F2ImageViewerCaptionView::layoutSubviews() {
    View::layoutSubviews();
    const double width = bounds().width() - 2 * kMargin;
    const double height = m_label->sizeThatFits({width, 1e9}).height;
    m_label->setFrame({0, 0, width, height});
    // Centring supplies the margins: a 300 x 30 label on a 320 x 50 band lands at (10, 10).
    m_label->setCenter(m_background->center());
}
