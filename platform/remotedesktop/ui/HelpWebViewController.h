#pragma once

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace platform::ui {
class WebView;
}

namespace platform::remotedesktop {

// One help page: the address's page in a web view, fetched over https (verified against
// `caFile`) once the view loads; any other address shows nothing.
class HelpWebViewController : public platform::ui::ViewController {
public:
    static std::shared_ptr<HelpWebViewController> create(std::string caFile);
    explicit HelpWebViewController(std::string caFile) : caFile_(std::move(caFile)) {}

    void setUrlAddress(std::string address) { urlAddress_ = std::move(address); }
    const std::string& urlAddress() const { return urlAddress_; }
    const std::shared_ptr<platform::ui::WebView>& webView() const { return webView_; }

    void loadView() override;
    void viewDidLoad() override;

private:
    std::string caFile_;
    std::string urlAddress_;
    std::shared_ptr<platform::ui::WebView> webView_;
};

}  // namespace platform::remotedesktop
