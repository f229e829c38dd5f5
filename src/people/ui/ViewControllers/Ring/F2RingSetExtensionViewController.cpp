/*
 * Runs a two-row form in which each table cell hosts a text field, one for the tie and one for the
 * extension. The factory creates the fields and makes the screen their delegate, so every edit
 * passes through shouldChangeCharacters, which enforces the maximum length. The minimum length is
 * checked only in doneTapped, which either shows an alert or passes the joined text to the weakly
 * held delegate. The fields belong to the screen rather than to the cells, so their text does not
 * depend on cell reuse.
 */
#include "src/people/ui/ViewControllers/Ring/F2RingSetExtensionViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/people/Model/Ring/F2RingOption.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/people/ui/ViewControllers/Ring/F2RingCustomTieExtensionTextField.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::IndexPath;

namespace {

// The UTF-16 length of a UTF-8 text (the unit of the field's ranges).
std::size_t utf16Length(const std::string& text) {
    std::size_t units = 0;
    // Expects valid UTF-8, because each step jumps from one lead byte to the next. For a text of
    // one ASCII letter and one four-byte character, i goes 0, 1, 5 and the units add up to 1 + 2 =
    // 3.
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t bytes = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Only four-byte sequences lie beyond the Basic Multilingual Plane, and UTF-16 writes
        // those as a surrogate pair.
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return units;
}

// The maximum is stored in the field itself and read back through max() in shouldChangeCharacters,
// so one delegate method serves both fields.
std::shared_ptr<F2RingCustomTieExtensionTextField> entryField(const std::string& placeholder, std::uint32_t max) {
    auto field = F2RingCustomTieExtensionTextField::initWithMaxLength(max);
    field->setPlaceholder(placeholder);
    return field;
}

void incorrect(const std::string& message) {
    auto alert = F2AlertView::alertViewWithTitle("Incorrect tie-extension", message);
    alert->addButtonWithTitle("OK", {});
    alert->show();
}

}  // namespace

// Use this rather than the constructor alone: the buttons and field delegates need weak pointers
// to an object already owned by a shared_ptr, and the two fields are created only here. Later
// methods such as viewDidAppear and doneTapped dereference the fields unchecked.
std::shared_ptr<F2RingSetExtensionViewController> F2RingSetExtensionViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::weak_ptr<F2RingSetExtensionDelegate> delegate) {
    auto screen = std::make_shared<F2RingSetExtensionViewController>(userContext, std::move(delegate));
    screen->setTitle(kF2RingTieExtension);
    // The screen's navigation item holds the buttons, so a strong pointer in their handlers would
    // keep the screen alive through itself.
    std::weak_ptr<F2RingSetExtensionViewController> weak = screen;
    screen->navigationItem()->setLeftBarButtonItem(platform::ui::BarButtonItem::createWithSystemItem(
        platform::ui::BarButtonSystemItem::Cancel, [weak](platform::ui::BarButtonItem&) {
            if (const auto self = weak.lock()) self->cancelTapped();
        }));
    screen->navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitle("Done", [weak](platform::ui::BarButtonItem&) {
        if (const auto self = weak.lock()) self->doneTapped();
    }));
    screen->m_tieField = entryField("Custom Tie", kTieLength);
    screen->m_extensionField = entryField("Custom Extension", kExtensionLength);
    screen->m_tieField->setDelegate(std::weak_ptr<platform::ui::TextFieldDelegate>(screen));
    screen->m_extensionField->setDelegate(std::weak_ptr<platform::ui::TextFieldDelegate>(screen));
    return screen;
}

F2RingSetExtensionViewController::F2RingSetExtensionViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                   std::weak_ptr<F2RingSetExtensionDelegate> delegate)
    : F2SettingsViewControllerBase(userContext), m_delegate(std::move(delegate)) {}

F2RingSetExtensionViewController::~F2RingSetExtensionViewController() = default;

void F2RingSetExtensionViewController::viewDidLoad() {
    F2SettingsViewControllerBase::viewDidLoad();
    if (tableView()) tableView()->setScrollEnabled(false);
}

