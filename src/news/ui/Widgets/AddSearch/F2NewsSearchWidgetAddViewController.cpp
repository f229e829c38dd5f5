/*
 * Stacks a name entry and explanatory notes around the base screen's add buttons and passes button
 * taps on to an outside delegate. `setSearchDelegate` makes the controller its own base delegate,
 * so a tap arrives here first, goes on to the outside delegate and then locks the name.
 * `viewDidLoad` reads the name, the texts and the entry flag while it lays out the view, so they
 * have to be set before the view loads. From appearing to disappearing the controller listens for
 * the keyboard, which switches the dismissing tap and the buttons in opposite directions.
 */
#include "src/news/ui/Widgets/AddSearch/F2NewsSearchWidgetAddViewController.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "src/theme/F2ThemedInput/F2TextField.h"
#include "src/theme/Utility/KXKeyboard.h"
#include "src/news/ui/NewsSearch/F2NewsSaveSearch.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Rect;

std::shared_ptr<F2NewsSearchWidgetAddViewController> F2NewsSearchWidgetAddViewController::create(
    const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2NewsSearchWidgetAddViewController>(userContext);
}

// Needs a controller already owned by a `shared_ptr`, as `create` returns it, because `sharedAs`
// hands out shared ownership of it. The outside delegate is held weakly, so its owner must keep it
// alive for taps to reach it.
void F2NewsSearchWidgetAddViewController::setSearchDelegate(const std::shared_ptr<F2WidgetAddViewControllerDelegate>& delegate) {
    searchDelegate_ = delegate;
    setDelegate(std::dynamic_pointer_cast<F2WidgetAddViewControllerDelegate>(sharedAs<F2NewsSearchWidgetAddViewController>()));
}

// Before the view loads there is no entry and the proposed name is the answer. With "Oil"
// proposed, typing "Crude" gives "Crude", and clearing the entry gives "Oil" again.
std::string F2NewsSearchWidgetAddViewController::searchName() const {
    if (searchNameInputView_ && !searchNameInputView_->searchName().empty()) return searchNameInputView_->searchName();
    return searchName_;
}

// The height comes from measuring the wrapped text at the final label width, and the returned view
// adds the margins. For a width of 320 the label is 300 wide at x 10, and the view is 310 + 10 =
// 320 wide and 10 taller than the text.
std::shared_ptr<platform::ui::View> F2NewsSearchWidgetAddViewController::createLabelWithText(const std::string& text, double width) {
    auto label = platform::ui::Label::create(Rect(10, 0, width - 20, 0));
    if (auto font = UIFontF2Theme::F2avenirHeavy(13)) label->setFont(*font);
    label->setTextColor(UIColorF2Theme::F2gray5());
    label->setBackgroundColor(platform::ui::Color::clear());
    label->setNumberOfLines(0);
    label->setText(text);
    const double height = label->sizeThatFits({width - 20, 1e9}).height;
    label->setFrame(Rect(10, 0, width - 20, height));
    auto view = platform::ui::View::create(Rect(0, 0, label->frame().maxX() + 10, label->frame().maxY() + 10));
    view->addSubview(label);
    return view;
}

void F2NewsSearchWidgetAddViewController::viewDidLoad() {
    F2WidgetAddViewController::viewDidLoad();
    auto main = mainView();
    if (!main) return;
    const double width = std::max(preferredContentSize().width, main->frame().width());
    // `bottom` is the lower edge of what has been placed so far, and each following piece starts 5
    // below it. An entry ending at 44 with a 40 high note puts the note at 49 to 89 and the main
    // view at 94.
    double bottom = 0;
    if (allowSearchNameEntry_) {
        searchNameInputView_ = F2NewsSearchNameInputView::create(Rect(0, 0, width, F2NewsSearchNameInputView::defaultHeight()), searchName_);
        view()->addSubview(searchNameInputView_);
        bottom = searchNameInputView_->frame().maxY();
        if (!searchFooterText_.empty()) {
            auto note = createLabelWithText(searchFooterText_, width);
            note->setFrame(Rect(0, bottom + 5, note->frame().width(), note->frame().height()));
            view()->addSubview(note);
            bottom = note->frame().maxY();
        }
        auto frame = main->frame();
        main->setFrame(Rect(frame.x(), bottom + 5, frame.width(), frame.height()));
        addGestureRecogniserToView(view());
    }
    // Taken from the main view after its possible move, so the footer note lands under the buttons
    // whether or not there is a name entry.
    bottom = main->frame().maxY();
    if (!footerText_.empty()) {
        auto note = createLabelWithText(footerText_, width);
        note->setFrame(Rect(0, bottom + 5, note->frame().width(), note->frame().height()));
        view()->addSubview(note);
        bottom = note->frame().maxY();
    }
    // Comes last because the height is known only once every optional piece has been placed.
    setPreferredContentSize({width, bottom});
}

