/*
 * Shows lists of buttons in one shared window and reports the choice to a delegate and a
 * completion. The show methods turn their source into a screen rectangle for present, which enters
 * the sheet in the registry, builds its views, places it and brings it in. A tap goes through
 * clickButtonAtIndex to dismissWithClickedButtonIndex, and finishDismissal ends the showing. The
 * registry is common to the sheets, and sheetUpdateWindow brings the window in line with it. The
 * flags visible_ and dismissing_ keep a sheet from being presented or dismissed twice in one
 * showing.
 */
#include "platform/ui/ActionSheet.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/ui/ActionButtonView.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"

namespace platform::ui {

// The window sheets show in: a finger lifting on it outside the sheet cancels a pad's sheet.
class ActionSheetWindow : public Window {
public:
    explicit ActionSheetWindow(const Rect& frame) : Window(frame) {}

    // These three do nothing, so only a finger that lifts can cancel a sheet; a touch that is
    // cancelled leaves it up.
    void touchesBegan(const TouchSet&, const Event*) override {}
    void touchesMoved(const TouchSet&, const Event*) override {}
    void touchesCancelled(const TouchSet&, const Event*) override {}
    void touchesEnded(const TouchSet&, const Event*) override;
};

namespace {

constexpr double kSheetMargin = 8;
constexpr double kSheetTitleHeight = 36;
constexpr double kSheetCancelGap = 8;

struct SheetRegistry {
    // Oldest first, so back() is the sheet on top. The shared pointers keep a showing sheet alive
    // even if its creator lets go of it.
    std::vector<std::shared_ptr<ActionSheet>> visible;
    std::shared_ptr<ActionSheetWindow> window;
};

// A function-local static, built at the first call and then shared by every sheet.
SheetRegistry& sheetRegistry() {
    static SheetRegistry registry;
    return registry;
}

void sheetUpdateWindow() {
    auto& registry = sheetRegistry();
    // Only the last entry stays unhidden: with three sheets, i = 2 gives 3 != 3, which is false.
    // When the top one goes, the next call uncovers the one below it.
    for (std::size_t i = 0; i < registry.visible.size(); ++i) registry.visible[i]->setHidden(i + 1 != registry.visible.size());
    if (!registry.window) return;
    if (registry.visible.empty()) {
        registry.window->setHidden(true);
        return;
    }
    // The newest sheet decides the backdrop: clear behind a pad's panel, 40% black behind a
    // phone's sheet.
    registry.window->setBackgroundColor(registry.visible.back()->isPanel() ? Color::clear() : Color::black().withAlpha(0.4));
    // Skipped when the window is already up and key, so a second sheet does not make it key again.
    if (registry.window->isHidden() || !registry.window->isKeyWindow()) registry.window->makeKeyAndVisible();
}

// Sources may lie in a window that does not start at the screen's origin, so the window's origin
// is added: y = 100 in a window at y = 20 becomes 120. A view outside any window gives its
// converted rectangle as it is.
Rect sheetSourceInScreen(const Rect& rect, const View& view) {
    Rect inWindow = view.convertRect(rect, nullptr);
    if (auto window = view.window()) return inWindow.offsetBy(window->frame().minX(), window->frame().minY());
    return inWindow;
}

}  // namespace

void ActionSheetWindow::touchesEnded(const TouchSet&, const Event*) {
    // A copy, because the tap may take the sheet out of the registry; the copy also holds the
    // sheet until outsideTap returns. Whether the tap counts is decided there.
    auto sheets = sheetRegistry().visible;
    if (!sheets.empty()) sheets.back()->outsideTap();
}

// Indexes follow the order of adding: a destructive title, two others and a cancel title get 0, 1
// and 2, and 3. An empty destructive or cancel title adds no button and leaves its index at -1,
// while an empty title among the others still makes a button.
std::shared_ptr<ActionSheet> ActionSheet::create(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                                                 std::string cancelButtonTitle, std::string destructiveButtonTitle,
                                                 std::vector<std::string> otherButtonTitles) {
    auto sheet = std::make_shared<ActionSheet>();
    sheet->title_ = std::move(title);
    sheet->delegate_ = std::move(delegate);
    if (!destructiveButtonTitle.empty()) sheet->destructiveButtonIndex_ = sheet->addButtonWithTitle(std::move(destructiveButtonTitle));
    for (auto& other : otherButtonTitles) sheet->addButtonWithTitle(std::move(other));
    if (!cancelButtonTitle.empty()) sheet->cancelButtonIndex_ = sheet->addButtonWithTitle(std::move(cancelButtonTitle));
    return sheet;
}

// Not opaque, since draw leaves the gap above the cancel button unpainted and the dark translucent
// look lets the background through.
ActionSheet::ActionSheet() { setOpaque(false); }
ActionSheet::~ActionSheet() = default;

void ActionSheet::setTitle(std::string title) {
    title_ = std::move(title);
    // The label exists only after the first buildContent, which makes it from title_. Later
    // showings reuse it, so its text has to be kept current here.
    if (titleLabel_) titleLabel_->setText(title_);
}

void ActionSheet::setActionSheetStyle(ActionSheetStyle style) {
    style_ = style;
    setNeedsDisplay();
}

// A panel ignores the dark styles. The answer depends on panel_, so present sets that before it
// builds anything.
bool ActionSheet::looksDark() const {
    return !panel_ && (style_ == ActionSheetStyle::BlackTranslucent || style_ == ActionSheetStyle::BlackOpaque);
}

long ActionSheet::addButtonWithTitle(std::string title) {
    buttonTitles_.push_back(std::move(title));
    return static_cast<long>(buttonTitles_.size()) - 1;
}

// An index out of range gives an empty string, so the -1 of a sheet without a cancel button may be
// passed in.
std::string ActionSheet::buttonTitleAtIndex(long index) const {
    if (index < 0 || index >= numberOfButtons()) return {};
    return buttonTitles_[static_cast<std::size_t>(index)];
}

// With the destructive button at 0 and the cancel button at 3 this gives 1; with no other button
// it gives -1.
long ActionSheet::firstOtherButtonIndex() const {
    for (long i = 0; i < numberOfButtons(); ++i) {
        if (i != cancelButtonIndex_ && i != destructiveButtonIndex_) return i;
    }
    return -1;
}

std::shared_ptr<ActionButtonView> ActionSheet::buttonView(long index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= buttons_.size()) return nullptr;
    return buttons_[static_cast<std::size_t>(index)];
}

