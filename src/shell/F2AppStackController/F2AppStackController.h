#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"

namespace platform::ui {
class Color;
class Image;
}  // namespace platform::ui

class F2App;
class F2AppStackControllerDelegate;
class F2Segue;
class F2UserContext;
class F2WidgetController;

// Which navigation stack of an app stack an operation means: the phone form has one and ignores
// it; the pad's split form maps the detail context to its detail side and any other to the master.
inline constexpr int F2AppStackContextMaster = 0;
inline constexpr int F2AppStackContextDetail = 1;

inline constexpr std::uint32_t F2AppStackStateUninitialized = 0;
inline constexpr std::uint32_t F2AppStackStateInactive = 1;
inline constexpr std::uint32_t F2AppStackStateActive = 2;

// The container of one feature app's screens: the operations every feature uses to move between
// screens (push, replace, pop, read by context, present modally, perform segues), the items of the
// screens shown in the master and detail places (watched, and handed to the delegate whenever
// they are presented), and the menu. The forms (phone, split) implement the hooks; the base
// forwards the context-free forms with the master context. Main thread only.
class F2AppStackController : public platform::ui::ViewController, public F2AppStackItemDelegate {
public:
    using ViewControllers = std::vector<std::shared_ptr<platform::ui::ViewController>>;

    F2AppStackController(const std::shared_ptr<F2App>& app, const std::shared_ptr<F2UserContext>& userContext);
    ~F2AppStackController() override;

    const std::shared_ptr<F2App>& app() const { return m_app; }
    std::shared_ptr<F2UserContext> userContext() const { return m_userContext.lock(); }
    std::shared_ptr<F2AppStackControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<F2AppStackControllerDelegate>& delegate) { m_delegate = delegate; }
    bool hasInitialized() const { return m_hasInitialized; }
    void setHasInitialized(bool v) { m_hasInitialized = v; }
    std::uint32_t state() const;
    virtual bool canPresentAppStackModalViewControllers() const { return false; }

    // --- Items.
    virtual std::shared_ptr<F2AppStackItem> masterStackItem() const { return m_masterStackItem; }
    std::shared_ptr<F2AppStackItem> detailStackItem() const { return m_detailStackItem; }
    // Called once by the app after making the stack: performs the app's launch segue, if any.
    virtual void initializeAppStack();
    virtual void presentMasterStackItem(const std::shared_ptr<F2AppStackItem>& item, bool animated);
    virtual void presentDetailStackItem(const std::shared_ptr<F2AppStackItem>& item, bool animated);
    virtual void presentStackItems() {}
    void stackItemDidUpdate(F2AppStackItem&) override {}

    // --- Screens.
    void pushViewController(const std::shared_ptr<platform::ui::ViewController>& controller, bool animated);
    virtual void pushViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int context,
                                    bool animated);
    void setViewControllers(const ViewControllers& controllers, bool animated);
    virtual void setViewControllers(const ViewControllers& controllers, int context, bool animated);
    void setViewController(const std::shared_ptr<platform::ui::ViewController>& controller, bool animated);
    virtual void setViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int context,
                                   bool animated);
    virtual void setOrPushDetailViewController(const std::shared_ptr<platform::ui::ViewController>& controller,
                                               bool animated);
    void popToRootViewControllerAnimated(bool animated);
    virtual void popToRootViewControllerAnimated(bool animated, int context);
    void popViewControllerAnimated(bool animated);
    virtual void popViewControllerAnimated(bool animated, int context);
    void popToViewController(const std::shared_ptr<platform::ui::ViewController>& controller, bool animated);
    virtual void popToViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int context,
                                     bool animated);
    ViewControllers viewControllers() const { return viewControllersForContext(F2AppStackContextMaster); }
    virtual ViewControllers viewControllersForContext(int context) const;
    std::shared_ptr<platform::ui::ViewController> topViewController() const;
    std::shared_ptr<platform::ui::ViewController> topViewControllerForContext(int context) const;
    std::shared_ptr<platform::ui::ViewController> rootViewController() const;
    std::shared_ptr<platform::ui::ViewController> rootViewControllerForContext(int context) const;
    virtual void refreshVisibleViewControllers() {}

    // --- Segues: the forms run their own and hand other apps' to the delegate.
    virtual void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated);

    // --- Modal screens. Styles and animations are the pad's modal container's; the phone form
    // presents nothing through the sized forms.
    void presentModalViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int style);
    virtual void presentModalViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int style,
                                            bool navigationController, int animation);
    virtual void presentModalViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int style,
                                            bool navigationController, int animation, platform::ui::Size size);
    virtual void presentModalViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int style,
                                            bool navigationController, int animation, platform::ui::Size landscapeSize,
                                            platform::ui::Size portraitSize);
    void dismissModalViewController();
    virtual void dismissModalViewControllerWithAnimation(int animation) { (void)animation; }
    // The platform's presentation; a screen already presented is dismissed first.
    void presentViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated,
                               std::function<void()> completion = {}) override;
    // The same as presentViewController without completion.
    void presentModalViewControllerAnimated(const std::shared_ptr<platform::ui::ViewController>& controller, bool animated);

    // --- Menu and widgets.
    void showMenuAnimated(bool animated);
    // A message in the status bar of the user view holding the stack, gone by itself after
    // `duration` seconds (nothing without a user view).
    void displayTransientMessage(const std::string& message, const platform::ui::Color& color,
                                 const std::shared_ptr<platform::ui::Image>& image, double duration);
    // Shows the home screen at the widget through the home app's segue (none without a home app).
    void viewWidgetController(const std::shared_ptr<F2WidgetController>& widgetController, bool duzInAnimation);
    // Adds the shown screen to the home screen (the add-widget button's action): the detail item's
    // add-widget block when it has one and either item carries widget data, else the standard
    // add-to-home popover from the sender (a view or a bar item).
    void addWidget(const std::shared_ptr<platform::Object>& sender);
    // The standard popover comes from the home screens' library, which knows the widget appender and
    // the add screen; it reads the stack's items. Without one, the standard path shows nothing.
    using AddWidgetPresenter = std::function<void(F2AppStackController& stack, const std::shared_ptr<platform::Object>& sender)>;
    static void setAddWidgetPresenter(AddWidgetPresenter presenter);
    static bool hasAddWidgetPresenter();

    // --- The platform's.
    void viewWillAppear(bool animated) override;
    bool shouldAutorotate() const override { return true; }
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override {
        return platform::InterfaceOrientationMask::All;
    }
    platform::ui::StatusBarStyle preferredStatusBarStyle() const override {
        return platform::ui::StatusBarStyle::LightContent;
    }

protected:
    void replaceItem(std::shared_ptr<F2AppStackItem>& slot, const std::shared_ptr<F2AppStackItem>& item);
    std::shared_ptr<F2AppStackController> selfStack();

private:
    std::shared_ptr<F2AppStackItem> m_masterStackItem;
    std::shared_ptr<F2AppStackItem> m_detailStackItem;
    bool m_hasInitialized = false;
    std::weak_ptr<F2UserContext> m_userContext;
    std::shared_ptr<F2App> m_app;
    std::weak_ptr<F2AppStackControllerDelegate> m_delegate;
};
