#pragma once

#include <memory>
#include <optional>
#include <string>

class TarvoWebView;
class TarvoWebViewDelegate;

// One service of the page's "tarvoweb" bridge: the page calls an action with one parameter text
// and gets the reply text back before its navigation returns. Main thread.
class TarvoWebViewService {
public:
    virtual ~TarvoWebViewService() = default;
    // The URL host that reaches it (matched in lower case).
    virtual std::string serviceNamespace() const = 0;
    // The page was initialised.
    virtual void configureWebView(TarvoWebView&) {}
    // The view goes away: the service lets go of it.
    virtual void unconfigure(TarvoWebView&) {}
    virtual std::optional<std::string> didReceive(TarvoWebView& view, const std::string& action,
                                                  const std::optional<std::string>& parameter) = 0;
    // Services that act on the owner take it here.
    virtual bool takesDelegate() const { return false; }
    virtual void setDelegate(std::weak_ptr<TarvoWebViewDelegate>) {}
};
