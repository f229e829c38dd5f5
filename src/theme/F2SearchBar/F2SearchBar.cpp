/*
 * Builds a search bar from a container view holding a text field and a Cancel button that slides
 * in from the right. Events of the field and the buttons arrive here and are passed on to the
 * bar's delegate; without a delegate, its yes-or-no questions count as yes. m_showCancel records
 * whether Cancel is shown, and the two frame helpers turn that into positions for layout and
 * animation alike. Instances must come from create, which runs setup once a shared_ptr owns the
 * bar. The clear button is separate: it is attached to the field while there is text being edited.
 */
#include "src/theme/F2SearchBar/F2SearchBar.h"

#include <algorithm>
#include <cmath>

#include "platform/text/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/F2SearchBar/F2SearchBarDelegate.h"
#include "src/theme/F2SearchBar/F2SearchBarTextField.h"
#include "src/theme/F2ThemedInput/UIButtonLoginCustomizations.h"
#include "src/theme/F2ThemedInput/UITextFieldLoginCustomizations.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::ControlEvents;
using platform::ui::ControlState;
using platform::ui::Rect;

namespace {

constexpr double kF2SearchBarHeight = 44;
constexpr double kF2SearchFieldHeight = 26;
constexpr double kF2SearchBarInset = 8;
constexpr double kF2SearchCancelWidth = 60;
constexpr double kF2SearchCancelHeight = 29;
// In a bar 320 wide the container is 304, so the shown button covers x 240 to 300 and ends 4
// points before the container's edge.
constexpr double kF2SearchCancelRight = 64;     // from the container's right edge to the shown button
// With the same 304 the field shrinks to 232, which leaves a gap of 8 before the button at 240.
constexpr double kF2SearchFieldShortening = 72;  // what the field gives up while Cancel shows
constexpr double kF2SearchClearInset = -4;       // the clear button reaches 4 points past the field

// Runs `work` on the bar if it still exists.
template <class Work>
auto weakly(const std::shared_ptr<F2SearchBar>& bar, Work work) {
    // The bar owns the controls that hold these callbacks, so a strong capture would keep the bar
    // alive for good. The locked pointer keeps it alive while `work` runs, and the open parameter
    // list lets one wrapper fit callbacks of different signatures.
    return [weak = std::weak_ptr<F2SearchBar>(bar), work](auto&&...) {
        if (auto strong = weak.lock()) work(*strong);
    };
}

}  // namespace

std::shared_ptr<F2SearchBar> F2SearchBar::create(unsigned style, const Rect& frame) {
    auto bar = std::make_shared<F2SearchBar>(style, frame);
    // Setup needs shared pointers to the bar for its delegates and callbacks, and those cannot be
    // made inside the constructor.
    bar->setup();
    return bar;
}

std::shared_ptr<F2SearchBar> F2SearchBar::create(unsigned style) {
    // The width of 320 is a starting size; layoutSubviews refits the contents to whatever frame
    // the bar gets later.
    return create(style, {0, 0, 320, style == F2SearchBarStyleBar ? kF2SearchBarHeight : kF2SearchFieldHeight});
}

std::shared_ptr<F2SearchBar> F2SearchBar::create(const Rect& frame) { return create(F2SearchBarStyleField, frame); }
std::shared_ptr<F2SearchBar> F2SearchBar::searchBar() { return create(F2SearchBarStyleBar); }
std::shared_ptr<F2SearchBar> F2SearchBar::searchField() { return create(F2SearchBarStyleField); }

F2SearchBar::F2SearchBar(unsigned style, const Rect& frame) : View(frame), m_style(style) {}

F2SearchBar::~F2SearchBar() = default;

