#include "src/alerts/ui/Cells/F2ButtonCell.h"

#include "platform/ui/Label.h"
#include "src/alerts/ui/UI/F2ACUI.h"

using namespace platform::ui;

std::shared_ptr<F2ButtonCell> F2ButtonCell::cellWithTitle(const std::string& title, const std::string& command) {
    auto cell = make<F2ButtonCell>(TableViewCellStyle::Value1, {});
    cell->textLabel()->setText(title);
    cell->setCommand(command);
    return cell;
}

// The identifier is not passed on: button rows are never reused.
F2ButtonCell::F2ButtonCell(TableViewCellStyle style, std::string) : F2TableViewCell(style, {}) {}

void F2ButtonCell::initialize() {
    F2TableViewCell::initialize();
    textLabel()->setTextAlignment(TextAlignment::Center);
    setSelectionStyle(TableViewCellSelectionStyle::Blue);
    // Without the themed inset view the row is painted by the cell itself, edge to edge in the
    // table's button colour, rather than as an inset band.
    setBackgroundImageView(nullptr);
    setCellBackgroundColor(F2ACUI::segueButtonColor());
    textLabel()->setTextColor(F2ACUI::segueButtonTextColor());
    textLabel()->setFont(F2ACUI::segueButtonFont());
}
