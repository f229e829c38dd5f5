/*
 * Shows a fixed table of help texts about the V-Fob and acts on two of its rows. The table asks
 * for its shape, cells and heights through the data source and delegate calls, and these draw on
 * textForCellAtIndexPath, a static function of section and row. A tap either runs a pusher shared
 * by the whole process or goes to a weakly held delegate. The row layout is written out in several
 * places (counts, texts, tappable rows, selection), so a new row has to be added to each of them.
 */
#include "src/startup/screens/F2LoginVFobHelpViewController.h"

#include <algorithm>

#include "platform/foundation/Bundle.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextLayout.h"
#include "src/startup/screens/F2LoginVFobHelpViewControllerDelegate.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableView/F2TableViewGrouped.h"
#include "src/theme/Categories/NSStringF2Sizing.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;

namespace {

// One pusher serves every instance. As a function-local static it is constructed on first use, so
// it can be set before any help screen exists.
F2LoginVFobHelpViewController::CustomerSupportPusher& customerSupportPusher() {
    static F2LoginVFobHelpViewController::CustomerSupportPusher pusher;
    return pusher;
}

// Falls back to the short bundle name when the display name is absent or empty.
std::string applicationName() {
    const platform::Value& info = platform::Bundle::main().infoDictionary();
    std::string name = info["CFBundleDisplayName"].stringValue();
    return name.empty() ? info["CFBundleName"].stringValue() : name;
}

// The first row of each section is its heading and takes the heavy face. When a theme font can't
// be had, the system font of the same size stands in.
ui::Font rowFont(const ui::IndexPath& indexPath) {
    auto font = indexPath.row() == 0 ? UIFontF2Theme::F2avenirBlack(14) : UIFontF2Theme::F2kestrolanUnicodeI(14);
    return font.value_or(ui::Font::systemFont(14));
}

// These two positions must match the branches of didSelect; otherwise a row would show a
// disclosure arrow without acting, or act without showing one.
bool isTappable(const ui::IndexPath& indexPath) {
    return (indexPath.section() == 1 && indexPath.row() == 1) || (indexPath.section() == 2 && indexPath.row() == 0);
}

}  // namespace

std::shared_ptr<F2LoginVFobHelpViewController> F2LoginVFobHelpViewController::create() {
    return std::make_shared<F2LoginVFobHelpViewController>();
}

F2LoginVFobHelpViewController::F2LoginVFobHelpViewController() = default;

F2LoginVFobHelpViewController::~F2LoginVFobHelpViewController() = default;

void F2LoginVFobHelpViewController::setCustomerSupportPusher(CustomerSupportPusher pusher) {
    // Replaces whatever was set before; an empty function switches the action off again, since
    // didSelect tests it before calling.
    customerSupportPusher() = std::move(pusher);
}

std::optional<std::string> F2LoginVFobHelpViewController::textForCellAtIndexPath(const ui::IndexPath& indexPath) {
    // Rows 2, 2 and 1: anything beyond them (row 10 of section 0, say) has no text.
    constexpr std::size_t kRows[] = {2, 2, 1};
    // The section is tested first, so kRows is never indexed past its end. The row test also keeps
    // the key below unambiguous: section 0, row 10 would give 0 * 10 + 10 = 10, the heading of
    // section 1.
    if (indexPath.section() >= std::size(kRows) || indexPath.row() >= kRows[indexPath.section()]) return std::nullopt;
    // Section and row fold into one key, tens for the section and units for the row: section 1,
    // row 1 is 11.
    switch (indexPath.section() * 10 + indexPath.row()) {
        case 0: return std::string("How do I obtain a V-Fob Token?");
        case 1:
            return "To obtain a token please hold down the power button of your V-Fob until it says Token Mode, then present your "
                   "finger to receive the six digit number.\n\nA token will only be required the first time you log in or after " +
                   applicationName() + " is accessed from another mobile phone. ";
        case 10: return std::string("I don't have my V-Fob");
        case 11: return std::string("To obtain a mobile token override, please call your local global customer support number.");
        case 20: return std::string("Send Diagnostics Log");
        default: return std::nullopt;
    }
}

void F2LoginVFobHelpViewController::loadView() {
    // A full-screen grouped table is the whole screen.
    auto root = ui::View::create({0, 0, 320, 480});
    root->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    tableView = std::static_pointer_cast<F2TableViewGrouped>(F2TableViewGrouped::create(root->bounds()));
    tableView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    root->addSubview(tableView);
    setView(root);
}

void F2LoginVFobHelpViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // sharedAs needs the controller to be owned by a shared_ptr already, which is why instances
    // come from create().
    auto self = sharedAs<F2LoginVFobHelpViewController>();
    tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    tableView->setBackgroundView(nullptr);
    tableView->setBackgroundColor(UIColorF2Theme::F2black());
    setupAccessibilityLabels();
}