void F2SearchBar::setup() {
    auto self = sharedAs<F2SearchBar>();
    m_enabled = true;
    // Clipping hides the Cancel button while it waits or slides beyond the right edge.
    setClipsToBounds(true);
    m_containerView = View::create();
    // Every style other than Bar is treated as the plain field, with a container that fills the
    // bar and a clear background.
    if (m_style != F2SearchBarStyleBar) {
        m_containerView->setFrame(bounds());
        m_containerView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin |
                                             AutoresizingMask::FlexibleBottomMargin);
        setBackgroundColor(Color::clear());
    } else {
        const double width = bounds().width() - 2 * kF2SearchBarInset;
        // The container takes the bottom 44 points, and the flexible top margin keeps it there. In
        // a bar 64 high it starts at y 20, with the extra height left above it.
        m_containerView->setFrame({kF2SearchBarInset, bounds().height() - kF2SearchBarHeight, width, kF2SearchBarHeight});
        m_containerView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);
        setBackgroundColor(Color::white(0.231, 1));
    }
    addSubview(m_containerView);

    // The y of 0 is provisional; the setShowCancelButton call further down centres the field.
    m_textField = F2SearchBarTextField::create({0, 0, m_containerView->bounds().width(), kF2SearchFieldHeight});
    m_textField->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin |
                                     AutoresizingMask::FlexibleBottomMargin);
    // The field reports to the bar through two delegate links, one for ordinary editing and one
    // for its own style changes.
    m_textField->setDelegate(std::static_pointer_cast<platform::ui::TextFieldDelegate>(self));
    m_textField->setSearchBarTextFieldDelegate(std::static_pointer_cast<F2SearchBarTextFieldDelegate>(self));
    // If the font is not available, the field keeps the one it has.
    if (auto font = UIFontF2Theme::F2avenirBlack(14)) m_textField->setFont(*font);
    m_textField->setTextColor(Color::whiteColor());
    m_textField->setReturnKeyType(platform::ui::ReturnKeyType::Search);
    m_textField->setAutocorrectionType(platform::ui::TextAutocorrectionType::No);
    m_textField->setAutocapitalizationType(platform::ui::TextAutocapitalizationType::AllCharacters);
    m_textField->addAction(ControlEvents::EditingChanged, weakly(self, [](F2SearchBar& bar) { bar.textFieldDidChange(); }));
    m_textField->addAction(ControlEvents::EditingDidEndOnExit,
                           weakly(self, [](F2SearchBar& bar) { bar.textFieldSearchButtonPressed(); }));
    m_containerView->addSubview(m_textField);

    m_cancelButton = platform::ui::Button::create(platform::ui::ButtonType::Custom);
    // Before system version 7 the button gets a stretched background image; from 7 on it is a bare
    // title.
    if (F2DeviceSystemMajorVersion() < 7) {
        if (auto image = platform::ui::Image::named("searchbar_button_cancel.png")) {
            m_cancelButton->setBackgroundImage(image->stretchable({0, 6, 0, 6}), ControlState::Normal);
        }
    }
    // The helper reads the container's bounds, so the container must have its frame by now.
    m_cancelButton->setFrame(frameForCancelButtonVisible(false));
    m_cancelButton->setTitle("Cancel", ControlState::Normal);
    m_cancelButton->setTitleColor(Color::whiteColor(), ControlState::Normal);
    if (auto font = UIFontF2Theme::F2avenirHeavy(14)) m_cancelButton->titleLabel()->setFont(*font);
    m_cancelButton->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleHeight);
    m_cancelButton->addAction(ControlEvents::TouchUpInside, weakly(self, [](F2SearchBar& bar) { bar.cancelButtonPressed(); }));

    // Uses the navigation bar's own hide and show time, so the button can move in step with it.
    m_cancelButtonAnimationDuration = platform::ui::NavigationController::kHideShowBarDuration;
    // Gives both views their resting frames without animation. It touches the field and the
    // button, so both must exist first.
    setShowCancelButton(false, false);

    // Created once and left unattached; it joins the field when there is text to clear.
    m_inputClearButton = UIButtonLoginCustomizations::createInputClearButtonWithTarget(
        weakly(self, [](F2SearchBar& bar) { bar.inputClearButtonPressed(); }));
    setupAccessibilityLabels();
}