// Button views are made anew for each showing, since titles, special indexes and the device's look
// may have changed; the title label is kept and only recoloured.
void ActionSheet::buildContent() {
    for (auto& button : buttons_) {
        if (button) button->removeFromSuperview();
    }
    buttons_.clear();
    if (!titleLabel_) {
        titleLabel_ = Label::create(title_, Font::systemFont(13));
        titleLabel_->setTextAlignment(TextAlignment::Center);
        addSubview(titleLabel_);
    }
    titleLabel_->setTextColor(looksDark() ? Color::white(0.75) : Color::white(0.45));
    // The sheet owns the buttons and the buttons own these handlers, so a strong pointer in them
    // would be a cycle that keeps the sheet alive for good.
    std::weak_ptr<ActionSheet> weakSelf = sharedAs<ActionSheet>();
    for (std::size_t i = 0; i < buttonTitles_.size(); ++i) {
        long index = static_cast<long>(i);
        if (panel_ && index == cancelButtonIndex_) {
            // The null holds the place, so that buttons_[i] still belongs to buttonTitles_[i].
            // Code that walks buttons_ must therefore test for null.
            buttons_.push_back(nullptr);
            continue;
        }
        auto button = ActionButtonView::create(buttonTitles_[i], [weakSelf, index](ActionButtonView&) {
            if (auto self = weakSelf.lock()) self->clickButtonAtIndex(index);
        });
        button->setPreferredHeight(kButtonHeight);
        // Tested before the dark look, so a destructive button stays red on a dark sheet too.
        if (index == destructiveButtonIndex_) {
            button->setTitleColor(Color::hex(0xFF3B30));
        } else if (looksDark()) {
            button->setTitleColor(Color::whiteColor());
        }
        if (index == cancelButtonIndex_) button->setFont(Font::boldSystemFont(17));
        buttons_.push_back(button);
        addSubview(button);
    }
}

// Counts the views, not the titles, so it is right only after buildContent. A title, two plain
// buttons and a cancel button on a phone give 36 + 3 * 44 + 8 = 176. The layout in present must
// add up the same parts.
double ActionSheet::contentHeight() const {
    double height = title_.empty() ? 0 : kSheetTitleHeight;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (!buttons_[i]) continue;
        height += kButtonHeight;
        if (static_cast<long>(i) == cancelButtonIndex_) height += kSheetCancelGap;
    }
    return height;
}

void ActionSheet::showInView(const std::shared_ptr<View>& view) {
    if (!view) return;
    present(sheetSourceInScreen(view->bounds(), *view), true);
}

void ActionSheet::showFromToolbar(const std::shared_ptr<Toolbar>& toolbar) {
    if (!toolbar) return;
    present(sheetSourceInScreen(toolbar->bounds(), *toolbar), true);
}

void ActionSheet::showFromBarButtonItem(const std::shared_ptr<BarButtonItem>& item, bool animated) {
    auto view = item ? item->view() : nullptr;
    // Without an item or its view the sheet still shows, placed by a default Rect; on a phone the
    // source plays no part in the placing.
    if (view) present(sheetSourceInScreen(view->bounds(), *view), animated);
    else present(Rect(), animated);
}

