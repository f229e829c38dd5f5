#include "src/chat/ui/chatroom/F2ChatRoomView.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimation.h"
#include "src/chat/ui/chatroom/ChatTranscriptView.h"

using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::ViewAnimationOptions;

std::shared_ptr<F2ChatRoomView> F2ChatRoomView::create(const Rect& frame) { return std::make_shared<F2ChatRoomView>(frame); }

void F2ChatRoomView::setFrame(const Rect& frame) {
    if (frame.size != bounds().size)
        if (const auto middle = middle_.lock(); middle && middle->isReadyToPopulate() && middle->isAtBottom()) keepBottom_ = true;
    platform::ui::View::setFrame(frame);
}

void F2ChatRoomView::layoutSubviews() {
    platform::ui::View::layoutSubviews();
    const auto middle = middle_.lock();
    const auto bottom = bottom_.lock();
    const auto overlay = overlay_.lock();
    const auto typing = typingInfo_.lock();
    const auto b = bounds();
    const Size entry = bottom ? bottom->sizeThatFits(b.size) : Size{b.width(), 0};
    const double overlayHeight = overlay ? overlay->sizeThatFits(b.size).height : 0;
    const double middleHeight = b.height() - entry.height;
    const bool typingShown = typing && !typing->isHidden();
    const double transcriptHeight = std::max(0.0, middleHeight - (typingShown ? kTypingInfoHeight : 0));
    // A page still loading has nothing to keep in sight (its fill scrolls it).
    const bool hugging = middle && middle->isReadyToPopulate() && (keepBottom_ || middle->isAtBottom());
    keepBottom_ = false;
    if (hugging) middle->startHuggingTheBottom();
    std::weak_ptr<ChatTranscriptView> weakMiddle = middle;
    platform::ui::View::animate(
        kLayoutAnimation, 0, ViewAnimationOptions::CurveLinear | ViewAnimationOptions::BeginFromCurrentState,
        [&] {
            // The transcript keeps its own x and width (it follows the room's width by its mask).
            if (middle) middle->setFrame(Rect(middle->frame().minX(), 0, middle->frame().width(), transcriptHeight));
            if (bottom) bottom->setFrame(Rect(bottom->frame().minX(), middleHeight, entry.width, entry.height));
            if (overlay) overlay->setFrame(Rect(0, 0, b.width(), overlayHeight));
            if (typing) typing->setFrame(Rect(0, middleHeight - kTypingInfoHeight, b.width(), kTypingInfoHeight));
        },
        [weakMiddle, hugging](bool) {
            if (!hugging) return;
            if (const auto view = weakMiddle.lock()) view->stopHuggingTheBottom();
        });
    // The page keeps to its bottom as it changes; a transcript made shorter is taken there too.
    if (hugging) middle->scrollToBottom();
}
