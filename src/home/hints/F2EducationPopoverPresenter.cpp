/*
 * Turns a hint and its screen context into something visible, or says why not. The anchor path is
 * walked from the context's owner to a view, that view is checked for visibility and cover, and
 * then the overlay container is told to draw. The container's subviews are the shared state:
 * isPresenting looks at them and dismissPopovers empties them. The queue acts on the outcome of
 * presentPopover and polls isShownHotspotCovered while the hint is up.
 */
#include "src/home/hints/F2EducationPopoverPresenter.h"

#include <functional>
#include <optional>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/hints/F2EducationAnchorProvider.h"
#include "src/home/hints/F2EducationPopover.h"
#include "src/home/hints/F2EducationPopoverContainerView.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/home/hints/F2EducationPopoverMode.h"

namespace {

using ObjectPtr = std::shared_ptr<platform::Object>;

// Direct children are tested before the search goes deeper, so a near match beats a nested one;
// after that, the first child's whole subtree comes before the second child's. `view` itself is
// not tested.
std::shared_ptr<platform::ui::View> subviewWithIdentifier(const std::shared_ptr<platform::ui::View>& view,
                                                          const std::string& identifier) {
    for (const auto& sub : view->subviews()) {
        if (sub->accessibilityIdentifier() == identifier) return sub;
    }
    for (const auto& sub : view->subviews()) {
        if (auto found = subviewWithIdentifier(sub, identifier)) return found;
    }
    return nullptr;
}

// The value of `name` on `object`; nullopt when the object has no such property.
std::optional<ObjectPtr> anchorValue(const ObjectPtr& object, const std::string& name) {
    // The object's own answer comes first, so a screen can override the built-in names below.
    if (auto provider = std::dynamic_pointer_cast<F2EducationAnchorProvider>(object)) {
        if (auto value = provider->educationAnchorValue(name)) return value;
    }
    if (auto controller = std::dynamic_pointer_cast<platform::ui::ViewController>(object)) {
        if (name == "view") return ObjectPtr(controller->view());
        if (name == "navigationItem") return ObjectPtr(controller->navigationItem());
    }
    if (auto item = std::dynamic_pointer_cast<platform::ui::NavigationItem>(object)) {
        if (name == "leftBarButtonItem") return ObjectPtr(item->leftBarButtonItem());
        if (name == "rightBarButtonItem") return ObjectPtr(item->rightBarButtonItem());
        if (name == "titleView") return ObjectPtr(item->titleView());
    }
    if (auto view = std::dynamic_pointer_cast<platform::ui::View>(object)) {
        if (auto sub = subviewWithIdentifier(view, name)) return ObjectPtr(sub);
    }
    return std::nullopt;
}

// Splits at dots: "navigationItem.titleView" gives two names, and "a..b" gives "a", "" and "b". An
// empty path gives no names, so hotspotFor then takes the owner itself.
std::vector<std::string> splitAnchor(const std::string& anchorId) {
    std::vector<std::string> names;
    if (anchorId.empty()) return names;
    std::size_t start = 0;
    while (true) {
        const auto dot = anchorId.find('.', start);
        names.push_back(anchorId.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return names;
}

// Whether something else of its window takes the touches at the centre of `hotspot`: the page
// presented over its screen (a pad's form sheet and the dimming around it) or another screen.
// The hints' own overlay is hidden between two hints and does not count, nor does the root view
// the hints were given to lie on.
bool hotspotCovered(const platform::ui::View& hotspot, platform::ui::Window& window, const platform::ui::View* hintsRoot) {
    const auto centre = hotspot.convertPoint(hotspot.bounds().center(), nullptr);
    const auto hit = window.hitTest(centre, nullptr);
    // Not covered when the hit is the hotspot's own content, or an ancestor, as happens when the
    // hotspot takes no touches itself. A view in another branch counts as cover; no hit at all
    // does not.
    return hit && hit.get() != hintsRoot && !hit->isDescendantOf(&hotspot) && !hotspot.isDescendantOf(hit.get());
}

}  // namespace

std::shared_ptr<F2EducationPopoverPresenter> F2EducationPopoverPresenter::create(
    const std::shared_ptr<platform::ui::View>& rootView,
    const std::weak_ptr<F2EducationPopoverActionDelegate>& actionDelegate) {
    std::shared_ptr<F2EducationPopoverPresenter> presenter(new F2EducationPopoverPresenter());
    presenter->m_rootView = rootView;
    presenter->m_actionDelegate = actionDelegate;
    presenter->m_popoverContainer = F2EducationPopoverContainerView::create(rootView, actionDelegate);
    presenter->m_popoverContainer->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                                       platform::ui::AutoresizingMask::FlexibleHeight);
    presenter->m_popoverContainer->setHidden(true);
    if (rootView) rootView->addSubview(presenter->m_popoverContainer);
    return presenter;
}

F2EducationPopoverPresenter::~F2EducationPopoverPresenter() {
    // The tag's address identifies the pending dismissal, so it is cancelled while the tag still
    // exists.
    platform::RunLoop::main().cancelPerforms(&dismissTag_);
    // The root view holds the container too, so dropping this pointer alone would leave the
    // overlay in place.
    if (m_popoverContainer) m_popoverContainer->removeFromSuperview();
}

bool F2EducationPopoverPresenter::isPresenting() const {
    // Asks for subviews and not for the hidden flag, which isShownHotspotCovered flips for a
    // moment.
    return m_popoverContainer && !m_popoverContainer->subviews().empty();
}

std::shared_ptr<platform::ui::View> F2EducationPopoverPresenter::hotspotFor(const ObjectPtr& owner,
                                                                          const std::string& anchorId,
                                                                          const std::string& key) {
    ObjectPtr current = owner;
    bool found = static_cast<bool>(current);
    // From a view controller, "navigationItem.titleView" leads to its navigation item, then to
    // that item's title view. An unknown name ends the walk at once, a null value at the next
    // name.
    for (const auto& name : splitAnchor(anchorId)) {
        if (!current) {
            found = false;
            break;
        }
        auto value = anchorValue(current, name);
        if (!value) {
            found = false;
            break;
        }
        current = *value;
        found = static_cast<bool>(current);
    }
    if (found) {
        // A bar button item is not a view, so the view that displays it stands in. If it has none,
        // this warning and the general one below are both logged.
        if (auto item = std::dynamic_pointer_cast<platform::ui::BarButtonItem>(current)) {
            current = item->view();
            if (!current) {
                KXLOG_WARN(KXConsoleCategory::FRAMEWORK,
                           "Ignoring tooltip: %s, no hotspot view found for %s (UIBarButtonItem code failed)",
                           key.c_str(), anchorId.c_str());
            }
        }
    }
    // A path can also end on something that is no view, such as a view controller; the cast then
    // gives null.
    auto view = found ? std::dynamic_pointer_cast<platform::ui::View>(current) : nullptr;
    if (!view) {
        KXLOG_WARN(KXConsoleCategory::FRAMEWORK, "Ignoring tooltip: %s, no hotspot view found for %s", key.c_str(),
                   anchorId.c_str());
    }
    return view;
}

F2EducationPopoverPresenter::Outcome F2EducationPopoverPresenter::presentPopover(
    const std::shared_ptr<F2EducationPopover>& popover, const std::shared_ptr<F2EducationPopoverContext>& context,
    const std::shared_ptr<F2EducationPopoverMode>& mode) {
    // The checks run before a member is changed, so a refused or covered hint leaves the context,
    // mode and hotspot of the last shown one in place.
    if (!popover || !context) return Outcome::Refused;
    auto hotspot = hotspotFor(context->contextOwner(), popover->anchorId(), popover->key());
    if (!hotspot) return Outcome::Refused;
    if (hotspot->isHidden()) return Outcome::Refused;
    auto window = hotspot->window();
    if (!window) return Outcome::Refused;
    // Partly inside is enough: in a window 800 high, a view at y 780 and 40 high passes, one at y
    // 900 is refused.
    const auto inWindow = hotspot->convertRect(hotspot->bounds(), window.get());
    if (!inWindow.intersects(window->bounds())) return Outcome::Refused;
    // A hint over a page it does not belong to would cover that page's own controls.
    if (hotspotCovered(*hotspot, *window, m_rootView.lock().get())) return Outcome::Covered;
    m_context = context;
    m_mode = mode;
    m_hotspot = hotspot;
    m_popoverContainer->showSinglePopover(popover, hotspot, mode && mode->canDismissAll());
    return Outcome::Shown;
}

bool F2EducationPopoverPresenter::isShownHotspotCovered() const {
    const auto hotspot = m_hotspot.lock();
    const auto window = hotspot ? hotspot->window() : nullptr;
    // dismissPopovers leaves m_hotspot set, so isPresenting has to rule out a hint that is already
    // gone.
    if (!window || !isPresenting()) return false;
    // The hint's own overlay lies over everything of its window while it shows: it is looked
    // through, as the hint is not what covers its view.
    const bool overlayShown = !m_popoverContainer->isHidden();
    m_popoverContainer->setHidden(true);
    const bool covered = hotspotCovered(*hotspot, *window, m_rootView.lock().get());
    m_popoverContainer->setHidden(!overlayShown);
    return covered;
}

void F2EducationPopoverPresenter::presentPopoversTurnedOffMessage() {
    dismissPopovers();
    auto& loop = platform::RunLoop::main();
    // A dismissal pending from an earlier message would cut this one short.
    loop.cancelPerforms(&dismissTag_);
    m_popoverContainer->showTurnedOffMessage();
    std::weak_ptr<F2EducationPopoverPresenter> weakSelf =
        std::static_pointer_cast<F2EducationPopoverPresenter>(shared_from_this());
    loop.performAfter(
        kTurnedOffMessageSeconds,
        [weakSelf] {
            if (auto self = weakSelf.lock()) self->dismissPopovers();
        },
        &dismissTag_);
}

void F2EducationPopoverPresenter::dismissPopovers() {
    if (!m_popoverContainer) return;
    // The list shrinks with each removal, so it is read anew each round instead of being iterated
    // over.
    while (!m_popoverContainer->subviews().empty()) {
        auto last = m_popoverContainer->subviews().back();
        last->removeFromSuperview();
    }
    m_popoverContainer->setHidden(true);
}
