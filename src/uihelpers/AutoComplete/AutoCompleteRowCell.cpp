#include "src/uihelpers/AutoComplete/AutoCompleteRowCell.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Label.h"
#include "src/foundation/Utility/Security.h"
#include "src/uihelpers/kxuilib/UIColorKestrolan.h"

namespace ui = platform::ui;

namespace {

constexpr double kFontSize = 17;

// The products are worked out in double precision and kept in single precision, as the layout
// has always been; then cut toward zero.
double cut(double value) { return std::trunc(static_cast<double>(static_cast<float>(value))); }

std::shared_ptr<ui::Label> columnLabel(bool bold) {
    auto label = ui::Label::create();
    label->setTextAlignment(ui::TextAlignment::Left);
    label->setFont(bold ? ui::Font::boldSystemFont(kFontSize) : ui::Font::systemFont(kFontSize));
    label->setBackgroundColor(ui::Color::clear());
    label->setNumberOfLines(1);
    return label;
}

}  // namespace

std::shared_ptr<AutoCompleteRowCell> AutoCompleteRowCell::create(const ui::Rect& frame, std::string reuseIdentifier,
                                                                 std::optional<ui::Color> textColor,
                                                                 std::shared_ptr<ui::View> accessoryViewUnselected,
                                                                 std::shared_ptr<ui::View> accessoryViewSelected) {
    auto cell = std::make_shared<AutoCompleteRowCell>(std::move(reuseIdentifier));
    cell->setFrame(frame);
    cell->m_column0Label->setTextColor(textColor.value_or(ui::Color::whiteColor()));
    cell->m_column1Label->setTextColor(textColor.value_or(UIColorKestrolan::kxAmberColor()));
    cell->contentView()->addSubview(cell->m_column0Label);
    cell->contentView()->addSubview(cell->m_column1Label);
    cell->m_accessoryViewUnselected = std::move(accessoryViewUnselected);
    cell->m_accessoryViewSelected = std::move(accessoryViewSelected);
    cell->setAccessoryView(cell->m_accessoryViewUnselected);
    return cell;
}

AutoCompleteRowCell::AutoCompleteRowCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)),
      m_column0Label(columnLabel(true)),
      m_column1Label(columnLabel(false)) {
    m_column0Label->setAdjustsFontSizeToFitWidth(true);
}

void AutoCompleteRowCell::setSecurity(std::shared_ptr<Security> security) {
    m_security = std::move(security);
    showTexts();
}

void AutoCompleteRowCell::setAltText(std::string text) {
    m_altText = std::move(text);
    showTexts();
}

void AutoCompleteRowCell::showTexts() {
    if (m_security) {
        m_column0Label->setText(m_security->parsekeyable());
        m_column1Label->setText(m_security->name().value_or(""));
        m_column1Label->setFont(ui::Font::systemFont(kFontSize));
    } else {
        m_column0Label->setText("");
        m_column1Label->setText(m_altText);
        m_column1Label->setFont(ui::Font::boldSystemFont(kFontSize));
    }
}

void AutoCompleteRowCell::setSelected(bool selected, bool animated) {
    if (m_accessoryViewUnselected || m_accessoryViewSelected) {
        setAccessoryView(selected ? m_accessoryViewSelected : m_accessoryViewUnselected);
    }
    ui::TableViewCell::setSelected(selected, animated);
}

void AutoCompleteRowCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const double width = frame().size.width;
    const double height = frame().size.height;
    const double usable = static_cast<float>(width * 0.966);
    const double margin = static_cast<float>(width * 0.017);
    const double left = static_cast<float>(usable * 0.35);
    double accessory = 0;
    double gap = 0;
    if (m_accessoryViewUnselected || m_accessoryViewSelected) {
        accessory = std::max(m_accessoryViewUnselected ? m_accessoryViewUnselected->frame().size.width : 0.0,
                             m_accessoryViewSelected ? m_accessoryViewSelected->frame().size.width : 0.0);
        gap = static_cast<float>(usable * 0.01);
    }
    m_column0Label->setFrame(ui::Rect(cut(margin), 0, cut(left), cut(height)));
    m_column1Label->setFrame(ui::Rect(cut(usable * 0.03 + margin + left), 0, cut(usable * 0.62 - accessory - gap), cut(height)));
}
