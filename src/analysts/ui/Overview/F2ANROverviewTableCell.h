#pragma once

#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

class F2ANROverviewViewControllerPhone;
class F2UserContext;
class F2ViewController;
namespace platform::ui {
class ViewController;
}

// The phone quote's one "Analyst Recommendations" row: it shows a phone overview panel that
// becomes a child of the quote screen (the owner). Both are held weakly: the owner holds the panel.
class F2ANROverviewTableCell : public F2TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "F2ANRCell";

    static std::shared_ptr<F2ANROverviewTableCell> initWithOwner(const std::shared_ptr<F2ViewController>& owner,
                                                                 const std::string& reuseIdentifier = kReuseIdentifier);
    using F2TableViewCell::F2TableViewCell;

    // Replaces the panel shown by a new one for the security; it is built at once.
    void reloadWithUserContext(const std::shared_ptr<F2UserContext>& userContext, const std::string& ticker, const std::string& security);
    // "See More" of the section header.
    void launchANR();
    // Shows the given screen over the whole of the owner, as its child.
    void ANROverviewViewControllerNeedsFullscreenViewController(const std::shared_ptr<platform::ui::ViewController>& controller);

    std::shared_ptr<F2ViewController> owner() const { return owner_.lock(); }
    std::shared_ptr<F2ANROverviewViewControllerPhone> overviewViewController() const { return overview_.lock(); }

private:
    std::weak_ptr<F2ViewController> owner_;
    std::weak_ptr<F2ANROverviewViewControllerPhone> overview_;
};
