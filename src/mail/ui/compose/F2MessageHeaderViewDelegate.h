#pragma once

#include <memory>

#include "src/mail/ui/F2ExpandableViewDelegate.h"

class KXAMessageAttachment;
namespace platform::ui {
class View;
}

// What the compose header asks of its owner: the height and focus of F2ExpandableViewDelegate,
// and the attachment requests (the owner answers by removing the view it no longer wants).
class F2MessageHeaderViewDelegate : public F2ExpandableViewDelegate {
public:
    virtual void didTapRemoveOriginalAttachment(const std::shared_ptr<KXAMessageAttachment>& attachment) = 0;
    virtual void attachTapped(platform::ui::View& sender) { (void)sender; }
};
