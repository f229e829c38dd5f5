#pragma once

#include <memory>

#include "src/mail/ui/F2ExpandableViewDelegate.h"

class KXAMessageAttachment;
namespace platform::ui {
class View;
}

// What the compose header asks of its owner: the height and focus of F2ExpandableViewDelegate,
// and the attachment requests (the owner answers by removing the view it no longer wants).
// The taps on upload and stored-file views (remove, retry) do not pass through here: the compose
// screen holds those uploads and records (links, pause and resume, the clean copies) and is the
// views' own delegate, so a header in between would only hand each tap straight back. The header
// still places and removes the views (addAttachmentView, removeAttachmentView).
class F2MessageHeaderViewDelegate : public F2ExpandableViewDelegate {
public:
    virtual void didTapRemoveOriginalAttachment(const std::shared_ptr<KXAMessageAttachment>& attachment) = 0;
    virtual void attachTapped(platform::ui::View& sender) { (void)sender; }
};