void F2RingSetExtensionViewController::viewDidAppear(bool animated) {
    F2SettingsViewControllerBase::viewDidAppear(animated);
    // The fields live in the rows' cells: have the table build them before the tie takes the keyboard.
    if (const auto table = tableView()) table->layoutIfNeeded();
    m_tieField->becomeFirstResponder();
}

std::size_t F2RingSetExtensionViewController::numberOfRows(platform::ui::TableView&, std::size_t) { return 2; }

std::shared_ptr<platform::ui::TableViewCell> F2RingSetExtensionViewController::cellForRow(platform::ui::TableView& tableView,
                                                                                          const IndexPath& indexPath) {
    // Both rows share one reuse identifier, so a dequeued cell may have served the other row. That
    // is why label and field are set on each pass.
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.dequeueReusableCell("SetExtensionCell"));
    if (!cell) cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Default, "SetExtensionCell");
    const bool tie = indexPath.row() == 0;
    cell->textLabel()->setText(tie ? "Tie" : "Extension");
    if (const auto font = UIFontF2Theme::F2avenirBlack(13)) cell->textLabel()->setFont(*font);
    cell->textLabel()->setTextColor(UIColorF2Theme::F2white());
    cell->textLabel()->setBackgroundColor(platform::ui::Color::clear());
    const auto& field = tie ? m_tieField : m_extensionField;
    // A field can have only one parent. It is moved only when it sits in another cell, so
    // reloading a row that keeps its cell leaves the field attached.
    if (field->superview() != cell->contentView()) {
        field->removeFromSuperview();
        cell->contentView()->addSubview(field);
    }
    return cell;
}

// A tap anywhere on the row starts editing its field; the row itself keeps no selection.
void F2RingSetExtensionViewController::didSelect(platform::ui::TableView& tableView, const IndexPath& indexPath) {
    tableView.deselectRow(indexPath, false);
    (indexPath.row() == 0 ? m_tieField : m_extensionField)->becomeFirstResponder();
}

// With the whole text selected, the first key replaces it. In a full tie field that gives 3 - 3 +
// 1 = 1, which the length check accepts, so a full field can be retyped without deleting first.
void F2RingSetExtensionViewController::didBeginEditing(platform::ui::TextField& textField) { textField.selectAll(); }

bool F2RingSetExtensionViewController::shouldChangeCharacters(platform::ui::TextField& textField, platform::text::Range range,
                                                              const std::string& replacement) {
    const auto* field = dynamic_cast<const F2RingCustomTieExtensionTextField*>(&textField);
    // A field of another type gets a limit of 0, so only a change that leaves it empty is
    // accepted.
    const std::size_t max = field ? field->max() : 0;
    const std::size_t current = utf16Length(textField.text());
    // Clamping keeps the unsigned subtraction below from wrapping when the range is longer than
    // the text. Inserting one digit into a full tie gives 3 - 0 + 1 = 4, above 3, and is refused.
    const std::size_t replaced = std::min(range.length, current);
    return current - replaced + utf16Length(replacement) <= max;
}

void F2RingSetExtensionViewController::doneTapped() {
    const auto& tie = m_tieField->text();
    const auto& extension = m_extensionField->text();
    // The tie is checked first, so when both parts are short only the tie is reported. "12" has
    // size 2 and is rejected, "123" goes on to the extension check, which likewise needs at least
    // four.
    if (tie.size() <= 2) {
        incorrect("The tie is too short.");
        return;
    }
    if (extension.size() <= 3) {
        incorrect("The extension is too short.");
        return;
    }
    // If the delegate is already gone, nothing happens and the screen stays open.
    if (const auto delegate = m_delegate.lock()) delegate->didSetExtension(tie + extension);
}

// The delegate is not told about a cancel. The presenter performs the dismissal when there is one;
// otherwise the screen asks itself.
void F2RingSetExtensionViewController::cancelTapped() {
    if (const auto presenter = presentingViewController()) presenter->dismissViewController(true);
    else dismissViewController(true);
}
