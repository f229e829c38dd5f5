#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/text/Range.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/DataDetector.h"
#include "platform/ui/Font.h"
#include "platform/ui/EditActionResponder.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInputSettings.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {

class TextViewDelegate;

// Scrolling multi-line text, editable unless told otherwise. The text is wrapped at the
// bounds' width less the text container inset and line padding; the content size follows its
// height at every layout pass. A tap begins editing (an editable view) or, on a detected link,
// asks the delegate's shouldInteractWithUrl and opens the link through the application.
//
// Typing goes through `insertText`, `deleteBackward` and `pressReturn` (which inserts "\n"):
// each asks shouldChangeText with the selected range in UTF-16 units, then changes the text and
// tells didChange. Setting `text` in code tells nobody. Notifications (object: the view):
// kTextDidBeginEditingNotification, kTextDidChangeNotification, kTextDidEndEditingNotification.
class TextView : public ScrollView, public KeyInput, public EditActionResponder, public TextInputSettings {
public:
    static constexpr const char* kTextDidBeginEditingNotification = "TextViewTextDidBeginEditingNotification";
    static constexpr const char* kTextDidChangeNotification = "TextViewTextDidChangeNotification";
    static constexpr const char* kTextDidEndEditingNotification = "TextViewTextDidEndEditingNotification";

    static std::shared_ptr<TextView> create(const Rect& frame = {});
    explicit TextView(const Rect& frame = {});
    ~TextView() override;

    const std::string& text() const;
    void setText(std::string text);
    const std::optional<AttributedString>& attributedText() const { return attributedText_; }
    void setAttributedText(std::optional<AttributedString> text);
    const Font& font() const { return font_; }
    void setFont(Font font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    EdgeInsets textContainerInset() const { return textContainerInset_; }
    void setTextContainerInset(EdgeInsets insets);
    static constexpr double kLineFragmentPadding = 5;

    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    DataDetectorTypes dataDetectorTypes() const { return dataDetectorTypes_; }
    void setDataDetectorTypes(DataDetectorTypes types);
    text::Range selectedRange() const { return selectedRange_; }
    void setSelectedRange(text::Range range);
    void scrollRangeToVisible(text::Range range);

    std::shared_ptr<TextViewDelegate> delegate() const { return textDelegate_.lock(); }
    // Also the scroll view's delegate.
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate);

    bool isEditing() const { return editing_; }
    // Keyboard entry points (only while editing).
    bool insertText(const std::string& text) override;
    bool deleteBackward() override;
    bool pressReturn() override;
    bool hasText() const override { return !text().empty(); }
    void selectAll();
    // The edit menu: copy and cut need a selection (and text that is not secure), paste a
    // string on the general pasteboard, and all but copy an input being edited. Select selects
    // the word before the caret.
    bool canPerformEditAction(EditAction action) const override;
    void performEditAction(EditAction action) override;
    void copy();
    void cut();
    bool paste();

    // What a tap at a point of the content does on a detected link: asks the delegate and, when
    // it agrees, opens the link through the application (which records it). False when there is
    // no link there.
    bool tapLinkAt(Point contentPoint);
    // The links the data detectors find in the text now.
    std::vector<DataDetectorMatch> detectedLinks() const;

    // The layout of the text at the present width, in content coordinates from the text origin.
    TextLayout makeTextLayout() const;
    Point textOrigin() const;

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // A touch on a text view taller than this turns its scrolling on.
    static constexpr double kScrollsWhenTouchedAboveHeight = 23;
    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    bool drawsContent() const override { return true; }
    std::string debugText() const override { return text(); }
    std::string accessibilityValue() const override { return text(); }
    bool isAccessibilityElementByDefault() const override { return true; }

    // A replacement the system keyboard makes of its own (a suggestion taken, an input method's
    // conversion): asked and told like typing, while editing or not.
    bool replace(text::Range range, const std::string& replacement);

private:
    double textWidth(double boundsWidth) const;
    void textChanged();

    std::string text_;
    std::optional<AttributedString> attributedText_;
    Font font_ = Font::systemFont(12);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    EdgeInsets textContainerInset_{8, 0, 8, 0};
    bool editable_ = true;
    bool selectable_ = true;
    DataDetectorTypes dataDetectorTypes_ = DataDetectorTypes::None;
    text::Range selectedRange_{0, 0};
    std::weak_ptr<TextViewDelegate> textDelegate_;
    bool editing_ = false;
    bool endingEditing_ = false;
    std::shared_ptr<Touch> tapTouch_;
};

}  // namespace platform::ui
