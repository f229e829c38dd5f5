/*
 * Makes the hint cell for an empty contact list, from a layout when one loads and by hand when it
 * does not. cellWithMessage registers the cell class, tries the layout, fills in whatever is still
 * absent, then applies one look and the text to the result, so both paths end in the same styling.
 * The registration has to come before the load, as it ties the layout's name to this class.
 */
#include "src/contacts/ui/F2EmptyContactsListCell.h"

#include <stdexcept>

#include "platform/ui/LayoutFile.h"
#include "src/theme/F2ThemeLayoutClasses.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"

using namespace platform::ui;

namespace {

void registerEmptyCellClasses() {
    // The initialiser of a function-local static runs on the first call alone, so later cells skip
    // the registration.
    static const bool registered = [] {
        F2ThemeLayoutClasses::registerAll();
        LayoutFile::registerViewClass(F2EmptyContactsListCell::kLayoutName, [](const Rect& frame) {
            auto cell = F2EmptyContactsListCell::create();
            cell->setFrame(frame);
            return std::static_pointer_cast<View>(cell);
        });
        return true;
    }();
    (void)registered;
}

}  // namespace

F2EmptyContactsListCell::F2EmptyContactsListCell(TableViewCellStyle style, std::string reuseIdentifier)
    : F2TableViewCell(style, std::move(reuseIdentifier)) {}

std::shared_ptr<F2EmptyContactsListCell> F2EmptyContactsListCell::create() {
    return make<F2EmptyContactsListCell>(TableViewCellStyle::Default, {});
}

std::shared_ptr<F2EmptyContactsListCell> F2EmptyContactsListCell::cellWithMessage(const std::string& text) {
    registerEmptyCellClasses();
    std::shared_ptr<F2EmptyContactsListCell> cell;
    try {
        const auto layout = LayoutFile::load(kLayoutName);
        cell = std::dynamic_pointer_cast<F2EmptyContactsListCell>(layout.rootView());
        // Both casts give null on a type mismatch, and a null cell or a null label is made up for
        // separately below.
        if (cell) cell->m_message = std::dynamic_pointer_cast<F2LabelAvenirBlack>(layout.outlet("message"));
    } catch (const std::exception&) {
        cell = nullptr;
    }
    if (!cell) {
        cell = create();
        cell->setFrame(Rect{0, 0, 320, 60});
    }
    if (!cell->m_message) {
        // In the 320 by 60 fallback cell the label is 320 - 20 = 300 wide and 40 high, which
        // leaves 10 on each side.
        cell->m_message = F2LabelAvenirBlack::create(Rect{10, 10, cell->bounds().width() - 20, 40});
        cell->m_message->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
        cell->addSubview(cell->m_message);
    }
    cell->setBackgroundColor(Color::clear());
    cell->m_message->setNumberOfLines(0);
    cell->m_message->setTextAlignment(TextAlignment::Center);
    cell->m_message->setText(text);
    return cell;
}
