/*
 * Connects the shared search screen to a delegate held weakly: typed text becomes a function row
 * that goes through the base's runCommandForRow, which calls back into runCommand and so reaches
 * the delegate. Cancelling and showing the screen both go through one fade helper that ends in a
 * callback. The delegate may be gone at any time, so it is locked for each use and its calls are
 * skipped when it is.
 */
#include "src/home/ui/F2AutoCompleteViewController.h"

#include "platform/dispatch/Queue.h"
#include "platform/ui/View.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/home/ui/F2AutoCompleteScreenActions.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/launcher/F2AutoCompleteViewControllerDelegate.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"

using platform::ui::View;
using platform::ui::ViewAnimationOptions;

namespace {

// Without a table, before the view has loaded or after it was unloaded, the callback runs at once,
// so a caller waiting for it still goes on.
void fadeTable(const std::shared_ptr<F2TableView>& table, double from, double to, std::function<void()> finish) {
    if (!table) {
        if (finish) finish();
        return;
    }
    table->setAlpha(from);
    View::animate(F2AutoCompleteViewController::kFadeDuration, 0, ViewAnimationOptions::CurveLinear,
                  [table, to] { table->setAlpha(to); },
                  [finish = std::move(finish)](bool) {
                      // The animation's completion flag is ignored, so the callback also runs when
                      // the fade was cut short.
                      if (finish) finish();
                  });
}

}  // namespace

std::shared_ptr<F2AutoCompleteViewController> F2AutoCompleteViewController::create(
    const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2AutoCompleteViewController>(userContext);
    // The models take this screen as a shared delegate, which works only once a shared_ptr owns
    // it, so this can't move into the constructor.
    screen->setupModels();
    return screen;
}

F2AutoCompleteViewController::~F2AutoCompleteViewController() = default;

void F2AutoCompleteViewController::userDidSearch(const std::string& text) {
    const std::string command = F2AutoCompleteScreenActions::upperCased(text);
    // The row is looked up by the upper-cased text, while the text as typed goes along unchanged:
    // "des" looks up "DES" but passes "des".
    runCommandForRow(F2AutoCompleteScreenActions::functionRowForText(command), text);
    auto context = userContext();
    F2AutoCompleteScreenActions::logCommandRun(context.get(), command);
}

void F2AutoCompleteViewController::userWillCancelSearch() {
    // The fade must not keep the screen alive; if the screen goes away first, the delegate is not
    // told of the cancel.
    std::weak_ptr<F2AutoCompleteViewController> weak = sharedAs<F2AutoCompleteViewController>();
    animateOutWithFinishBlock([weak] {
        auto self = weak.lock();
        if (!self) return;
        if (auto delegate = self->delegate()) delegate->autoCompleteViewControllerUserCancelledSearch(*self);
    });
}

void F2AutoCompleteViewController::runCommand(const std::shared_ptr<F2Command>& command) {
    if (auto delegate = this->delegate()) delegate->autoCompleteViewController(*this, command);
}

void F2AutoCompleteViewController::viewDidLoad() {
    F2AutoCompleteViewControllerBase::viewDidLoad();
    view()->setBackgroundColor(platform::ui::Color::clear());
    // No null check is needed, since the base's viewDidLoad throws when the search bar outlet is
    // missing.
    m_searchBar->setPlaceholderText(kSearchPlaceholder);
}

void F2AutoCompleteViewController::viewDidAppear(bool animated) {
    F2AutoCompleteViewControllerBase::viewDidAppear(animated);
    if (!m_searchBar) return;
    // Giving up the keyboard and taking it again a moment later brings it up over the new screen.
    if (m_searchBar->isFirstResponder()) m_searchBar->resignFirstResponder();
    // The delayed block holds the bar weakly, so a bar released within the 0.2 s is left alone.
    std::weak_ptr<F2SearchBar> weakBar = m_searchBar;
    platform::dispatch::Queue::main()->after(kRefocusDelay, [weakBar] {
        if (auto bar = weakBar.lock()) bar->becomeFirstResponder();
    });
}

void F2AutoCompleteViewController::animateInWithFinishBlock(std::function<void()> finish) {
    fadeTable(m_tableView, 0, 1, std::move(finish));
}

void F2AutoCompleteViewController::animateOutWithFinishBlock(std::function<void()> finish) {
    fadeTable(m_tableView, 1, 0, std::move(finish));
}

std::shared_ptr<F2ViewController> F2AutoCompleteViewController::autoCompleteViewController() {
    return sharedAs<F2AutoCompleteViewController>();
}

void F2AutoCompleteViewController::autoCompleteCommandDidSucceed(const F2Command& command) {
    // The launcher reports a command, but the recent searches store rows, so the command is first
    // mapped back to its row. The base ignores a null row.
    autoCompleteRowDidSucceed(F2AutoCompleteScreenActions::rowOfCommand(command));
}
