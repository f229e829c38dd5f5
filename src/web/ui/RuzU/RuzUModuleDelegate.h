#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace platform::ui {
class ViewController;
}
class F2UserContext;

// Hears the data a page returns when a page pushed above it closes (nothing when the host's view
// shows again with no pushed page to report).
class RuzUPopPageDelegate {
public:
    virtual ~RuzUPopPageDelegate() = default;
    virtual void didPopWithData(const std::optional<platform::Value>& data) = 0;
};

// What the modules of a page ask of the screen that hosts it (the web root screen).
class RuzUModuleDelegate {
public:
    virtual ~RuzUModuleDelegate() = default;
    virtual void unlockMarketData() {}
    virtual void pushCommand(const std::string&) {}
    virtual void pushPage(const std::string& file, const std::optional<platform::Value>& data, std::weak_ptr<RuzUPopPageDelegate> popDelegate) {
        (void)file, (void)data, (void)popDelegate;
    }
    virtual void popPageWithData(const std::optional<platform::Value>&) {}
    virtual bool supportedCommand(const std::string&) { return false; }
    virtual std::shared_ptr<platform::ui::ViewController> contactSelector(const std::string& title, bool internalUsersOnly,
                                                                          bool kestrolanUsersOnly,
                                                                          std::function<void(const platform::Value&)> onSelected) {
        (void)title, (void)internalUsersOnly, (void)kestrolanUsersOnly, (void)onSelected;
        return nullptr;
    }
    virtual std::shared_ptr<platform::ui::ViewController> viewController() const { return nullptr; }
    virtual std::shared_ptr<F2UserContext> userContext() const { return nullptr; }
    virtual std::string hostTitle() const { return {}; }
    virtual void setHostTitle(const std::string&) {}
    virtual std::weak_ptr<RuzUPopPageDelegate> ruzUPopPageDelegate() const { return {}; }
    virtual void setRuzUPopPageDelegate(std::weak_ptr<RuzUPopPageDelegate>) {}
};
