/*
 * Keeps selected properties of one view controller copied onto another, the base. Starting
 * registers for stack item updates and observes the title, the settings app name and the bar
 * buttons, then makes a first copy of each enabled group. After that each change runs the matching
 * update method, which reads the current value from the mirrored screen and writes it to the base.
 * Stopping undoes both registrations, and destruction stops the mirror too.
 */
#include "src/uihelpers/PropertyMirror/F2ViewControllerPropertiesMirror.h"

#include "platform/ui/NavigationItem.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/uihelpers/core/KVOHelper/F2KVObserver.h"

// Copies nothing until start() is called. The base is held weakly, and the updates do nothing once
// it is gone.
std::shared_ptr<F2ViewControllerPropertiesMirror> F2ViewControllerPropertiesMirror::mirrorPropertiesOfViewController(
    const std::shared_ptr<F2ViewController>& mirrored, const std::shared_ptr<F2ViewController>& base) {
    std::shared_ptr<F2ViewControllerPropertiesMirror> mirror(new F2ViewControllerPropertiesMirror());
    mirror->m_mirrored = mirrored;
    mirror->m_base = base;
    return mirror;
}

F2ViewControllerPropertiesMirror::~F2ViewControllerPropertiesMirror() { stop(); }

void F2ViewControllerPropertiesMirror::start() {
    // A second start without a stop would register twice. After stop() the mirror can be started
    // again.
    if (m_started || !m_mirrored) return;
    m_started = true;
    m_mirrored->stackItem()->addDelegate(shared_from_this());
    // The mirror owns the observer, which owns these blocks. A shared pointer in them would form a
    // cycle, and the destructor that calls stop() would not run.
    std::weak_ptr<F2ViewControllerPropertiesMirror> weakSelf =
        std::static_pointer_cast<F2ViewControllerPropertiesMirror>(shared_from_this());
    // One observation per property, so that a change of one copies that one only: a title change
    // leaves the base's own buttons alone. Buttons the mirrored screen takes away altogether (an
    // empty list, no single item) leave the base's in place.
    m_observer = std::make_unique<F2KVObserver>();
    // The first copy is made explicitly at the end of this method.
    m_observer->setSendsInitialValues(false);
    using Mirror = F2ViewControllerPropertiesMirror;
    // `onChange` is a plain function pointer, so the lambdas passed in cannot capture and get the
    // mirror as an argument. They read the mirror flags at each change, so a flag switched after
    // start() counts from the next change on.
    const auto watch = [&](const char* keyPath, void (*onChange)(Mirror&, const platform::Value&)) {
        m_observer->observeKeyPath(keyPath, m_mirrored, [weakSelf, onChange](const F2KVObserverEvent& event) {
            if (auto self = weakSelf.lock()) onChange(*self, event.valueNew());
        });
    };
    watch("title", [](Mirror& m, const platform::Value& v) {
        if (m.mirrorTitle && v.isString()) m.updateTitle();
    });
    watch("settingsAppName", [](Mirror& m, const platform::Value& v) {
        if (m.mirrorSettingsAppName && v.isString()) m.updateSettingsAppName();
    });
    watch("navigationItem.rightBarButtonItems", [](Mirror& m, const platform::Value& v) {
        if (m.mirrorNavigationItems && v.isArray() && v.size() > 0) m.updateRightBarButtonItems();
    });
    watch("navigationItem.leftBarButtonItems", [](Mirror& m, const platform::Value& v) {
        if (m.mirrorNavigationItems && v.isArray() && v.size() > 0) m.updateLeftBarButtonItems();
    });
    // The single item is the first of the list (announced as its description, null when none):
    // copying the list gives the base that same item.
    watch("navigationItem.rightBarButtonItem", [](Mirror& m, const platform::Value& v) {
        if (m.mirrorNavigationItems && v.isString()) m.updateRightBarButtonItems();
    });
    watch("navigationItem.leftBarButtonItem", [](Mirror& m, const platform::Value& v) {
        if (m.mirrorNavigationItems && v.isString()) m.updateLeftBarButtonItems();
    });
    // The first copy has no test for empty lists, unlike the observers above: a mirrored screen
    // without buttons leaves the base without buttons too.
    if (mirrorTitle) updateTitle();
    if (mirrorSettingsAppName) updateSettingsAppName();
    if (mirrorStackItem) updateStackItem();
    if (mirrorNavigationItems) {
        updateRightBarButtonItems();
        updateLeftBarButtonItems();
    }
}

void F2ViewControllerPropertiesMirror::stop() {
    if (!m_started) return;
    m_started = false;
    // Takes the raw pointer because shared_from_this() no longer works when the destructor calls
    // this. m_mirrored is set here, since start() refuses to run without it.
    m_mirrored->stackItem()->removeDelegate(this);
    m_observer.reset();
}

void F2ViewControllerPropertiesMirror::updateTitle() {
    auto base = m_base.lock();
    // Writing only a differing title spares the base a needless change.
    if (base && base->title() != m_mirrored->title()) base->setTitle(m_mirrored->title());
}

void F2ViewControllerPropertiesMirror::updateSettingsAppName() {
    if (auto base = m_base.lock()) base->setSettingsAppName(m_mirrored->settingsAppName());
}

void F2ViewControllerPropertiesMirror::updateStackItem() {
    auto base = m_base.lock();
    if (!base) return;
    auto item = base->stackItem();
    // A screen shown modally keeps its own master rule: the stack set it from the screen it was
    // presented over.
    const bool modal = item->isModal();
    // Read before the copy below, which overwrites it. A modal base that hides the master view
    // still does so afterwards, even if the mirrored item does not.
    const bool hidesMasterView = item->hidesMasterView();
    item->duplicatePropertiesFromStackItem(*m_mirrored->stackItem());
    if (modal) item->setHidesMasterView(hidesMasterView);
}

void F2ViewControllerPropertiesMirror::updateRightBarButtonItems() {
    auto base = m_base.lock();
    const auto& items = m_mirrored->navigationItem()->rightBarButtonItems();
    // One change can arrive through both the list and the single item; the second finds equal
    // lists and stops here.
    if (!base || base->navigationItem()->rightBarButtonItems() == items) return;
    base->navigationItem()->setRightBarButtonItems(items);
}

void F2ViewControllerPropertiesMirror::updateLeftBarButtonItems() {
    auto base = m_base.lock();
    const auto& items = m_mirrored->navigationItem()->leftBarButtonItems();
    if (!base || base->navigationItem()->leftBarButtonItems() == items) return;
    base->navigationItem()->setLeftBarButtonItems(items);
}

// Any update copies the whole set of stack item properties, as the callback does not say which one
// changed.
void F2ViewControllerPropertiesMirror::stackItemDidUpdate(F2AppStackItem&) {
    if (mirrorStackItem) updateStackItem();
}
