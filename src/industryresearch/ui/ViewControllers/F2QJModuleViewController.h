#pragma once

#include <memory>

#include "src/industryresearch/API/F2QJDataServiceDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2QJIndustry;
class F2QJLink;
class F2QJRegion;
class F2SegmentedControl;

// One module of an industry's layout in one region ("Autos, Europe - Returns"), in the detail
// column: a selector with one segment per sub-element (hidden with one) and below it the child
// screen of the chosen element (grid, chapters, research or news list, overview). The child's
// bar items and home-widget data become this screen's. Opened from a link before the layout is
// known, it takes its module from the layout the module group list forwards. Sends no request.
// The view and its selector are built in code.
class F2QJModuleViewController : public F2ViewController, public F2QJDataServiceDelegate {
public:
    static std::shared_ptr<F2QJModuleViewController> create(std::shared_ptr<F2QJLayoutElement> module, std::shared_ptr<F2QJIndustry> industry,
                                                            std::shared_ptr<F2QJRegion> region, std::shared_ptr<F2QJLink> link,
                                                            const std::shared_ptr<F2UserContext>& userContext);
    F2QJModuleViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2QJLayoutElement> module,
                             std::shared_ptr<F2QJIndustry> industry, std::shared_ptr<F2QJRegion> region, std::shared_ptr<F2QJLink> link);
    ~F2QJModuleViewController() override;

    const std::shared_ptr<F2QJLayoutElement>& module() const { return m_module; }
    const std::shared_ptr<F2QJLayoutElement>& currentElement() const { return m_currentElement; }
    const std::shared_ptr<F2QJIndustry>& industry() const { return m_industry; }
    const std::shared_ptr<F2QJRegion>& region() const { return m_region; }
    const std::shared_ptr<F2QJLink>& qjLink() const { return m_qjLink; }
    const std::shared_ptr<F2SegmentedControl>& subModuleSelector() const { return m_subModuleSelector; }
    void setSubModuleSelector(std::shared_ptr<F2SegmentedControl> selector) { m_subModuleSelector = std::move(selector); }
    const std::shared_ptr<platform::ui::ViewController>& childViewController() const { return m_childViewController; }

    // Takes the module from the layout when the screen has none yet.
    void didGetLayout(const List<F2QJLayoutElement>& elements, const Query& query) override;
    void subModuleSelectorChanged();
    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }

    void initializeModule();
    std::shared_ptr<platform::ui::ViewController> childViewControllerForModule(const std::shared_ptr<F2QJLayoutElement>& element);
    void switchToChildViewController(const std::shared_ptr<platform::ui::ViewController>& child);

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void detachChild();

    std::shared_ptr<F2QJLayoutElement> m_module;
    std::shared_ptr<F2QJLayoutElement> m_currentElement;
    std::shared_ptr<F2QJLink> m_qjLink;
    std::shared_ptr<F2SegmentedControl> m_subModuleSelector;
    std::shared_ptr<platform::ui::ViewController> m_childViewController;
    std::shared_ptr<F2QJIndustry> m_industry;
    std::shared_ptr<F2QJRegion> m_region;
};