void ActionSheet::showFromRect(const Rect& rect, const std::shared_ptr<View>& view, bool animated) {
    present(view ? sheetSourceInScreen(rect, *view) : rect, animated);
}

void ActionSheet::present(const Rect& source, bool animated) {
    // visible_ stays true until finishDismissal, so a sheet still on its way out cannot be shown
    // again.
    if (visible_) return;
    auto self = sharedAs<ActionSheet>();
    auto& registry = sheetRegistry();
    // Settled once per showing, ahead of buildContent, contentHeight and looksDark, which depend
    // on it.
    panel_ = Device::current().idiom() == Device::Idiom::Pad;
    visible_ = true;
    dismissing_ = false;
    registry.visible.push_back(self);
    Rect screen = Screen::main().bounds();
    if (!registry.window) {
        registry.window = std::make_shared<ActionSheetWindow>(screen);
        registry.window->setWindowLevel(Window::kLevelAlert);
        registry.window->setAccessibilityIdentifier("ActionSheetWindow");
    }
    // Set at each showing, as the screen's bounds may differ from those the window was made with.
    registry.window->setFrame(screen);
    buildContent();
    // The views exist by now but nothing is measured yet, so the delegate can reach the buttons
    // before the sheet gets its frame.
    if (auto delegate = delegate_.lock()) delegate->willPresentActionSheet(*this);

    double height = contentHeight();
    Rect finalFrame;
    if (panel_) {
        double width = std::min(kPadWidth, screen.width() - 2 * kSheetMargin);
        // Centred on the source, then kept 8 from the screen's edges: on a screen 1024 wide, a
        // source centred at 1000 gives 850, clamped to 1024 - 300 - 8 = 716. The inner max keeps
        // the clamp's upper bound from falling below its lower one, which std::clamp does not
        // allow.
        double x = std::clamp(source.midX() - width / 2, kSheetMargin, std::max(kSheetMargin, screen.width() - width - kSheetMargin));
        // Below the source when it fits, else above it, else wherever it fits; never under the
        // on-screen keyboard.
        const double bottom = Keyboard::isVisible() ? std::min(screen.height(), Keyboard::frame().minY()) : screen.height();
        double y = source.maxY() + kSheetMargin;
        // With a bottom of 768, a height of 132 and a source from 700 to 740, y = 748 would end at
        // 880, past 760, so the panel goes above, at 700 - 8 - 132 = 560.
        if (y + height > bottom - kSheetMargin) y = source.minY() - kSheetMargin - height;
        y = std::clamp(y, kSheetMargin, std::max(kSheetMargin, bottom - height - kSheetMargin));
        finalFrame = Rect(x, y, width, height);
        layer()->setCornerRadius(8);
    } else {
        finalFrame = Rect(0, screen.height() - height, screen.width(), height);
        layer()->setCornerRadius(0);
    }
    setFrame(finalFrame);
    double y = 0;
    if (!title_.empty()) {
        titleLabel_->setFrame(Rect(kSheetMargin, 0, finalFrame.width() - 2 * kSheetMargin, kSheetTitleHeight));
        y = kSheetTitleHeight;
    }
    titleLabel_->setHidden(title_.empty());
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (!buttons_[i] || static_cast<long>(i) == cancelButtonIndex_) continue;
        buttons_[i]->setFrame(Rect(0, y, finalFrame.width(), kButtonHeight));
        y += kButtonHeight;
    }
    // Placed after the loop, so the cancel button comes last whatever its index. The gap is the
    // one contentHeight has counted.
    if (auto cancel = buttonView(cancelButtonIndex_)) cancel->setFrame(Rect(0, y + kSheetCancelGap, finalFrame.width(), kButtonHeight));

    registry.window->addSubview(self);
    sheetUpdateWindow();
    std::weak_ptr<ActionSheet> weakSelf = self;
    auto presented = [weakSelf](bool) {
        auto sheet = weakSelf.lock();
        // Nothing is reported for a sheet that was destroyed or has finished its dismissal by the
        // time the animation ends.
        if (!sheet || !sheet->visible_) return;
        if (auto delegate = sheet->delegate_.lock()) delegate->didPresentActionSheet(*sheet);
    };
    if (!animated) {
        // Without animation the delegate hears didPresentActionSheet before present returns.
        presented(true);
        return;
    }
    if (panel_) {
        setAlpha(0);
        View::animate(kAnimationDuration, [self] { self->setAlpha(1); }, presented);
    } else {
        // Starts one sheet height lower, just under the screen's edge: a sheet 176 high on a
        // screen of 480 moves from y = 480 to 304.
        setFrame(finalFrame.offsetBy(0, height));
        View::animate(kAnimationDuration, [self, finalFrame] { self->setFrame(finalFrame); }, presented);
    }
}

