#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/text/Range.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/EditActionResponder.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/TextInputSettings.h"
#include "platform/ui/TextLayout.h"

namespace platform::ui {

class Image;
class TextFieldDelegate;

enum class TextBorderStyle { None = 0, Line = 1, Bezel = 2, RoundedRect = 3 };
enum class TextFieldViewMode { Never = 0, WhileEditing = 1, UnlessEditing = 2, Always = 3 };

// One line of editable text. A tap makes it first responder (after the delegate's
// shouldBeginEditing), which shows the keyboard and sends EditingDidBegin; resigning (after
// shouldEndEditing) hides it and sends EditingDidEnd.
//
// Typing goes through `insertText`, `deleteBackward` and `pressReturn`, the entry points of the
// keyboard (the harness calls them): each change replaces the selected range (the caret, an
// empty range, after editing began), asks the delegate's shouldChangeCharacters with the range
// in UTF-16 units, and when allowed changes the text and sends EditingChanged. Return asks
// shouldReturn, then sends EditingDidEndOnExit and PrimaryActionTriggered and, when an action
// listens for EditingDidEndOnExit, resigns. Setting `text` in code tells nobody.
//
// With secure text entry the field shows bullets and its `debugText`, description and
// accessibility value never contain the text. The text and the placeholder are drawn by the
// field itself (no label subview holds them). Notifications (object: the field) on the default
// centre: kTextDidBeginEditingNotification, kTextDidChangeNotification,
// kTextDidEndEditingNotification.
class TextField : public Control, public KeyInput, public EditActionResponder, public TextInputSettings {
public:
    static constexpr const char* kTextDidBeginEditingNotification = "TextFieldTextDidBeginEditingNotification";
    static constexpr const char* kTextDidChangeNotification = "TextFieldTextDidChangeNotification";
    static constexpr const char* kTextDidEndEditingNotification = "TextFieldTextDidEndEditingNotification";

    static std::shared_ptr<TextField> create(const Rect& frame = {});
    explicit TextField(const Rect& frame = {});
    ~TextField() override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder);
    Color placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(Color color);
    const Font& font() const { return font_; }
    void setFont(Font font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style);
    const std::shared_ptr<Image>& background() const { return background_; }
    void setBackground(std::shared_ptr<Image> image);
    const std::shared_ptr<Image>& disabledBackground() const { return disabledBackground_; }
    void setDisabledBackground(std::shared_ptr<Image> image);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool a) { adjustsFontSize_ = a; }
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double size) { minimumFontSize_ = size; }
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool c) { clearsOnBeginEditing_ = c; }
    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode mode);

    // Views at the ends of the field, shown by their modes.
    const std::shared_ptr<View>& leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> view);
    TextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(TextFieldViewMode mode);
    const std::shared_ptr<View>& rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<View> view);
    TextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(TextFieldViewMode mode);
    // Keyboard settings (recorded): see TextInputSettings; secure entry shows bullets.
    void setSecureTextEntry(bool secure);

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    bool isEditing() const { return editing_; }
    // The selection in UTF-16 units (an empty range is the caret).
    text::Range selectedRange() const { return selectedRange_; }
    void setSelectedRange(text::Range range);

    // Keyboard entry points (only while editing; false when nothing changed).
    bool insertText(const std::string& text) override;
    bool deleteBackward() override;
    // Whether the delegate let the return through.
    bool pressReturn() override;
    bool hasText() const override { return !text().empty(); }
    // What a tap on the clear button does (whether it is shown or not).
    bool clearButtonTapped();
    // Edit menu: copy and cut do nothing for secure text; paste inserts the general
    // pasteboard's string.
    void selectAll();
    // The edit menu: copy and cut need a selection (and text that is not secure), paste a
    // string on the general pasteboard, and all but copy an input being edited. Select selects
    // the word before the caret.
    bool canPerformEditAction(EditAction action) const override;
    void performEditAction(EditAction action) override;
    void copy();
    void cut();
    bool paste();

    // The rectangles of the field, for subclasses to change.
    virtual Rect borderRect(const Rect& bounds) const;
    virtual Rect textRect(const Rect& bounds) const;
    virtual Rect placeholderRect(const Rect& bounds) const;
    virtual Rect editingRect(const Rect& bounds) const;
    virtual Rect clearButtonRect(const Rect& bounds) const;
    virtual Rect leftViewRect(const Rect& bounds) const;
    virtual Rect rightViewRect(const Rect& bounds) const;
    virtual void drawText(GraphicsContext& context, const Rect& rect);
    virtual void drawPlaceholder(GraphicsContext& context, const Rect& rect);
    // Whether the clear button shows now.
    bool isClearButtonShown() const;

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void setEnabled(bool enabled) override;

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    bool drawsContent() const override { return true; }

    // The text, or bullets for secure text.
    std::string debugText() const override;
    std::string accessibilityValue() const override;
    AccessibilityTraits accessibilityTraits() const override;
    void describeProperties(std::vector<std::string>& items) const override;

private:
    bool replace(text::Range range, const std::string& replacement);
    std::string shownText() const;
    bool viewModeShows(TextFieldViewMode mode) const;
    void updateSideViews();

    std::string text_;
    std::string placeholder_;
    Color placeholderColor_ = Color::white(0.7);
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    std::shared_ptr<Image> background_;
    std::shared_ptr<Image> disabledBackground_;
    bool adjustsFontSize_ = false;
    double minimumFontSize_ = 0;
    bool clearsOnBeginEditing_ = false;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    std::shared_ptr<View> leftView_;
    TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
    std::shared_ptr<View> rightView_;
    TextFieldViewMode rightViewMode_ = TextFieldViewMode::Never;
    std::weak_ptr<TextFieldDelegate> delegate_;
    bool editing_ = false;
    bool endingEditing_ = false;
    text::Range selectedRange_{0, 0};
};

}  // namespace platform::ui
