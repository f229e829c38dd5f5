/*
 * Draws a person as a pill-shaped button whose title is shortened to a maximum text width.
 * setTitle escapes the name, shortens it by measured width, hands it to the base button and then
 * resizes the frame from the title now set. Measuring and drawing use the same titleFont, which
 * the fitting relies on. setNonTruncatedTitle skips the shortening, while presence and room state
 * change only the image and the title colour.
 */
#include "src/mail/ui/reader/F2MessagePresenceButton.h"

#include <algorithm>

#include "platform/text/Regex.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/mail/ui/reader/F2MessageReaderHooks.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

double widthOf(const std::string& text, const Font& font) { return measureText(text, font).width; }

// Drops the last UTF-8 character (never half of one).
void popLastCharacter(std::string& text) {
    if (text.empty()) return;
    // Bytes of the form 10xxxxxx continue a character, so the index walks back over them to its
    // lead byte; a two-byte "é" goes as a whole.
    std::size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.erase(i);
}

std::string firstCharacter(const std::string& text) {
    if (text.empty()) return {};
    std::size_t n = 1;
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
    return text.substr(0, n);
}

// The name splits at its first run of white space; an address is "x@y.z".
struct NameParts {
    bool isEmail = false;
    bool hasName = false;
    std::string first, rest;
};

NameParts partsOf(const std::string& title) {
    using platform::text::Regex;
    // Compiled once and kept for later calls.
    static const auto email = Regex::create("^(.+)@(.+\\..*)$");
    // The first group is lazy, so "Anna Maria Lee" splits into "Anna" and "Maria Lee". Leading
    // white space gives an empty first part, which truncateName handles.
    static const auto name = Regex::create("^(.*?)\\s+(.+)$");
    NameParts parts;
    parts.isEmail = email->firstMatch(title).has_value();
    if (const auto m = name->firstMatch(title)) {
        parts.hasName = true;
        parts.first = m->group(1);
        parts.rest = m->group(2);
    }
    return parts;
}

// Only the one column after the left cap and the one row after the top cap stretch; the rest of
// the artwork (both rounded ends) is drawn as it is.
std::shared_ptr<Image> pillBackground(const Image& image) {
    constexpr double leftCap = 11, topCap = 10;
    const auto size = image.size();
    // The insets are top, left, bottom and right. An image 24 wide and 21 high gets 12 on the
    // right and 10 at the bottom, leaving one column and one row to stretch; the lower bound of 0
    // covers artwork smaller than the caps.
    return image.stretchable({topCap, leftCap, std::max(0.0, size.height - topCap - 1), std::max(0.0, size.width - leftCap - 1)});
}

}  // namespace

std::shared_ptr<F2MessagePresenceButton> F2MessagePresenceButton::presenceButtonWithTitle(const std::string& title) {
    auto button = std::make_shared<F2MessagePresenceButton>();
    button->updateContent();
    button->setTitle(title);
    auto frame = button->frame();
    frame.size = button->suggestedSizeConstrainedToSize(frame.size);
    button->setFrame(frame);
    return button;
}

F2MessagePresenceButton::F2MessagePresenceButton() : Button(ButtonType::Custom) {
    titleLabel()->setFont(titleFont());
    titleLabel()->setLineBreakMode(LineBreakMode::TruncateTail);
    if (auto normal = Image::named("global_pillbox_presence_12_1_12.png")) setBackgroundImage(pillBackground(*normal));
    if (auto pressed = Image::named("global_pillbox_presence_pressed_12_1_12.png"))
        setBackgroundImage(pillBackground(*pressed), ControlState::Selected);
    setTitleEdgeInsets({5, 10, 5, 10});
    setImageEdgeInsets({5, 5, 5, 10});
}

Font F2MessagePresenceButton::titleFont() const {
    return UIFontF2Theme::F2avenirBlack(12).value_or(platform::ui::Font::boldSystemFont(12));
}

