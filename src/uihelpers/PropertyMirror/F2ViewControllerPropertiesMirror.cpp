#include "src/uihelpers/PropertyMirror/F2ViewControllerPropertiesMirror.h"

#include "platform/ui/NavigationItem.h"
#include "src/shell/F2ViewController/F2ViewController.h"

std::shared_ptr<F2ViewControllerPropertiesMirror> F2ViewControllerPropertiesMirror::mirrorPropertiesOfViewController(
    const std::shared_ptr<F2ViewController>& mirrored, const std::shared_ptr<F2ViewController>& base) {
    std::shared_ptr<F2ViewControllerPropertiesMirror> mirror(new F2ViewControllerPropertiesMirror());
    mirror->m_mirrored = mirrored;
    mirror->m_base = base;
    return mirror;
}

F2ViewControllerPropertiesMirror::~F2ViewControllerPropertiesMirror() { stop(); }

void F2ViewControllerPropertiesMirror::start() {
    if (m_started || !m_mirrored) return;
    m_started = true;
    m_mirrored->stackItem()->addDelegate(shared_from_this());
    std::weak_ptr<F2ViewControllerPropertiesMirror> weakSelf =
        std::static_pointer_cast<F2ViewControllerPropertiesMirror>(shared_from_this());
    m_navigationObserver = m_mirrored->navigationItem()->addObserver([weakSelf](bool) {
        if (auto self = weakSelf.lock()) self->mirroredNavigationItemDidChange();
    });
    m_settingsAppNameObservation =
        m_mirrored->keyValueObservable().observe("settingsAppName", [weakSelf](const platform::KeyValueChange& change) {
            auto self = weakSelf.lock();
            if (self && self->mirrorSettingsAppName && change.newValue.isString()) self->updateSettingsAppName();
        });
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
    m_mirrored->stackItem()->removeDelegate(this);
    m_mirrored->navigationItem()->removeObserver(m_navigationObserver);
    m_navigationObserver = 0;
    m_settingsAppNameObservation.reset();
}

void F2ViewControllerPropertiesMirror::updateTitle() {
    auto base = m_base.lock();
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
    const bool hidesMasterView = item->hidesMasterView();
    item->duplicatePropertiesFromStackItem(*m_mirrored->stackItem());
    if (modal) item->setHidesMasterView(hidesMasterView);
}

void F2ViewControllerPropertiesMirror::updateRightBarButtonItems() {
    auto base = m_base.lock();
    const auto& items = m_mirrored->navigationItem()->rightBarButtonItems();
    if (!base || base->navigationItem()->rightBarButtonItems() == items) return;
    base->navigationItem()->setRightBarButtonItems(items);
}

void F2ViewControllerPropertiesMirror::updateLeftBarButtonItems() {
    auto base = m_base.lock();
    const auto& items = m_mirrored->navigationItem()->leftBarButtonItems();
    if (!base || base->navigationItem()->leftBarButtonItems() == items) return;
    base->navigationItem()->setLeftBarButtonItems(items);
}

void F2ViewControllerPropertiesMirror::mirroredNavigationItemDidChange() {
    if (mirrorTitle) updateTitle();
    if (mirrorNavigationItems) {
        // Buttons taken away altogether leave the base's own in place (the start copies an empty
        // side as it is).
        if (!m_mirrored->navigationItem()->rightBarButtonItems().empty()) updateRightBarButtonItems();
        if (!m_mirrored->navigationItem()->leftBarButtonItems().empty()) updateLeftBarButtonItems();
    }
}

void F2ViewControllerPropertiesMirror::stackItemDidUpdate(F2AppStackItem&) {
    if (mirrorStackItem) updateStackItem();
}