void F2SearchBar::setupAccessibilityLabels() {
    m_containerView->setAccessibilityIdentifier("Search box");
    m_textField->setAccessibilityIdentifier("Search text");
    m_inputClearButton->setAccessibilityLabel("Clear");
}

// Text and input settings, forwarded to the field.

std::string F2SearchBar::text() const { return m_textField->text(); }
void F2SearchBar::setText(const std::string& text) { m_textField->setText(text); }
std::string F2SearchBar::placeholderText() const { return m_textField->placeholder(); }
void F2SearchBar::setPlaceholderText(const std::string& text) { m_textField->setPlaceholder(text); }
bool F2SearchBar::clearsOnBeginEditing() const { return m_textField->clearsOnBeginEditing(); }
void F2SearchBar::setClearsOnBeginEditing(bool clears) { m_textField->setClearsOnBeginEditing(clears); }
void F2SearchBar::setReturnKeyType(platform::ui::ReturnKeyType type) { m_textField->setReturnKeyType(type); }
platform::ui::TextAutocapitalizationType F2SearchBar::autocapitalizationType() const {
    return m_textField->autocapitalizationType();
}
void F2SearchBar::setAutocapitalizationType(platform::ui::TextAutocapitalizationType type) {
    m_textField->setAutocapitalizationType(type);
}
void F2SearchBar::textColour(const Color& colour) { m_textField->setTextColor(colour); }

void F2SearchBar::setEnablesReturnKeyAutomatically(bool enables) {
    m_enablesReturnKeyAutomatically = enables;
    m_textField->setEnablesReturnKeyAutomatically(enables);
}

void F2SearchBar::setEnabled(bool enabled) {
    // Setup starts the bar enabled, so a first call with true changes nothing.
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    m_textField->setEnabled(enabled);
    m_cancelButton->setEnabled(enabled);
}

// Geometry.

double F2SearchBar::centred(double own) const {
    // Rounds to whole device pixels and not whole points, which keeps edges sharp. A 29-high
    // button in a 44-high container gives 7.5: kept at scale 2, rounded to 8 at scale 1.
    const double scale = platform::ui::Screen::main().scale();
    return std::round((m_containerView->bounds().height() - own) / 2 * scale) / scale;
}

// The box, the field and the button are placed from the bar's own size: a bar that passed through
// a zero width (a pane laid out before it is given its size) would otherwise keep a box wider
// than itself, since a frame cannot hold the negative width the resizing would need.
void F2SearchBar::layoutSubviews() {
    View::layoutSubviews();
    const Rect own = bounds();
    if (m_style == F2SearchBarStyleBar) {
        // The clamp keeps the width from going negative: a bar 10 wide would give 10 - 16 = -6 and
        // gets 0.
        m_containerView->setFrame({kF2SearchBarInset, own.height() - kF2SearchBarHeight, std::max(0.0, own.width() - 2 * kF2SearchBarInset),
                                   kF2SearchBarHeight});
    } else {
        m_containerView->setFrame(own);
    }
    // These come after the container's new frame because both helpers measure its bounds.
    m_textField->setFrame(frameForTextFieldWithCancelButtonVisible(m_showCancel));
    m_cancelButton->setFrame(frameForCancelButtonVisible(m_showCancel));
}

// Hidden, the button lies 8 points past the container's right edge. For a 304-wide container inset
// by 8 that is x 312, or 320 in the bar, just outside a bar 320 wide.
Rect F2SearchBar::frameForCancelButtonVisible(bool visible) const {
    const double width = m_containerView->bounds().width();
    return {visible ? width - kF2SearchCancelRight : width + kF2SearchBarInset, centred(kF2SearchCancelHeight),
            kF2SearchCancelWidth, kF2SearchCancelHeight};
}

Rect F2SearchBar::frameForTextFieldWithCancelButtonVisible(bool visible) const {
    const double width = m_containerView->bounds().width();
    return {0, centred(m_textField->frame().height()), visible ? width - kF2SearchFieldShortening : width,
            kF2SearchFieldHeight};
}

