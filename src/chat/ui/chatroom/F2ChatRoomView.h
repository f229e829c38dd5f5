#pragma once

#include <memory>

#include "platform/ui/View.h"

class ChatTranscriptView;
namespace platform::ui {
class Label;
}

// The room's stack: the transcript (`middle`) over the entry bar (`bottom`), which is as tall as
// its text needs, and the participant overlay (`overlay`) dropped over the transcript's top, as
// tall as its bubbles need up to its own maximum. The typing line (`typingInfo`) sits on the
// transcript's lower edge, just above the entry bar; while it shows, the transcript ends above
// it, so that the newest line stays whole in view (the owner asks for a layout when the line
// shows or goes). Every part follows the view's width, so the
// room turns with the device; a transcript that shows its newest line keeps showing it while the
// parts move. The four parts are held weakly: their owner is the room screen. Main thread.
class F2ChatRoomView : public platform::ui::View {
public:
    static constexpr double kLayoutAnimation = 0.2;
    static constexpr double kTypingInfoHeight = 20;

    static std::shared_ptr<F2ChatRoomView> create(const platform::ui::Rect& frame);
    using platform::ui::View::View;

    std::shared_ptr<ChatTranscriptView> middle() const { return middle_.lock(); }
    void setMiddle(const std::shared_ptr<ChatTranscriptView>& view) { middle_ = view; }
    std::shared_ptr<platform::ui::View> bottom() const { return bottom_.lock(); }
    void setBottom(const std::shared_ptr<platform::ui::View>& view) { bottom_ = view; }
    std::shared_ptr<platform::ui::View> overlay() const { return overlay_.lock(); }
    void setOverlay(const std::shared_ptr<platform::ui::View>& view) { overlay_ = view; }
    std::shared_ptr<platform::ui::Label> typingInfo() const { return typingInfo_.lock(); }
    void setTypingInfo(const std::shared_ptr<platform::ui::Label>& label) { typingInfo_ = label; }

    // A new size (the device turned, the keyboard came) reflows the transcript before the next
    // layout can see where it was: whether it showed its newest line is taken first.
    void setFrame(const platform::ui::Rect& frame) override;
    void layoutSubviews() override;

private:
    bool keepBottom_ = false;
    std::weak_ptr<ChatTranscriptView> middle_;
    std::weak_ptr<platform::ui::View> bottom_;
    std::weak_ptr<platform::ui::View> overlay_;
    std::weak_ptr<platform::ui::Label> typingInfo_;
};
