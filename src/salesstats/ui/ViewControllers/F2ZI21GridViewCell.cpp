/*
 * Makes text cells sized to their content, with one substitution for empty text shared by
 * measuring and drawing.
 */
#include "src/salesstats/ui/ViewControllers/F2ZI21GridViewCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "src/theme/F2Theme/KXTheme.h"

using namespace platform::ui;

namespace {

std::string shown(const std::string& text) { return text.empty() ? std::string(" ") : text; }

}  // namespace

// A text measuring 32 points gives a width of 42. Passing text that already went through shown()
// changes nothing, since " " stays " ".
double F2ZI21GridViewCell::widthForText(const std::string& text, const Font& font) {
    return measureText(shown(text), font).width + kTextPadding;
}

double F2ZI21GridViewCell::cellHeight() {
    const auto theme = KXTheme::theme();
    // Falls back to 44 when there is no theme.
    return theme ? theme->heightForDefaultViewLibCell() : 44;
}

std::shared_ptr<F2ZI21GridViewCell> F2ZI21GridViewCell::makeGridViewCell(const std::string& text, const Font& font,
                                                                          const Color& backgroundColor, const Color&) {
    const std::string value = shown(text);
    auto cell = std::make_shared<F2ZI21GridViewCell>(Rect{0, 0, widthForText(value, font), cellHeight()}, value);
    cell->setUp();
    cell->setText(value);
    cell->setBackgroundColor(backgroundColor);
    // The content view gets the same colour as the cell around it.
    cell->contentView()->setBackgroundColor(backgroundColor);
    cell->textLabel()->setFont(font);
    cell->textLabel()->setText(value);
    return cell;
}