// Covers a controller destroyed without a `viewDidDisappear`. The raw pointer is needed, as no
// shared pointer to the object can be made any more in its destructor.
F2NewsSearchWidgetAddViewController::~F2NewsSearchWidgetAddViewController() { KXKeyboard::desubscribe(this); }

void F2NewsSearchWidgetAddViewController::viewWillAppear(bool animated) {
    F2WidgetAddViewController::viewWillAppear(animated);
    KXKeyboard::subscribe(sharedAs<F2NewsSearchWidgetAddViewController>());
}

void F2NewsSearchWidgetAddViewController::viewDidDisappear(bool animated) {
    F2WidgetAddViewController::viewDidDisappear(animated);
    KXKeyboard::desubscribe(this);
}

void F2NewsSearchWidgetAddViewController::addGestureRecogniserToView(const std::shared_ptr<platform::ui::View>& view) {
    // The controller owns the recognizer and the recognizer owns the block, so a strong capture
    // would be a cycle that keeps both alive.
    std::weak_ptr<F2NewsSearchWidgetAddViewController> weak = sharedAs<F2NewsSearchWidgetAddViewController>();
    keyboardDismissTapGestureRecognizer_ = platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->dismissKeyboard();
    });
    keyboardDismissTapGestureRecognizer_->setNumberOfTapsRequired(1);
    keyboardDismissTapGestureRecognizer_->setNumberOfTouchesRequired(1);
    keyboardDismissTapGestureRecognizer_->setCancelsTouchesInView(true);
    keyboardDismissTapGestureRecognizer_->setDelegate(weak);
    // Starts disabled; `keyboardWillShow` enables it, so taps are left alone while nobody is
    // typing.
    keyboardDismissTapGestureRecognizer_->setEnabled(false);
    view->addGestureRecognizer(keyboardDismissTapGestureRecognizer_);
}

// The touch is converted to the entry's own coordinates and therefore compared with its bounds,
// not its frame. Without an entry every touch is accepted.
bool F2NewsSearchWidgetAddViewController::shouldReceiveTouch(platform::ui::GestureRecognizer&, platform::ui::Touch& touch) {
    // A tap inside the entry stays with the entry (moving the caret, selecting).
    return !(searchNameInputView_ && searchNameInputView_->bounds().contains(touch.locationIn(searchNameInputView_.get())));
}

void F2NewsSearchWidgetAddViewController::dismissKeyboard() {
    if (searchNameInputView_) searchNameInputView_->resignFirstResponder();
}

// Recognizer and buttons change together: the tap that ends the editing must not also press an add
// button. `keyboardWillHide` undoes both.
void F2NewsSearchWidgetAddViewController::keyboardWillShow(const platform::Notification&) {
    if (keyboardDismissTapGestureRecognizer_) keyboardDismissTapGestureRecognizer_->setEnabled(true);
    if (auto main = mainView()) main->setUserInteractionEnabled(false);
}

void F2NewsSearchWidgetAddViewController::keyboardWillHide(const platform::Notification&) {
    if (keyboardDismissTapGestureRecognizer_) keyboardDismissTapGestureRecognizer_->setEnabled(false);
    if (auto main = mainView()) main->setUserInteractionEnabled(true);
}

void F2NewsSearchWidgetAddViewController::lockName() {
    if (searchNameInputView_) searchNameInputView_->setEnabled(false);
}

// Answers for the outside delegate, since the base class sees only this controller as its
// delegate; false once that delegate is gone.
bool F2NewsSearchWidgetAddViewController::respondsToDidTapAddToBanner() const {
    auto target = searchDelegate();
    return target && target->respondsToDidTapAddToBanner();
}

// The delegate is told first and the name locked afterwards, so it handles the tap before the
// entry is disabled. The lock does not depend on a delegate being there.
void F2NewsSearchWidgetAddViewController::widgetAddViewControllerDidTapAddToBanner(F2WidgetAddViewController&) {
    if (auto target = searchDelegate()) target->widgetAddViewControllerDidTapAddToBanner(*this);
    lockName();
}

bool F2NewsSearchWidgetAddViewController::respondsToDidTapAddToWidgets() const {
    auto target = searchDelegate();
    return target && target->respondsToDidTapAddToWidgets();
}

void F2NewsSearchWidgetAddViewController::widgetAddViewControllerDidTapAddToWidgets(F2WidgetAddViewController&) {
    if (auto target = searchDelegate()) target->widgetAddViewControllerDidTapAddToWidgets(*this);
    lockName();
}