// Without animation the final frames apply at once and the delegate is not told. With animation
// the views slide and the delegate hears when it has finished.
void F2SearchBar::setShowCancelButton(bool show, bool animated) {
    if (!animated) {
        m_cancelButton->setFrame(frameForCancelButtonVisible(show));
        if (show) {
            // The button is in the container just while it is shown or sliding, so a hidden one
            // takes no part in hit testing.
            m_containerView->addSubview(m_cancelButton);
        } else {
            m_cancelButton->removeFromSuperview();
        }
        m_textField->setFrame(frameForTextFieldWithCancelButtonVisible(show));
        m_showCancel = show;
        return;
    }
    // A button that is not attached starts from its hidden place so it slides in from the right.
    // One already in the container moves on from where it is.
    if (m_cancelButton->superview() != m_containerView) {
        m_cancelButton->setFrame(frameForCancelButtonVisible(false));
        m_containerView->addSubview(m_cancelButton);
    }
    // Recorded before the animation starts, so a layout pass during the slide uses the target
    // positions and not the old ones.
    m_showCancel = show;
    auto self = sharedAs<F2SearchBar>();
    View::animate(
        m_cancelButtonAnimationDuration, 0, platform::ui::ViewAnimationOptions::CurveLinear,
        [this, show] {
            m_cancelButton->setFrame(frameForCancelButtonVisible(show));
            m_textField->setFrame(frameForTextFieldWithCancelButtonVisible(show));
        },
        [weak = std::weak_ptr<F2SearchBar>(self), show](bool) {
            auto bar = weak.lock();
            if (!bar) return;
            // Removal waits for the end of the animation; done earlier, the button would vanish
            // and not slide out.
            if (!show) bar->m_cancelButton->removeFromSuperview();
            if (auto delegate = bar->delegate()) delegate->searchBarCancelButtonAnimationDidFinish(*bar, show);
        });
}

// First responder: the field's.

bool F2SearchBar::canBecomeFirstResponder() const { return m_textField->canBecomeFirstResponder(); }
// Focus calls go to the field, so an owner can give focus to the bar without reaching into it.
bool F2SearchBar::becomeFirstResponder() { return m_textField->becomeFirstResponder(); }
bool F2SearchBar::canResignFirstResponder() const { return m_textField->canResignFirstResponder(); }
bool F2SearchBar::resignFirstResponder() { return m_textField->resignFirstResponder(); }
bool F2SearchBar::isFirstResponder() const { return m_textField->isFirstResponder(); }

// Sends touches on the bar's bare area to the nearer control. In a Bar-style bar 320 wide with
// Cancel shown, the button starts at 240 + 8 = 248, so a touch in the left inset goes to the field
// and one in the right inset to Cancel.
std::shared_ptr<platform::ui::View> F2SearchBar::hitTest(platform::ui::Point point, const platform::ui::Event* event) {
    auto hit = View::hitTest(point, event);
    // A hit on any subview, or no hit at all, is returned unchanged; what follows concerns touches
    // that landed on the bar itself.
    if (hit.get() != this) return hit;
    // The button's frame is in container coordinates and the point in the bar's, so one has to be
    // converted. While Cancel is hidden its left edge is at or beyond the bar's right edge, so
    // these touches go to the field.
    const Rect cancel = m_containerView->convertRect(m_cancelButton->frame(), this);
    if (point.x <= cancel.minX()) return m_textField;
    return m_cancelButton;
}

// The clear button.

void F2SearchBar::showInputClearButtonForTextField(const std::shared_ptr<F2SearchBarTextField>& field) {
    // Typing calls this for each change, so a button already on the field is left alone.
    if (!field || m_inputClearButton->superview() == field) return;
    UITextFieldLoginCustomizations::addClearButton(*field, m_inputClearButton, kF2SearchClearInset);
}

void F2SearchBar::hideInputClearButton() {
    if (m_inputClearButton->superview()) m_inputClearButton->removeFromSuperview();
}

// The field's events.

