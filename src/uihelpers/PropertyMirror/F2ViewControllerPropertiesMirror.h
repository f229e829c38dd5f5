#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"

class F2KVObserver;
class F2ViewController;

// Makes a container screen (the base) show the title, settings-app name, app-stack item settings
// and navigation bar buttons of the screen it contains (the mirrored one), and keeps them in step
// while the contained screen changes them. The owner sets the flags it wants, calls `start`, and
// ends the mirroring by dropping the mirror. Main thread.
class F2ViewControllerPropertiesMirror : public platform::Object, public F2AppStackItemDelegate {
public:
    static std::shared_ptr<F2ViewControllerPropertiesMirror> mirrorPropertiesOfViewController(
        const std::shared_ptr<F2ViewController>& mirrored, const std::shared_ptr<F2ViewController>& base);
    ~F2ViewControllerPropertiesMirror() override;

    bool mirrorTitle = false;
    bool mirrorSettingsAppName = false;
    bool mirrorStackItem = false;
    bool mirrorNavigationItems = false;

    const std::shared_ptr<F2ViewController>& mirroredViewController() const { return m_mirrored; }
    std::shared_ptr<F2ViewController> baseViewController() const { return m_base.lock(); }

    void start();
    void stop();

    void updateTitle();
    void updateSettingsAppName();
    void updateStackItem();
    void updateRightBarButtonItems();
    void updateLeftBarButtonItems();

    void stackItemDidUpdate(F2AppStackItem& item) override;

private:
    F2ViewControllerPropertiesMirror() = default;

    std::shared_ptr<F2ViewController> m_mirrored;
    std::weak_ptr<F2ViewController> m_base;
    bool m_started = false;
    // The six observations of the mirrored screen while started.
    std::unique_ptr<F2KVObserver> m_observer;
};
