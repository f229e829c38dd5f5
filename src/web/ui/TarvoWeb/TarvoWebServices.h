#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"
#include "src/web/ui/TarvoWeb/TarvoWebViewService.h"

namespace Tarvo::Key {
class Store;
}
class TarvoTransport;
class TarvoWebStoreTables;

// "app": the page acts on its screen (commands, pages, native screens, links); the screen's
// appearance events, the market-data unlock and popped data go back to the page.
class TarvoWebServiceApp final : public TarvoWebViewService {
public:
    explicit TarvoWebServiceApp(std::weak_ptr<TarvoWebView> webView) : webView_(std::move(webView)) {}
    std::string serviceNamespace() const override { return "app"; }
    void unconfigure(TarvoWebView&) override { webView_.reset(); }
    std::optional<std::string> didReceive(TarvoWebView& view, const std::string& action, const std::optional<std::string>& parameter) override;
    bool takesDelegate() const override { return true; }
    void setDelegate(std::weak_ptr<TarvoWebViewDelegate> delegate) override { delegate_ = std::move(delegate); }

    void simulateMarketDataUnlock();
    void simulateViewWillAppear();
    void simulateViewDidAppear();
    void simulateViewWillDisappear();
    void simulateViewDidDisappear();
    void simulatePopData(const std::optional<std::string>& data);

private:
    void send(const char* function);
    std::weak_ptr<TarvoWebView> webView_;
    std::weak_ptr<TarvoWebViewDelegate> delegate_;
};

// "appnavigation": the page's title, toolbar icons and bar button; taps go back to the page.
class TarvoWebServiceAppNavigation final : public TarvoWebViewService {
public:
    explicit TarvoWebServiceAppNavigation(std::weak_ptr<TarvoWebView> webView) : webView_(std::move(webView)) {}
    std::string serviceNamespace() const override { return "appnavigation"; }
    void unconfigure(TarvoWebView&) override { webView_.reset(); }
    std::optional<std::string> didReceive(TarvoWebView& view, const std::string& action, const std::optional<std::string>& parameter) override;
    bool takesDelegate() const override { return true; }
    void setDelegate(std::weak_ptr<TarvoWebViewDelegate> delegate) override { delegate_ = std::move(delegate); }

    // A tap on a toolbar icon: one sender per icon, each telling the page the icon's name (icon 0's
    // sender sends "AddUser").
    void simulateToolbarAddContact() { sendToolbarCallback("AddUser"); }
    void simulateToolbarAddNote() { sendToolbarCallback("AddNote"); }
    void simulateToolbarCompose() { sendToolbarCallback("Compose"); }
    void simulateToolbarContact() { sendToolbarCallback("Contact"); }
    void simulateToolbarForward() { sendToolbarCallback("Forward"); }
    void simulateToolbarHistory() { sendToolbarCallback("History"); }
    void simulateToolbarZqNewChat() { sendToolbarCallback("ZqNewChat"); }
    void simulateToolbarZq() { sendToolbarCallback("Zq"); }
    void simulateToolbarZqSignout() { sendToolbarCallback("ZqSignout"); }
    void simulateToolbarMessage() { sendToolbarCallback("Message"); }
    void simulateToolbarMore() { sendToolbarCallback("More"); }
    void simulateToolbarPager() { sendToolbarCallback("Pager"); }
    void simulateToolbarPlus() { sendToolbarCallback("Plus"); }
    void simulateToolbarRefresh() { sendToolbarCallback("Refresh"); }
    void simulateToolbarReply() { sendToolbarCallback("Reply"); }
    void simulateToolbarSearch() { sendToolbarCallback("Search"); }
    void simulateToolbarSettings() { sendToolbarCallback("Settings"); }
    void simulateToolbarStar() { sendToolbarCallback("Star"); }
    void simulateToolbarStarOutline() { sendToolbarCallback("StarOutline"); }
    void simulateToolbarTag() { sendToolbarCallback("Tag"); }
    void simulateToolbarTrash() { sendToolbarCallback("Trash"); }
    // The sender of the owner's icon number (nothing for a number without an icon).
    void simulateToolbarIcon(std::int64_t icon);
    // A tap on the bar button.
    void simulateNavbarButton(const std::optional<std::string>& name);

private:
    void sendToolbarCallback(const char* name);
    std::weak_ptr<TarvoWebView> webView_;
    std::weak_ptr<TarvoWebViewDelegate> delegate_;
};

// "log": the page's trace lines, in the WEBAPP category.
class TarvoWebServiceLog final : public TarvoWebViewService {
public:
    std::string serviceNamespace() const override { return "log"; }
    std::optional<std::string> didReceive(TarvoWebView& view, const std::string& action, const std::optional<std::string>& parameter) override;
};

// "store": the package's store and cache tables of this user.
class TarvoWebServiceStore final : public TarvoWebViewService {
public:
    TarvoWebServiceStore(std::int64_t ownerUuid, const std::string& packageName, std::shared_ptr<Tarvo::Key::Store> keyStore);
    ~TarvoWebServiceStore() override;
    std::string serviceNamespace() const override { return "store"; }
    std::optional<std::string> didReceive(TarvoWebView& view, const std::string& action, const std::optional<std::string>& parameter) override;
    TarvoWebStoreTables& tables() { return *tables_; }

private:
    std::unique_ptr<TarvoWebStoreTables> tables_;
};

// "transport": the page's own gateway requests by application id, and the connection's state.
class TarvoWebServiceTransport final : public platform::Object,
                                       public TarvoWebViewService,
                                       public TarvoTransportStateRunningObserver {
public:
    static std::shared_ptr<TarvoWebServiceTransport> create(std::weak_ptr<TarvoWebView> webView, std::shared_ptr<TarvoTransport> transport);
    TarvoWebServiceTransport(std::weak_ptr<TarvoWebView> webView, std::shared_ptr<TarvoTransport> transport);
    ~TarvoWebServiceTransport() override;

    std::string serviceNamespace() const override { return "transport"; }
    void configureWebView(TarvoWebView& view) override;
    void unconfigure(TarvoWebView&) override { webView_.reset(); }
    std::optional<std::string> didReceive(TarvoWebView& view, const std::string& action, const std::optional<std::string>& parameter) override;

    // Both post their page call to the main queue, whatever thread they are called on.
    void handleTransportResponse(const std::vector<std::uint8_t>& payload, std::int64_t callbackId);
    void handleTransportError(const std::string& error, std::int64_t callbackId);

    void runningStateDidStart() override;
    void runningStateDidStop() override;

private:
    void sendConnectionEvent(const char* function);

    std::weak_ptr<TarvoWebView> webView_;
    std::shared_ptr<TarvoTransport> transport_;
    std::int64_t requestId_ = 0;
};