void ActionSheet::clickButtonAtIndex(long index) {
    if (!visible_ || dismissing_) return;
    // Keeps the sheet alive through the delegate's call, which may drop other references to it.
    auto self = sharedAs<ActionSheet>();
    if (auto delegate = delegate_.lock()) delegate->clickedButtonAtIndex(*this, index);
    // If the delegate has already dismissed the sheet, the guard in this call makes it do nothing.
    dismissWithClickedButtonIndex(index, true);
}

void ActionSheet::outsideTap() {
    if (!panel_ || !visible_ || dismissing_) return;
    clickButtonAtIndex(cancelButtonIndex_);
}

void ActionSheet::dismissWithClickedButtonIndex(long index, bool animated) {
    if (!visible_ || dismissing_) return;
    auto self = sharedAs<ActionSheet>();
    // Set before the delegate is told, so that a dismissal or click from inside its callback
    // returns at once.
    dismissing_ = true;
    auto& registry = sheetRegistry();
    // The list lets go of the sheet here; self, and then the animation's blocks, hold it until
    // finishDismissal.
    registry.visible.erase(std::remove(registry.visible.begin(), registry.visible.end(), self), registry.visible.end());
    if (auto delegate = delegate_.lock()) delegate->willDismissWithButtonIndex(*this, index);
    if (!animated) {
        finishDismissal(index);
        return;
    }
    if (panel_) {
        View::animate(kAnimationDuration, [self] { self->setAlpha(0); }, [self, index](bool) { self->finishDismissal(index); });
    } else {
        Rect to = frame().offsetBy(0, frame().height());
        View::animate(kAnimationDuration, [self, to] { self->setFrame(to); }, [self, index](bool) { self->finishDismissal(index); });
    }
}

void ActionSheet::finishDismissal(long index) {
    // An animation may end after resetForTesting has cleared the flag; its completion then stops
    // here.
    if (!dismissing_) return;
    auto self = sharedAs<ActionSheet>();
    removeFromSuperview();
    // Undoes the panel's fade, or a later showing that does not animate alpha would be invisible.
    setAlpha(1);
    visible_ = false;
    dismissing_ = false;
    // Run after the sheet has left the window, so the sheet below reappears, or the window hides,
    // only now and not when the animation starts.
    sheetUpdateWindow();
    if (auto delegate = delegate_.lock()) delegate->didDismissWithButtonIndex(*this, index);
    auto completion = std::move(completion_);
    // Emptied before the call, so the completion may set a new one and show the sheet again
    // without losing it.
    completion_ = nullptr;
    if (completion) completion(*this, index);
}

std::vector<std::shared_ptr<ActionSheet>> ActionSheet::visibleActionSheets() { return sheetRegistry().visible; }

// Null before the first showing and after resetForTesting.
std::shared_ptr<Window> ActionSheet::sheetWindow() { return sheetRegistry().window; }

void ActionSheet::resetForTesting() {
    auto& registry = sheetRegistry();
    auto sheets = std::move(registry.visible);
    registry.visible.clear();
    for (auto& sheet : sheets) {
        // With both flags down, animation completions still pending find nothing to report or
        // finish.
        sheet->visible_ = false;
        sheet->dismissing_ = false;
        sheet->completion_ = nullptr;
        sheet->removeFromSuperview();
    }
    if (registry.window) registry.window->setHidden(true);
    registry.window.reset();
}

void ActionSheet::draw(GraphicsContext& context, const Rect&) {
    Rect box = bounds();
    if (!looksDark()) {
        context.setFillColor(Color::white(0.97));
    } else {
        context.setFillColor(style_ == ActionSheetStyle::BlackOpaque ? Color::black() : Color::black().withAlpha(0.8));
    }
    if (auto cancel = buttonView(cancelButtonIndex_)) {
        // The cancel button stands apart, with the gap showing what is underneath.
        context.fillRect(Rect(0, 0, box.width(), cancel->frame().minY() - kSheetCancelGap));
        // For the sheet 176 high, the first fill covers 0 to 124, the gap 124 to 132, and this one
        // 132 to 176.
        context.fillRect(cancel->frame());
    } else {
        context.fillRect(box);
    }
    // Hairlines along the top of each button, light on a dark sheet and dark on a light one.
    context.setFillColor(looksDark() ? Color::white(1, 0.2) : Color::white(0, 0.2));
    for (const auto& button : buttons_) {
        if (button) context.fillRect(Rect(0, button->frame().minY(), box.width(), 0.5));
    }
}

void ActionSheet::describeProperties(std::vector<std::string>& items) const {
    View::describeProperties(items);
    items.push_back("title = \"" + title_ + "\"");
    // Counts titles, so a panel's cancel button is included though it has no view.
    items.push_back("buttons = " + std::to_string(buttonTitles_.size()));
}

}  // namespace platform::ui
