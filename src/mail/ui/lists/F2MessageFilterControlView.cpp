/*
 * Wraps a segmented control and translates between segment positions and list-filter values. The
 * two directions are separate: setCurrentFilter() moves the segment to match a value, while a
 * touch runs filterPressed(), which reads the segment, stores its value and tells the delegate.
 * Both rely on the id table filled in build(), whose order must match that of the segments.
 */
#include "src/mail/ui/lists/F2MessageFilterControlView.h"

#include <algorithm>

#include "src/theme/Components/F2SegmentedControl.h"
#include "src/theme/Components/F2SegmentedControlImage.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

std::shared_ptr<F2MessageFilterControlView> F2MessageFilterControlView::controlWithAttachmentFilter(bool supportsAttachment) {
    auto view = std::make_shared<F2MessageFilterControlView>(Rect{0, 0, 320, 30}, supportsAttachment);
    // A second step after construction, because build() needs shared_from_this().
    view->build(supportsAttachment);
    return view;
}

F2MessageFilterControlView::F2MessageFilterControlView(const Rect& frame, bool) : ImageView(frame) {
    // Interaction must be on for touches to reach the segments inside this image view.
    setUserInteractionEnabled(true);
    setClipsToBounds(true);
}

void F2MessageFilterControlView::build(bool supportsAttachment) {
    setBackgroundColor(UIColorF2Theme::F2gray1());
    m_segmentedControl = F2SegmentedControl::create({0, 0, 320, 30});
    m_segmentedControl->setStyle(1);
    m_segmentedControl->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                            AutoresizingMask::FlexibleTopMargin);
    const auto kit = R2Ezo::bundle();
    // Without the bundle both images are null, but the segment is still created, so the positions
    // do not shift.
    auto image = [&kit](const char* normal, const char* pressed) -> KXSegmentedControl::Item {
        return F2SegmentedControlImage::image(kit ? kit->imageNamed(normal) : nullptr, kit ? kit->imageNamed(pressed) : nullptr);
    };
    std::vector<KXSegmentedControl::Item> items{std::string("ALL"), std::string("UNREAD"),
                                                image("msg_ic_filter_star_normal.png", "msg_ic_filter_star_pressed.png")};
    // Indexed by segment: position 1, "UNREAD", stands for filter 3, and position 2, the star, for
    // filter 1.
    m_filterIds = {0, 3, 1};
    // The item and its id are added together; one without the other would break the lookup for
    // that segment.
    if (supportsAttachment) {
        items.push_back(image("msg_ic_attachment_normal.png", "msg_ic_attachment_pressed.png"));
        m_filterIds.push_back(4);
    }
    m_segmentedControl->setItems(std::move(items));
    m_segmentedControl->setSelectedSegment(0);
    std::weak_ptr<F2MessageFilterControlView> weak = std::static_pointer_cast<F2MessageFilterControlView>(shared_from_this());
    // Every touch-down on a segment, the selected one again too.
    m_segmentedControl->setDidSelectSegment([weak](F2SegmentedControl&, std::uint32_t) {
        if (auto self = weak.lock()) self->filterPressed();
    });
    addSubview(m_segmentedControl);
}

// A value without a segment changes nothing: 2 is ignored, and so is 4 when the attachment segment
// was left out. The delegate is not called from here.
void F2MessageFilterControlView::setCurrentFilter(int value) {
    const auto it = std::find(m_filterIds.begin(), m_filterIds.end(), value);
    if (it == m_filterIds.end()) return;
    m_segmentedControl->setSelectedSegment(static_cast<std::uint32_t>(it - m_filterIds.begin()));
    m_currentFilter = value;
}

void F2MessageFilterControlView::filterPressed() {
    const auto segment = m_segmentedControl->selectedSegment();
    // Guards the lookup below: with three ids, a segment of 3 or more is dropped and the old
    // filter stays.
    if (segment >= m_filterIds.size()) return;
    // Stored before the delegate is called, so that currentFilter() already gives the new value
    // inside the callback.
    m_currentFilter = m_filterIds[segment];
    if (auto d = delegate()) d->didTapFilterControlView(*this);
}
