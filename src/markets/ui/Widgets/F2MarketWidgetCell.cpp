/*
 * Draws one market row as a coloured tile. showRow takes four texts from the row by position,
 * hands them to the content layer and parses the change text into a number, which picks one of six
 * background and text colour pairs. The background colour is remembered, so selection and
 * highlight can cover it and later restore it. create must be used to make a cell, because the
 * layers come from build and not from the constructor.
 */
#include "src/markets/ui/Widgets/F2MarketWidgetCell.h"

#include <charconv>
#include <string_view>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Color;
using platform::ui::Font;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;

float F2MarketWidgetCell::changeValueOfText(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are removed first.
    // It stops at the first character that does not fit: " +1.25%" gives 1.25 and "-0.3%" gives
    // -0.3. Empty or non-numeric text gives 0.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? static_cast<float>(value) : 0.0f;
}

namespace {

std::optional<std::string> cellText(const Row& row, std::size_t index) {
    const auto& cells = row.dataCells();
    // Rows can have fewer cells than the tile shows, or null ones; both yield no text rather than
    // an error.
    if (index >= cells.size() || !cells[index]) return std::nullopt;
    return cells[index]->displayString();
}

}  // namespace

// --- The tile.

std::shared_ptr<F2MarketWidgetCell> F2MarketWidgetCell::create(const Rect& frame, const std::string& identifier) {
    auto cell = std::make_shared<F2MarketWidgetCell>(frame, identifier);
    cell->setUp();
    cell->build();
    return cell;
}

F2MarketWidgetCell::F2MarketWidgetCell(const Rect& frame, std::string identifier) : F2GridViewCell(frame, std::move(identifier)) {}

void F2MarketWidgetCell::build() {
    setBackgroundColor(UIColorF2Theme::F2gray4());
    const auto size = frame().size;
    // Kept 2 narrower and 6 shorter than the cell, so the darker or lighter cell colour shows as a
    // gap between tiles: a 200 by 60 cell gets 198 by 54. setFrame repeats these numbers and must
    // change with them.
    m_backgroundLayer = platform::ui::View::create(Rect{0, 0, size.width - 2, size.height - 6});
    m_backgroundLayer->setBackgroundColor(UIColorF2Theme::F2gray2());
    // Touches have to reach the cell itself for selection to work.
    m_backgroundLayer->setUserInteractionEnabled(false);
    addSubview(m_backgroundLayer);
    m_contentLayer = std::make_shared<F2MarketWidgetCellContentLayer>(Rect{0, 0, size.width, size.height});
    addSubview(m_contentLayer);
    setAccessibilityTraits(platform::ui::accessibility_trait::kLink | platform::ui::accessibility_trait::kUpdatesFrequently);
}

void F2MarketWidgetCell::setFrame(const Rect& frame) {
    F2GridViewCell::setFrame(frame);
    if (m_contentLayer) m_contentLayer->setFrame(Rect{m_contentLayer->frame().origin, frame.size});
    if (m_backgroundLayer) m_backgroundLayer->setFrame(Rect{0, 0, frame.size.width - 2, frame.size.height - 6});
}

F2MarketWidgetCell& F2MarketWidgetCell::showRow(const std::shared_ptr<Row>& row) {
    if (!m_contentLayer || !m_backgroundLayer) return *this;
    // A null row gives no text for each column, which clears a reused tile instead of leaving the
    // previous row's values.
    const auto text = [&](std::size_t index) { return row ? cellText(*row, index) : std::nullopt; };
    m_contentLayer->setSecurity(text(0));
    m_contentLayer->setPrice(text(1));
    // The order is not that of the columns: column 3 is the change that also decides the colour,
    // column 2 the absolute change.
    m_contentLayer->setChange(text(3));
    m_contentLayer->setAbsChange(text(2));
    setBackgroundColorForChange(changeValueOfText(text(3).value_or(std::string())));
    m_contentLayer->setNeedsDisplay();
    m_backgroundLayer->setNeedsDisplay();
    return *this;
}

void F2MarketWidgetCell::setBackgroundColorForChange(float x) {
    Color background, text;
    // The comparisons are strict, so a boundary falls to the lower band: 0.25 is mid up, 0.05 low
    // up, -0.05 mid down and -0.25 high down. Zero, and so a missing change, takes the low down
    // colours.
    if (x > 0.25f) {
        background = UIColorF2Theme::F2HighUpChangeBackground(), text = UIColorF2Theme::F2HighUpChangeText();
    } else if (x > 0.05f) {
        background = UIColorF2Theme::F2MidUpChangeBackground(), text = UIColorF2Theme::F2MidUpChangeText();
    } else if (x > 0) {
        background = UIColorF2Theme::F2LowUpChangeBackground(), text = UIColorF2Theme::F2LowUpChangeText();
    } else if (x > -0.05f) {
        background = UIColorF2Theme::F2LowDownChangeBackground(), text = UIColorF2Theme::F2LowDownChangeText();
    } else if (x > -0.25f) {
        background = UIColorF2Theme::F2MidDownChangeBackground(), text = UIColorF2Theme::F2MidDownChangeText();
    } else {
        background = UIColorF2Theme::F2HighDownChangeBackground(), text = UIColorF2Theme::F2HighDownChangeText();
    }
    // Stored even when it is not painted below, so a tile updated while selected returns to the
    // new colour and not the old one.
    m_backgroundColor = background;
    if (!m_backgroundLayer || !m_contentLayer) return;
    if (!isSelected() && !isHighlighted()) m_backgroundLayer->setBackgroundColor(background);
    m_contentLayer->setChangeColor(text);
    m_contentLayer->setAbsChangeColor(text);
    m_contentLayer->setNeedsDisplay();
}

void F2MarketWidgetCell::showSelection(bool selected, bool animated) {
    if (!m_backgroundLayer) return;  // the base cell's set-up runs before the tile's
    // Before the first row has set a colour, the neutral grey from build is used.
    const Color color = selected ? UIColorF2Theme::F2tableViewCellSelectedBackgroundColorPad()
                                 : m_backgroundColor.value_or(UIColorF2Theme::F2gray2());
    // The closure holds its own reference to the layer, so the animation does not depend on the
    // cell staying alive.
    auto layer = m_backgroundLayer;
    if (animated)
        platform::ui::View::animate(0.2, [layer, color] { layer->setBackgroundColor(color); });
    else
        layer->setBackgroundColor(color);
}

void F2MarketWidgetCell::setSelected(bool selected, bool animated) {
    F2GridViewCell::setSelected(selected, animated);
    showSelection(selected, animated);
}

void F2MarketWidgetCell::setHighlighted(bool highlighted, bool animated) {
    F2GridViewCell::setHighlighted(highlighted, animated);
    showSelection(highlighted, animated);
}

std::string F2MarketWidgetCell::accessibilityValue() const {
    const auto& layer = *m_contentLayer;
    // Missing texts become empty but the separators stay, as in "ABC, price 10.5, change , ".
    return layer.security().value_or("") + ", price " + layer.price().value_or("") + ", change " + layer.change().value_or("") + ", " +
           layer.absChange().value_or("");
}
