/*
 * Shows a name and a phone number in two labels that share one frame, below a thin line. setUp()
 * builds the views once and finishes with prepareForReuse(), so a new cell and a recycled one
 * start with the same look. After that setContact() supplies the texts, layoutSubviews() places
 * the views and setHighlighted() passes the state on to both labels. Methods the base may call
 * early check that the views exist.
 */
#include "src/info/ui/F2CustomerSupportGridCell.h"

#include <cmath>

#include "platform/app/Device.h"
#include "src/info/ui/F2InfoIdiom.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "src/foundation/kxlib/DadizedIvuZodaDIVirezo.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

void F2CustomerSupportGridCell::setUp() {
    F2GridViewCell::setUp();
    setClipsToBounds(true);
    setExclusiveTouch(true);
    if (F2DeviceSystemMajorVersion() >= 7) {
        // Half a point, rounded to whole pixels: scale 2 gives 1/2 = 0.5 points, scale 3 gives
        // 2/3, and scale 1 gives a full point.
        const double scale = Screen::main().scale();
        setCellBorderWidth(std::round(scale * 0.5) / scale);
    }
    // The line's height is the border width, so that has to be set first.
    etchedLine_ = View::create({0, 0, frame().width(), cellBorderWidth()});
    etchedLine_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    etchedLine_->setBackgroundColor(F2InfoIsPad() ? UIColorF2Theme::F2tableViewCellSelectedBackgroundColorPad() : UIColorF2Theme::F2tableViewHeaderColor());
    addSubview(etchedLine_);

    // The theme font is optional; the bold system font of the same size stands in when there is
    // none.
    textLabel()->setFont(UIFontF2Theme::F2avenirBlack(16).value_or(Font::boldSystemFont(16)));
    textLabel()->setTextColor(UIColorF2Theme::F2white());
    textLabel()->setHighlightedTextColor(Color::black());

    Rect bounds = contentView()->bounds();
    // This is only a starting frame, kept from going negative; layoutSubviews() replaces it.
    bounds.size.width = std::max(0.0, bounds.width() - 10);
    numberLabel_ = Label::create(bounds);
    numberLabel_->setBackgroundColor(Color::clear());
    numberLabel_->setFont(UIFontF2Theme::F2kestrolanUnicodeI(15).value_or(Font::systemFont(15)));
    numberLabel_->setTextAlignment(TextAlignment::Right);
    numberLabel_->setHighlightedTextColor(Color::black());
    if (DadizedIvuZodaDIVirezo::isPhone()) {
        numberLabel_->setTextColor(UIColorF2Theme::F2blue());
    } else {
        // Only a phone can call: elsewhere the number is for reading.
        numberLabel_->setTextColor(UIColorF2Theme::F2amber());
        // This turns off touches for the whole cell, not just for the number.
        setUserInteractionEnabled(false);
    }
    contentView()->addSubview(numberLabel_);

    textLabel()->setAccessibilityIdentifier("Country");
    numberLabel_->setAccessibilityIdentifier("Phone");
    prepareForReuse();
}

void F2CustomerSupportGridCell::setContact(const std::string& name, const std::string& number) {
    if (!numberLabel_) return;
    setText(name);
    textLabel()->setText(name);
    numberLabel_->setText(number);
    // "France" is announced as "France phone number"; a blank cell gets an empty label instead of
    // a bare suffix.
    setAccessibilityLabel(name.empty() ? std::string() : name + " phone number");
    setAccessibilityValue(number);
    setNeedsLayout();
}

void F2CustomerSupportGridCell::prepareForReuse() {
    F2GridViewCell::prepareForReuse();
    // The base clears the accessibility settings of a reused cell.
    setAccessibilityIdentifier("Contact");
    setCellBorderColor(Color::white(0.1, 1.0));
    setCellBorder(F2GridCellBorderNone);
    setBackgroundColor(F2InfoIsPad() ? UIColorF2Theme::F2tableViewCellBackgroundColorPad() : UIColorF2Theme::F2tableViewCellBackgroundColor());
}

void F2CustomerSupportGridCell::layoutSubviews() {
    F2GridViewCell::layoutSubviews();
    if (!numberLabel_ || !etchedLine_) return;  // the base lays out before this cell's views exist
    const Rect content = contentView()->bounds();
    const double left = F2InfoIsPad() ? 15 : 10;
    // With a content width of 320, the labels span 15 to 300 on the pad and 10 to 310 on the
    // phone. The clamp below keeps a very narrow cell from getting a negative width.
    const double right = content.width() - (F2InfoIsPad() ? 20 : 10);
    textLabel()->setFrame({left, 0, std::max(0.0, right - left), content.height()});
    numberLabel_->setFrame({left, 0, std::max(0.0, right - left), content.height()});
    // Uses the cell's own bounds, not the content view's, so the line runs from edge to edge.
    etchedLine_->setFrame({0, 0, bounds().width(), cellBorderWidth()});
}

void F2CustomerSupportGridCell::setHighlighted(bool highlighted, bool animated) {
    F2GridViewCell::setHighlighted(highlighted, animated);
    textLabel()->setHighlighted(highlighted);
    if (numberLabel_) numberLabel_->setHighlighted(highlighted);
}
