#pragma once

#include <memory>
#include <string>

#include "platform/text/Range.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/View.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"

class F2GrowingTextView;
class F2ThemeTextView;
namespace platform::ui {
class Button;
class ImageView;
class Label;
}  // namespace platform::ui

// What the growing entry tells its owner; all optional ("should" questions count as yes unless
// answered, and a return key is a line feed unless `growingTextViewShouldReturn` says yes).
class F2GrowingTextViewDelegate {
public:
    virtual ~F2GrowingTextViewDelegate() = default;
    virtual bool growingTextViewShouldBeginEditing(F2GrowingTextView&) { return true; }
    virtual bool growingTextViewShouldEndEditing(F2GrowingTextView&) { return true; }
    virtual void growingTextViewDidBeginEditing(F2GrowingTextView&) {}
    virtual void growingTextViewDidEndEditing(F2GrowingTextView&) {}
    virtual bool growingTextViewShouldChangeText(F2GrowingTextView&, platform::text::Range, const std::string&) { return true; }
    virtual void growingTextViewDidChange(F2GrowingTextView&) {}
    virtual void growingTextViewDidChangeHeight(F2GrowingTextView&, double height) { (void)height; }
    virtual void growingTextViewDidChangeSelection(F2GrowingTextView&) {}
    virtual bool growingTextViewShouldReturn(F2GrowingTextView&) { return false; }
};

// A themed text view whose insets stay put while its text scrolls: no top inset, and the bottom
// one only while scrolled above the end; none while the finger drags it or it decelerates.
class F2CustomTextView : public F2ThemeTextView {
public:
    static std::shared_ptr<F2CustomTextView> create(const platform::ui::Rect& frame = {});
    using F2ThemeTextView::F2ThemeTextView;

    void setContentInset(platform::ui::EdgeInsets insets);

protected:
    // Every move of the content, the scroll view's own (drags, deceleration, scrolling a range
    // into view) as well as setContentOffset's, passes here before it is applied.
    void willSetContentOffset(platform::ui::Point offset) override;
};

// The message entry: a text view that grows with its text from one line up to a maximum number of
// lines, then scrolls inside, with a placeholder while empty. Each change measures the whole text
// once, with the single hidden measuring view it keeps. Main thread.
class F2GrowingTextView : public platform::ui::View, public platform::ui::TextViewDelegate {
public:
    static constexpr double kScrollToBottomDelay = 0.1;

    // `textInputFrame` places the inner text view; its distances from the edges are kept.
    static std::shared_ptr<F2GrowingTextView> create(const platform::ui::Rect& frame, const platform::ui::Rect& textInputFrame);
    explicit F2GrowingTextView(const platform::ui::Rect& frame);

    // The one-time set-up; the minimum is always one line (`minLines` is accepted, not used).
    void initializeWithDelegate(const std::shared_ptr<F2GrowingTextViewDelegate>& delegate, int minLines, int maxLines);

    const std::shared_ptr<F2CustomTextView>& textInput() const { return textInput_; }
    const std::string& text() const;
    void setText(const std::string& text);
    void setFont(const platform::ui::Font& font);
    const platform::ui::Font& font() const;
    void setTextColor(platform::ui::Color color);
    platform::ui::Color textColor() const { return textColor_; }
    void setEditable(bool editable);
    bool isEditable() const;
    bool hasText() const;
    platform::ui::TextAlignment textAlignment() const;
    void setTextAlignment(platform::ui::TextAlignment alignment);
    platform::text::Range selectedRange() const;
    void setSelectedRange(platform::text::Range range);
    platform::ui::ReturnKeyType returnKeyType() const;
    void setReturnKeyType(platform::ui::ReturnKeyType type);
    platform::ui::DataDetectorTypes dataDetectorTypes() const;
    void setDataDetectorTypes(platform::ui::DataDetectorTypes types);
    void scrollRangeToVisible(platform::text::Range range);
    void setPlaceholderText(const std::string& text);
    const std::string& placeholderText() const { return placeholderText_; }
    void setPlaceholderTextColor(platform::ui::Color color) { placeholderTextColor_ = color; }
    void showPlaceHolder();
    void hidePlaceholder();
    const std::shared_ptr<platform::ui::Label>& placeholder() const { return placeholder_; }

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool inputIsFirstResponder() const;

