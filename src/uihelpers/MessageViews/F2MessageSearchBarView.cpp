/*
 * Wraps the themed search bar in a view and lays a grey overlay above it for the disabled look.
 * The constructor leaves both subviews null and setup() builds them, so instances must come from
 * create() or control() before the other methods use the bar. The enabled state lives in the bar
 * alone; setEnabled() keeps the overlay in step with it.
 */
#include "src/uihelpers/MessageViews/F2MessageSearchBarView.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TextInputTraits.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::AutoresizingMask;

std::shared_ptr<F2MessageSearchBarView> F2MessageSearchBarView::control() { return create({0, 0, 320, kHeight}); }

std::shared_ptr<F2MessageSearchBarView> F2MessageSearchBarView::create(const platform::ui::Rect& frame) {
    auto view = std::make_shared<F2MessageSearchBarView>(frame);
    view->setup();
    return view;
}

F2MessageSearchBarView::F2MessageSearchBarView(const platform::ui::Rect& frame) : platform::ui::View(frame) {}

void F2MessageSearchBarView::setup() {
    m_searchBar = F2SearchBar::searchBar();
    const auto own = bounds();
    m_searchBar->setFrame({0, 0, own.size.width, own.size.height});
    m_searchBar->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_searchBar->setEnablesReturnKeyAutomatically(true);
    m_searchBar->setAutocapitalizationType(platform::ui::TextAutocapitalizationType::None);
    m_searchBar->setCancelButtonAnimationDuration(platform::ui::NavigationController::kHideShowBarDuration);
    setBackgroundColor(m_searchBar->backgroundColor());
    addSubview(m_searchBar);

    // The veil of a disabled bar; touches on it still reach this view.
    m_disabledOverlay = platform::ui::View::create({0, 0, own.size.width, own.size.height});
    m_disabledOverlay->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_disabledOverlay->setBackgroundColor(UIColorF2Theme::F2gray2());
    m_disabledOverlay->setAlpha(0);
    m_disabledOverlay->setHidden(true);
    // Added after the bar, so that it lies above it.
    addSubview(m_disabledOverlay);
}

void F2MessageSearchBarView::setDelegate(const std::shared_ptr<F2MessageSearchBarViewDelegate>& delegate) {
    // An expired delegate locks to null, so passing null then changes nothing and returns here.
    if (delegate == m_delegate.lock()) return;
    m_delegate = delegate;
    // The bar is handed a weak pointer, so this call gives it no ownership of the delegate.
    m_searchBar->setDelegate(std::weak_ptr<F2SearchBarDelegate>(std::static_pointer_cast<F2SearchBarDelegate>(delegate)));
}

bool F2MessageSearchBarView::enabled() const { return m_searchBar->enabled(); }

void F2MessageSearchBarView::setEnabled(bool enabled) {
    // The comparison is with the bar's own flag, so a repeated call does not touch the overlay.
    if (enabled == m_searchBar->enabled()) return;
    m_searchBar->setEnabled(enabled);
    m_disabledOverlay->setAlpha(enabled ? 0 : kDisabledVeilAlpha);
    m_disabledOverlay->setHidden(enabled);
}

bool F2MessageSearchBarView::becomeFirstResponder() { return m_searchBar->becomeFirstResponder(); }
bool F2MessageSearchBarView::resignFirstResponder() { return m_searchBar->resignFirstResponder(); }

void F2MessageSearchBarView::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    platform::ui::View::touchesBegan(touches, event);
    // The locked pointer keeps the delegate alive for the length of the call.
    if (auto delegate = m_delegate.lock()) delegate->didTapSearchBar(*this);
}
