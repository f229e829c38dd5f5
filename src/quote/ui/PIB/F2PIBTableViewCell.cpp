/*
 * Adjusts the base class's layout, whose image size and label heights it reuses, so the two labels
 * sit beside the image as one vertically centred block.
 */
#include "src/quote/ui/PIB/F2PIBTableViewCell.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

void F2PIBTableViewCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const auto content = contentView()->bounds();
    auto image = imageView()->frame();
    image.origin.x = 15;
    imageView()->setFrame(image);
    const double left = image.origin.x + image.size.width + 15;
    const double width = std::max(0.0, content.size.width - 15 - left);
    auto text = textLabel()->frame();
    auto detail = detailTextLabel()->frame();
    const double scale = platform::ui::Screen::main().scale();
    // Rounded to a whole device pixel: with heights 60, 17 and 15 the offset is (60 - 17 - 7 - 15)
    // / 2 = 10.5, kept at scale 2 but 11 at scale 1.
    const double top = std::round((content.size.height - text.size.height - 7 - detail.size.height) / 2 * scale) / scale;
    textLabel()->setFrame({left, top, width, text.size.height});
    detailTextLabel()->setFrame({left, top + text.size.height + 7, width, detail.size.height});
}
