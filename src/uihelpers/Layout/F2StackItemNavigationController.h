#pragma once

#include <memory>
#include <vector>

#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationControllerDelegate.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"

// A navigation controller for screens pushed inside a presented flow: it watches the app-stack
// item of every screen on its stack and shows or hides its navigation bar as the top screen's
// item asks (`hidesNavigationBar`). It is its own navigation delegate. Made with `create`.
// Main thread only.
class F2StackItemNavigationController : public platform::ui::NavigationController,
                                        public platform::ui::NavigationControllerDelegate,
                                        public F2AppStackItemDelegate {
public:
    static std::shared_ptr<F2StackItemNavigationController> create(std::shared_ptr<platform::ui::ViewController> root);
    ~F2StackItemNavigationController() override;

    void pushViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated) override;
    std::shared_ptr<platform::ui::ViewController> popViewController(bool animated) override;
    void setViewControllers(std::vector<std::shared_ptr<platform::ui::ViewController>> controllers,
                            bool animated = false) override;
    std::vector<std::shared_ptr<platform::ui::ViewController>> popToViewController(
        const std::shared_ptr<platform::ui::ViewController>& controller, bool animated) override;
    std::vector<std::shared_ptr<platform::ui::ViewController>> popToRootViewController(bool animated) override;

    void applyStackItemProperties(const F2AppStackItem& item, bool animated);
    void applyStackItemPropertiesOfViewController(const std::shared_ptr<platform::ui::ViewController>& controller,
                                                  bool animated);

    void willShowViewController(platform::ui::NavigationController& navigation, platform::ui::ViewController& controller,
                                bool animated) override;
    void stackItemDidUpdate(F2AppStackItem& item) override;

private:
    F2StackItemNavigationController() = default;
    void registerWith(const std::shared_ptr<platform::ui::ViewController>& controller);
    void withdrawFrom(const std::shared_ptr<platform::ui::ViewController>& controller);
    void registerWithAll();
    void withdrawFromAll();
};
