#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ImageView.h"

class F2MessageFilterControlView;
class F2SegmentedControl;

class F2MessageFilterControlViewDelegate {
public:
    virtual ~F2MessageFilterControlViewDelegate() = default;
    virtual void didTapFilterControlView(F2MessageFilterControlView& view) = 0;
};

// The quick filters above an inbox list: "ALL", "UNREAD", starred and, optionally, with
// attachments. Reports every tap (the same segment again too) with the list-filter value of the
// segment (0 all, 3 unread, 1 starred, 4 with attachment; 2, read, has no segment). Main thread.
class F2MessageFilterControlView : public platform::ui::ImageView {
public:
    static std::shared_ptr<F2MessageFilterControlView> control() { return controlWithAttachmentFilter(false); }
    static std::shared_ptr<F2MessageFilterControlView> controlWithAttachmentFilter(bool supportsAttachment);
    F2MessageFilterControlView(const platform::ui::Rect& frame, bool supportsAttachment);

    int currentFilter() const { return m_currentFilter; }
    void setCurrentFilter(int value);
    std::shared_ptr<F2MessageFilterControlViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2MessageFilterControlViewDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<F2SegmentedControl>& segmentedControl() const { return m_segmentedControl; }
    const std::vector<int>& filterIds() const { return m_filterIds; }
    void filterPressed();

private:
    void build(bool supportsAttachment);

    std::shared_ptr<F2SegmentedControl> m_segmentedControl;
    std::vector<int> m_filterIds;
    int m_currentFilter = 0;
    std::weak_ptr<F2MessageFilterControlViewDelegate> m_delegate;
};
