#pragma once

#include <string>

#include "platform/foundation/Url.h"
#include "platform/text/Range.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace platform::ui {

class TextView;

// What a text view asks and tells its delegate (it is also the view's scroll view delegate);
// every operation is optional and an unanswered question counts as yes. Ranges are in UTF-16
// units of the text.
class TextViewDelegate : public ScrollViewDelegate {
public:
    virtual bool shouldBeginEditing(TextView& textView) {
        (void)textView;
        return true;
    }
    virtual void didBeginEditing(TextView& textView) { (void)textView; }
    virtual bool shouldEndEditing(TextView& textView) {
        (void)textView;
        return true;
    }
    virtual void didEndEditing(TextView& textView) { (void)textView; }
    // Before typed, deleted or pasted text (a return is "\n") replaces `range`.
    virtual bool shouldChangeText(TextView& textView, text::Range range, const std::string& replacement) {
        (void)textView;
        (void)range;
        (void)replacement;
        return true;
    }
    virtual void didChange(TextView& textView) { (void)textView; }
    virtual void didChangeSelection(TextView& textView) { (void)textView; }
    // A tap on a detected link; yes lets the platform open it.
    virtual bool shouldInteractWithUrl(TextView& textView, const Url& url, text::Range range) {
        (void)textView;
        (void)url;
        (void)range;
        return true;
    }
};

}  // namespace platform::ui
