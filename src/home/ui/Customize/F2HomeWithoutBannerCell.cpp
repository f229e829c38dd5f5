/*
 * Builds the plain checkbox cell from its layout file and keeps the checkbox picture in step with
 * the checked flag.
 */
#include "src/home/ui/Customize/F2HomeWithoutBannerCell.h"

#include <stdexcept>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutFile.h"

using namespace platform::ui;

std::shared_ptr<F2HomeWithoutBannerCell> F2HomeWithoutBannerCell::loadFromLayout() {
    // Runs once per process, ahead of the first load, so that the layout's root can be created as
    // this class.
    static const bool registered = [] {
        LayoutFile::registerViewClass("F2HomeWithoutBannerCell", [](const Rect& frame) {
            auto cell = make<F2HomeWithoutBannerCell>(TableViewCellStyle::Default, kReuseIdentifier);
            cell->setFrame(frame);
            return cell;
        });
        return true;
    }();
    (void)registered;
    auto layout = LayoutFile::load("F2HomeWithoutBannerCell");
    auto cell = std::dynamic_pointer_cast<F2HomeWithoutBannerCell>(layout.rootView());
    if (!cell) throw std::logic_error("F2HomeWithoutBannerCell: the layout's root is not the cell");
    cell->setPreview(std::dynamic_pointer_cast<ImageView>(layout.outlet("preview")));
    // The flag is already false, but this call also puts the empty checkbox picture in place.
    cell->setChecked(false);
    return cell;
}

void F2HomeWithoutBannerCell::setChecked(bool checked) {
    // The flag changes even when there is no image view to show it.
    _checked = checked;
    if (auto view = imageView()) view->setImage(Image::named(checked ? "global_checkbox_filled.png" : "global_checkbox.png"));
}