std::string F2MessagePresenceButton::truncateName(const std::string& first, const std::string& rest, const Font& font) {
    // A name that starts with white space has no first part to take an initial from.
    if (first.empty()) return rest;
    // "Christopher Montgomery" becomes "C. Montgomery", or "Montgomery" if that is still too wide.
    // The result can exceed the limit even so; decorateTitleForButton then cuts it.
    const std::string abbreviated = firstCharacter(first) + ". " + rest;
    return widthOf(abbreviated, font) > kMaxTitleWidth ? rest : abbreviated;
}

std::string F2MessagePresenceButton::decorateTitleForButton(const std::string& title, const Font& font, bool forceNameTruncation) {
    const auto parts = partsOf(title);
    if (widthOf(title, font) > kMaxTitleWidth) {
        std::string c = title;
        // An address is not abbreviated, since its parts are no first and last name; it goes
        // straight to the cut below.
        if (!parts.isEmail && parts.hasName) c = truncateName(parts.first, parts.rest, font);
        if (widthOf(c, font) > kMaxTitleWidth) {
            // Room for the dots is set aside first. Once the text fits, one more character goes:
            // if "Montgom" is the longest that fits, the title reads "Montgo...". Should nothing
            // fit, only the dots remain.
            const double limit = kMaxTitleWidth - widthOf("...", font);
            while (!c.empty() && widthOf(c, font) > limit) popLastCharacter(c);
            popLastCharacter(c);
            c += "...";
        }
        return c;
    }
    // Reached only by titles that already fit: with the flag, "Ann Lee" still becomes "A. Lee".
    if (forceNameTruncation && parts.hasName) return truncateName(parts.first, parts.rest, font);
    return title;
}

void F2MessagePresenceButton::setTitle(const std::string& title, ControlState state) {
    // Names come from outside: what reorders text is shown escaped, before it is measured.
    const auto shown = decorateTitleForButton(SafeDisplayText::sanitize(title), titleFont());
    Button::setTitle(shown, state);
    auto frame = this->frame();
    // The size is taken from the current title, so this has to follow Button::setTitle.
    frame.size = suggestedSizeConstrainedToSize(frame.size);
    if (frame.size.width > maxWidth_) frame.size.width = maxWidth_;
    setFrame(frame);
}

void F2MessagePresenceButton::setNonTruncatedTitle(const std::string& title) {
    const auto shown = SafeDisplayText::sanitize(title);
    // Calls the base class directly, as this class's own setTitle would shorten the text;
    // maxWidth_ is not applied here either.
    Button::setTitle(shown);
    auto frame = this->frame();
    frame.size = suggestedSizeWithTitle(shown);
    setFrame(frame);
}

Size F2MessagePresenceButton::suggestedSizeWithTitle(const std::string& title) const {
    // The 30 covers the title's side insets of 10 each and 10 more; a title 50 wide gives 80 by
    // 21.
    return {widthOf(title, titleFont()) + 30, 21};
}

// The offered size is ignored: the button asks for its natural size, and limiting the width is
// left to setTitle.
Size F2MessagePresenceButton::suggestedSizeConstrainedToSize(Size) const { return suggestedSizeWithTitle(currentTitle()); }

Size F2MessagePresenceButton::sizeThatFits(Size size) const { return suggestedSizeConstrainedToSize(size); }

void F2MessagePresenceButton::setPresence(int presence) {
    presence_ = presence;
    const auto& image = F2MessageReaderHooks::shared().presenceImage;
    // State 0 clears the image, as does a missing hook; the hook is not called in either case.
    setImage(presence == 0 || !image ? nullptr : image(presence));
}

void F2MessagePresenceButton::setInRoom(bool inRoom) { setTitleColor(inRoom ? UIColorF2Theme::F2white() : UIColorF2Theme::F2gray3()); }

bool F2MessagePresenceButton::deleteBackward() {
    // The key press is passed on as a control event for the targets to act on; the button itself
    // deletes nothing.
    sendActionsForControlEvents(UIControlEventBackspaceTapped);
    return false;
}