    int minHeight() const { return minHeight_; }
    int maxHeight() const { return maxHeight_; }
    double desiredHeight() const { return desiredHeight_; }
    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
    int heightForContent(const std::string* text);
    bool changeHeight(double height);
    void growDidStop();
    void scrollToBottomDefered();

    // --- The inner text view's delegate.
    bool shouldBeginEditing(platform::ui::TextView& textView) override;
    void didBeginEditing(platform::ui::TextView& textView) override;
    bool shouldEndEditing(platform::ui::TextView& textView) override;
    void didEndEditing(platform::ui::TextView& textView) override;
    bool shouldChangeText(platform::ui::TextView& textView, platform::text::Range range, const std::string& replacement) override;
    void didChange(platform::ui::TextView& textView) override;
    void didChangeSelection(platform::ui::TextView& textView) override;

private:
    std::shared_ptr<F2GrowingTextViewDelegate> delegate() const { return delegate_.lock(); }

    std::shared_ptr<F2CustomTextView> textInput_;
    std::shared_ptr<F2ThemeTextView> sizeDummy_;
    std::shared_ptr<platform::ui::Label> placeholder_;
    std::weak_ptr<F2GrowingTextViewDelegate> delegate_;
    std::string placeholderText_;
    platform::ui::Color placeholderTextColor_;
    platform::ui::Color textColor_;
    double topOffset_ = 0, bottomOffset_ = 0, leftOffset_ = 0, rightOffset_ = 0;
    double desiredHeight_ = 0;
    int margin_ = 0;
    int minHeight_ = 0;
    int maxHeight_ = 0;
    bool initialized_ = false;
    unsigned long scrollGeneration_ = 0;
};

// The entry bar: the growing text view and the send button, the button bottom-aligned as the
// text grows; never lower than the button.
class F2ChatEntryAreaView : public platform::ui::View {
public:
    static constexpr const char* kActiveOverlayImage = "zq_input_field_10_1_10_13_1_13.png";
    static constexpr double kLayoutAnimation = 0.2;

    static std::shared_ptr<F2ChatEntryAreaView> create(const platform::ui::Rect& frame, std::shared_ptr<F2GrowingTextView> growingTextView,
                                                       std::shared_ptr<platform::ui::Button> sendButton);
    using platform::ui::View::View;

    // The styling done once the parts are in place.
    void awakeFromNib();

    const std::shared_ptr<F2GrowingTextView>& growingTextView() const { return growingTextView_; }
    const std::shared_ptr<platform::ui::View>& sendButtonView() const { return sendButtonView_; }
    const std::shared_ptr<platform::ui::Button>& sendButton() const { return sendButton_; }
    const std::shared_ptr<platform::ui::ImageView>& activeOverlayView() const { return activeOverlayView_; }
    const std::shared_ptr<platform::ui::ImageView>& inactiveOverlayView() const { return inactiveOverlayView_; }

    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
    void layoutSubviews() override;

private:
    std::shared_ptr<F2GrowingTextView> growingTextView_;
    std::shared_ptr<platform::ui::View> sendButtonView_;
    std::shared_ptr<platform::ui::Button> sendButton_;
    std::shared_ptr<platform::ui::ImageView> activeOverlayView_;
    std::shared_ptr<platform::ui::ImageView> inactiveOverlayView_;
    std::shared_ptr<platform::ui::View> activeBackgroundView_;
    std::shared_ptr<platform::ui::View> inactiveBackgroundView_;
    double minButtonHeight_ = 0;
};