void F2LoginVFobHelpViewController::viewDidAppear(bool animated) {
    forcePopoverSize();
    ViewController::viewDidAppear(animated);
}

void F2LoginVFobHelpViewController::setupAccessibilityLabels() {
    view()->setAccessibilityIdentifier("kxat.screen.LoginVFobHelp");
}

platform::InterfaceOrientationMask F2LoginVFobHelpViewController::supportedInterfaceOrientations() const {
    return platform::InterfaceOrientationMask::Portrait;
}

ui::Size F2LoginVFobHelpViewController::contentSizeForViewInPopover() const {
    // Before loadView has run there is no table, and the size is zero.
    return tableView ? tableView->frame().size : ui::Size{};
}

void F2LoginVFobHelpViewController::forcePopoverSize() {
    // Shrinking and growing again makes a hosting popover measure the screen anew.
    ui::Size size = contentSizeForViewInPopover();
    // For a 320 by 480 table this sets 319 by 479 and then 320 by 480. Setting the final size
    // alone could leave the value unchanged, with nothing for the popover to react to.
    setPreferredContentSize({size.width - 1, size.height - 1});
    setPreferredContentSize(size);
}

std::size_t F2LoginVFobHelpViewController::numberOfSections(ui::TableView&) {
    return 3;
}

// These counts have to agree with kRows in textForCellAtIndexPath: a row counted here but missing
// there would appear as a blank cell.
std::size_t F2LoginVFobHelpViewController::numberOfRows(ui::TableView&, std::size_t section) {
    switch (section) {
        case 0:
        case 1: return 2;
        case 2: return 1;
        default: return 0;
    }
}

std::shared_ptr<ui::TableViewCell> F2LoginVFobHelpViewController::cellForRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCell(kCellIdentifier);
    // What is the same for every row is set once, when the cell is made. Zero lines means no
    // limit, so long answers wrap in full.
    if (!cell) {
        cell = F2TableViewCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
        cell->textLabel()->setTextColor(UIColorF2Theme::F2white());
        cell->textLabel()->setLineBreakMode(ui::LineBreakMode::WordWrap);
        cell->textLabel()->setNumberOfLines(0);
    }
    // From here on everything depends on the row and is set each time, because a reused cell still
    // carries the font, text, arrow and selection style of its previous row.
    cell->textLabel()->setFont(rowFont(indexPath));
    cell->textLabel()->setText(textForCellAtIndexPath(indexPath).value_or(""));
    bool tappable = isTappable(indexPath);
    cell->setAccessoryType(tappable ? ui::TableViewCellAccessoryType::DisclosureIndicator : ui::TableViewCellAccessoryType::None);
    cell->setSelectionStyle(tappable ? ui::TableViewCellSelectionStyle::Blue : ui::TableViewCellSelectionStyle::None);
    return cell;
}

// Headings have a fixed height. Other rows take the wrapped text height, at least 44, plus 32 of
// padding: text 100 high gives 132, text 20 high gives 76. In a cell 320 wide the text is measured
// at 320 - 32 = 288.
double F2LoginVFobHelpViewController::heightForRow(const ui::IndexPath& indexPath, double cellWidth) {
    if (indexPath.row() == 0) return kHeaderRowHeight;
    // A row without text measures 0 high, and so takes the least height.
    const std::string text = textForCellAtIndexPath(indexPath).value_or("");
    ui::Font font = UIFontF2Theme::F2helveticaNeue(14).value_or(ui::Font::systemFont(14));
    const double textHeight =
        text.empty() ? 0 : NSStringF2Sizing::sizeWithFont(text, font, {cellWidth - kTextPadding, 20000}, ui::LineBreakMode::WordWrap, 0).height;
    return std::max(kHeaderRowHeight, textHeight) + kTextPadding;
}

std::optional<double> F2LoginVFobHelpViewController::heightForRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    // Takes the table's full width as the cell width.
    return heightForRow(indexPath, table.bounds().width());
}

void F2LoginVFobHelpViewController::didSelect(ui::TableView& table, const ui::IndexPath& indexPath) {
    if (indexPath.section() == 1 && indexPath.row() == 1) {
        if (customerSupportPusher()) customerSupportPusher()(*this);
    } else if (indexPath.section() == 2 && indexPath.row() == 0) {
        // The delegate is held weakly; once it is gone, the tap just deselects the row.
        if (auto delegate = m_delegate.lock()) delegate->vfobHelpSendDiagnosticsSelected();
    }
    // Runs for every row, so no highlight stays behind when the user comes back to the table.
    table.deselectRow(indexPath, true);
}
