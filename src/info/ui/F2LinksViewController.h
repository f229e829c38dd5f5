#pragma once

#include <memory>
#include <string>

#include "platform/ui/AttributedString.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelDelegate.h"

namespace platform {
class Url;
}
namespace platform::ui {
class ScrollView;
}
class F2AttributedLabel;
class F2Segue;

// "Link Support": the bundle's links text, amber, with its web links, e-mail addresses and the
// braced commands the user's command system takes in blue and tappable.
class F2LinksViewController : public F2ViewController, public F2AttributedLabelDelegate {
public:
    static constexpr const char* kTitle = "Link Support";
    static constexpr const char* kLinksResource = "F2LinksList";

    static std::shared_ptr<F2Segue> launchSegue();
    // A "tel:" URL the system can open: asks "Call: <number>" and dials on "OK". None otherwise.
    static std::shared_ptr<F2Segue> segueWithTelephoneUrl(const platform::Url& url);
    // Opens the URL when the system can.
    static std::shared_ptr<F2Segue> segueWithHttpUrl(const platform::Url& url);

    static std::shared_ptr<F2LinksViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2LinksViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2LinksViewController() override;

    // The decorated text of `text` (the bundle's links text when none is given).
    platform::ui::AttributedString attributedBody(const std::optional<std::string>& text = std::nullopt);
    const std::shared_ptr<F2AttributedLabel>& label() const { return label_; }
    void msgCompose();

    void viewDidLoad() override;
    bool implementsOpenLink() const override { return true; }
    void attributedLabelOpenLink(F2AttributedLabel& label, const std::string& link) override;
    void attributedLabelTextDidChange(F2AttributedLabel& label) override;

private:
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<F2AttributedLabel> label_;
    std::string plainText_;
};
