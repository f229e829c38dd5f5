/*
 * Builds a dark bar with two labels side by side, a title and a dimmer subtitle that follows it.
 * The setters change the text and ask for layout, and layoutSubviews then measures both labels and
 * places the subtitle. For accessibility the bar is a single header element that is read out by
 * its title.
 */
#include "src/markets/ui/Widgets/F2MarketDataWidgetGridHeader.h"

#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Rect;

std::shared_ptr<F2MarketDataWidgetGridHeader> F2MarketDataWidgetGridHeader::create(const Rect& frame) {
    auto header = std::make_shared<F2MarketDataWidgetGridHeader>(frame);
    // The labels are made here and not in the constructor; the accessors and layout dereference
    // them unchecked, so build must come first.
    header->build();
    return header;
}

F2MarketDataWidgetGridHeader::F2MarketDataWidgetGridHeader(const Rect& frame) : platform::ui::View(frame) {}

void F2MarketDataWidgetGridHeader::build() {
    const double height = frame().size.height;
    // Falls back to the bold system font of the same size when the theme has none.
    const auto font = UIFontF2Theme::F2avenirBlack(12).value_or(platform::ui::Font::boldSystemFont(12));
    m_titleLabel = platform::ui::Label::create(Rect{9, 2, 100, height - 2});
    // The x of 100 is provisional, since layoutSubviews moves this label.
    m_subtitleLabel = platform::ui::Label::create(Rect{100, 2, 100, height - 2});
    for (const auto& label : {m_titleLabel, m_subtitleLabel}) {
        label->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleHeight);
        label->setBackgroundColor(platform::ui::Color::clear());
        label->setFont(font);
        addSubview(label);
    }
    m_titleLabel->setTextColor(platform::ui::Color{216 / 255.0, 216 / 255.0, 216 / 255.0, 1});
    m_subtitleLabel->setTextColor(platform::ui::Color::white(0.4));
    setBackgroundColor(platform::ui::Color::hex(0x222222));
    setIsAccessibilityElement(true);
    setAccessibilityTraits(platform::ui::accessibility_trait::kHeader);
}

std::string F2MarketDataWidgetGridHeader::title() const { return m_titleLabel->text(); }
std::string F2MarketDataWidgetGridHeader::subtitle() const { return m_subtitleLabel->text(); }

void F2MarketDataWidgetGridHeader::setTitle(std::optional<std::string> title) {
    m_titleLabel->setText(title.value_or(std::string()));
    setAccessibilityIdentifier(m_titleLabel->text());
    setNeedsLayout();
}

void F2MarketDataWidgetGridHeader::setSubtitle(std::optional<std::string> subtitle) {
    m_subtitleLabel->setText(subtitle.value_or(std::string()));
    setNeedsLayout();
}

void F2MarketDataWidgetGridHeader::setTitle(std::optional<std::string> title, std::optional<std::string> subtitle) {
    setTitle(std::move(title));
    setSubtitle(std::move(subtitle));
}

void F2MarketDataWidgetGridHeader::layoutSubviews() {
    platform::ui::View::layoutSubviews();
    m_titleLabel->sizeToFit();
    m_subtitleLabel->sizeToFit();
    auto frame = m_subtitleLabel->frame();
    // Needs the title's fitted width, so sizeToFit comes first: a title at x 9 and 60 wide puts
    // the subtitle at 79.
    frame.origin.x = m_titleLabel->frame().origin.x + m_titleLabel->frame().size.width + 10;
    m_subtitleLabel->setFrame(frame);
}

std::string F2MarketDataWidgetGridHeader::accessibilityLabel() const { return m_titleLabel->text(); }