bool F2SearchBar::shouldBeginEditing(platform::ui::TextField&) {
    auto delegate = this->delegate();
    return !delegate || delegate->searchBarShouldBeginEditing(*this);
}

void F2SearchBar::didBeginEditing(platform::ui::TextField&) {
    // Editing can begin with text already present, and no change event would come to bring up the
    // button.
    if (!m_textField->text().empty()) showInputClearButtonForTextField(m_textField);
    if (auto delegate = this->delegate()) delegate->searchBarTextDidBeginEditing(*this);
}

bool F2SearchBar::shouldEndEditing(platform::ui::TextField&) {
    auto delegate = this->delegate();
    return !delegate || delegate->searchBarShouldEndEditing(*this);
}

void F2SearchBar::didEndEditing(platform::ui::TextField&) {
    // The clear button belongs to editing, so it goes even when text remains.
    hideInputClearButton();
    if (auto delegate = this->delegate()) delegate->searchBarTextDidEndEditing(*this);
}

// Works out the text as it would be after the edit. Replacing one unit at 1 in "CAT" with "O"
// joins "C", "O" and "T"; deleting the sole letter of "A" gives an empty text and hides the clear
// button.
bool F2SearchBar::shouldChangeCharacters(platform::ui::TextField&, platform::text::Range range,
                                         const std::string& replacement) {
    const std::string& current = m_textField->text();
    // The range counts UTF-16 units, so the string's byte length would be the wrong limit for text
    // beyond ASCII.
    const std::size_t length = platform::text::utf16Length(current);
    // Both ends are clamped to the text: with a length of 3, a range at 2 of length 5 becomes 2 to
    // 3, and a start past the end becomes an insertion at the end.
    const std::size_t from = std::min(range.location, length);
    const std::size_t to = std::min(from + range.length, length);
    const std::string wouldBe =
        platform::text::substringTo(current, from) + replacement + platform::text::substringFrom(current, to);
    // The clear button follows what the text would become, even when the owner refuses the change.
    if (!wouldBe.empty()) {
        showInputClearButtonForTextField(m_textField);
    } else {
        hideInputClearButton();
    }
    auto delegate = this->delegate();
    return !delegate || delegate->searchBarShouldChangeTextInRange(*this, range, replacement);
}

void F2SearchBar::textFieldDidChange() {
    // Runs after the edit, so the delegate receives the new text; shouldChangeCharacters asks
    // before it.
    if (auto delegate = this->delegate()) delegate->searchBarTextDidChange(*this, m_textField->text());
}

void F2SearchBar::textFieldSearchButtonPressed() {
    if (auto delegate = this->delegate()) delegate->searchBarSearchButtonClicked(*this);
}

void F2SearchBar::cancelButtonPressed() {
    // Holds the bar until the method returns, since a delegate may drop its last reference while
    // closing the search.
    auto self = sharedAs<F2SearchBar>();
    // The field gives up focus before the delegate hears of the cancel, so the delegate can remove
    // the bar without an active field in it.
    m_textField->resignFirstResponder();
    if (auto delegate = this->delegate()) delegate->searchBarCancelButtonClicked(*this);
}

void F2SearchBar::inputClearButtonPressed() {
    // The delegate may release the bar during either call, and the members are still used
    // afterwards.
    auto self = sharedAs<F2SearchBar>();
    // A delegate that answers no leaves both the text and the clear button as they are.
    if (auto delegate = this->delegate(); delegate && !delegate->searchBarShouldClear(*this)) return;
    m_textField->setText({});
    // Reports the now empty text directly from here. The delegate is looked up again because the
    // earlier question may have led to its replacement.
    if (auto delegate = this->delegate()) delegate->searchBarTextDidChange(*this, m_textField->text());
    hideInputClearButton();
}

void F2SearchBar::textFieldDidChangeToStyle(F2SearchBarTextField&, unsigned) {
    // Refits the field using the current Cancel state, so a style change while the button shows
    // does not stretch the field underneath it.
    m_textField->setFrame(frameForTextFieldWithCancelButtonVisible(m_showCancel));
}
