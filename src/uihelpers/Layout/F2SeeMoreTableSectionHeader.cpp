/*
 * Builds a section header from a layout file, styles it and passes taps on its button to a weakly
 * held delegate. `headerWithTitle` connects the title and button; a header made by the constructor
 * alone has neither, which is why the other methods check for null. Layout measures the button's
 * text and gives the title the width that is left, so margin changes only request a new layout
 * pass.
 */
#include "src/uihelpers/Layout/F2SeeMoreTableSectionHeader.h"

#include <algorithm>
#include <stdexcept>

#include "platform/app/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"
#include "platform/text/Strings.h"
#include "platform/ui/TextLayout.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

// The grid's section-header font and per-column spacing of the current grid mode (dense on the
// phone); the grid library sits above this one, so its values are repeated here.
constexpr double kGridColumnPadding = 8.0;

Font sectionHeaderFont() {
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    const double size = pad ? 11 : 10;
    // The theme may not supply the font; the bold system font of the same size then takes its
    // place.
    return UIFontF2Theme::F2avenirBlack(size).value_or(Font::boldSystemFont(size));
}

// Unicode case mapping: accented and non-Latin letters are upper-cased too.
std::string upperCased(const std::string& text) { return platform::text::toUpper(text); }

}  // namespace

F2SeeMoreTableSectionHeader::F2SeeMoreTableSectionHeader(const Rect& frame) : View(frame) {}

std::shared_ptr<F2SeeMoreTableSectionHeader> F2SeeMoreTableSectionHeader::headerWithTitle(
    const std::string& title, std::weak_ptr<F2SeeMoreTableSectionHeaderDelegate> delegate, std::int32_t sectionIndex) {
    // A static initialiser runs once, so the class is registered on the first call only. It comes
    // before the load so that the layout can create its root as this class, which the cast below
    // requires.
    static const bool registered = [] {
        LayoutFile::registerViewClass("F2SeeMoreTableSectionHeader",
                                      [](const Rect& frame) { return std::make_shared<F2SeeMoreTableSectionHeader>(frame); });
        return true;
    }();
    (void)registered;
    auto layout = LayoutFile::load("F2SeeMoreTableSectionHeader");
    auto first = layout.rootView();
    // A layout without a marked root falls back to its first top-level view.
    if (!first && !layout.topLevelViews().empty()) first = layout.topLevelViews().front();
    auto header = std::dynamic_pointer_cast<F2SeeMoreTableSectionHeader>(first);
    auto label = std::dynamic_pointer_cast<Label>(layout.outlet("title"));
    auto button = std::dynamic_pointer_cast<Button>(layout.outlet("seeMoreButton"));
    // A missing part throws here, at creation, rather than giving a header that silently shows no
    // title or ignores taps.
    if (!header || !label || !button) {
        throw std::logic_error("F2SeeMoreTableSectionHeader: the layout's root, title or seeMoreButton is missing");
    }
    // Both pointers have to be set before `updateStyling`, which skips a part that is null.
    header->m_title = label;
    header->m_seeMoreButton = button;
    header->updateStyling();
    header->m_delegate = std::move(delegate);
    label->setText(upperCased(title));
    header->m_sectionIndex = sectionIndex;
    // The header holds the button and the button holds this action, so a strong pointer here would
    // be a cycle that keeps the header alive.
    std::weak_ptr<F2SeeMoreTableSectionHeader> weakHeader = header;
    button->addAction(ControlEvents::TouchUpInside, [weakHeader](Control&, const Event*) {
        if (auto self = weakHeader.lock()) self->didTapSeeMore();
    });
    header->setAutoresizingMask(AutoresizingMask::None);
    button->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Right);
    button->setTitleColor(UIColorF2Theme::F2gray2(), ControlState::Normal);
    header->m_contentMargin = kGridColumnPadding;
    // An identifier that is already set is kept; otherwise the title serves, in upper case because
    // the label's text was set above.
    if (header->accessibilityIdentifier().empty()) header->setAccessibilityIdentifier(label->text());
    header->setNeedsLayout();
    return header;
}

void F2SeeMoreTableSectionHeader::updateStyling() {
    const Font font = sectionHeaderFont();
    if (m_title) {
        m_title->setFont(font);
        m_title->setTextColor(UIColorF2Theme::F2amber());
    }
    if (m_seeMoreButton) {
        m_seeMoreButton->titleLabel()->setFont(font);
        m_seeMoreButton->setTitleColor(UIColorF2Theme::F2gray2(), ControlState::Normal);
    }
}

void F2SeeMoreTableSectionHeader::setContentMargin(double margin) {
    m_contentMargin = margin;
    setNeedsLayout();
}

bool F2SeeMoreTableSectionHeader::showSeeMoreButton() const { return m_seeMoreButton && !m_seeMoreButton->isHidden(); }

// Hiding the button also removes the button trait, but `layoutSubviews` still reserves the width
// of its text.
void F2SeeMoreTableSectionHeader::setShowSeeMoreButton(bool show) {
    if (m_seeMoreButton) m_seeMoreButton->setHidden(!show);
}

// Does nothing once the delegate is gone.
void F2SeeMoreTableSectionHeader::didTapSeeMore() {
    if (auto delegate = m_delegate.lock()) delegate->didTapSeeMoreButtonInSectionHeaderView(*this);
}

void F2SeeMoreTableSectionHeader::layoutSubviews() {
    View::layoutSubviews();
    if (!m_title || !m_seeMoreButton) return;
    const double width = bounds().width(), margin = m_contentMargin;
    const auto& buttonLabel = m_seeMoreButton->titleLabel();
    const double buttonText = measureText(buttonLabel->text(), buttonLabel->font()).width;
    Rect title = m_title->frame();
    title.origin.x = margin;
    // With a width of 320, a margin of 8 and button text 50 wide, the title gets 320 - 55 - 16 - 5
    // = 244 and ends at 252. The left inset becomes 257 and the right one 8, which in a button as
    // wide as the header leaves 55 for the text, 5 more than it measures.
    title.size.width = width - (buttonText + 5) - 2 * margin - 5;
    m_title->setFrame(title);
    EdgeInsets insets = m_seeMoreButton->contentEdgeInsets();
    insets.left = title.maxX() + 5;
    insets.right = margin;
    m_seeMoreButton->setContentEdgeInsets(insets);
}

std::string F2SeeMoreTableSectionHeader::accessibilityLabel() const { return m_title ? m_title->text() : std::string(); }

// The header is announced as a button only while the button is visible, so the trait follows
// `setShowSeeMoreButton`.
AccessibilityTraits F2SeeMoreTableSectionHeader::accessibilityTraits() const {
    AccessibilityTraits traits = accessibility_trait::kHeader;
    if (showSeeMoreButton()) traits |= accessibility_trait::kButton;
    return traits;
}
