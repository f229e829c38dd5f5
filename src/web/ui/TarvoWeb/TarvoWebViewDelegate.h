#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

// The owner of a web page (the web root screen): what the page's "app" and "appnavigation"
// services ask of it. Every operation answers "not handled" by default; `implements` says which
// of the optional ones (the pad's master and detail stacks, the stack replacement) the owner
// takes, since the services skip an operation the owner does not take.
class TarvoWebViewDelegate {
public:
    enum class Optional { PushOnMaster, PushOnDetail, SetOnMaster, SetOnDetail, PopMaster, PopDetail, ReplaceStack };

    virtual ~TarvoWebViewDelegate() = default;
    virtual bool implements(Optional) const { return false; }

    virtual void setPageTitle(const std::string&) {}
    virtual void needsMarketDataUnlock() {}
    virtual bool canUseCommand(const std::optional<std::string>&) { return false; }
    virtual void runCommand(const std::optional<std::string>&) {}
    virtual void pushWebPage(const std::string& package, const std::string& file, const std::optional<std::string>& data) {
        (void)package, (void)file, (void)data;
    }
    virtual void pushNativeScreen(const std::string& screen, const std::optional<std::string>& data) { (void)screen, (void)data; }
    virtual void pushCommand(const std::optional<std::string>&) {}
    virtual void pop(std::int64_t count, const std::optional<std::string>& data) { (void)count, (void)data; }
    virtual void setLinkedBy(const std::optional<std::string>&) {}
    virtual std::optional<std::string> linkedFrom() { return std::nullopt; }
    virtual bool canAddToolbarIcon(std::int64_t) { return false; }
    virtual void addToolbarIcon(std::int64_t) {}
    virtual void clearToolbarIcons() {}
    virtual bool canAddNavbarButton(const std::string&) { return false; }
    virtual void addNavbarButton(std::int64_t systemItem, const std::string& name) { (void)systemItem, (void)name; }
    virtual void clearNavbarButton() {}
    virtual void enableNavbarButton(const std::string&) {}
    virtual void disableNavbarButton(const std::string&) {}
    virtual bool canHandleURI(const std::optional<std::string>&) { return false; }
    virtual void handleURI(const std::optional<std::string>&) {}
    // Optional (see `implements`).
    virtual void pushWebPageOnMaster(const std::string& package, const std::string& file, const std::optional<std::string>& data) {
        (void)package, (void)file, (void)data;
    }
    virtual void pushWebPageOnDetail(const std::string& package, const std::string& file, const std::optional<std::string>& data) {
        (void)package, (void)file, (void)data;
    }
    virtual void setWebPageOnMaster(const std::string& package, const std::string& file, const std::optional<std::string>& data) {
        (void)package, (void)file, (void)data;
    }
    virtual void setWebPageOnDetail(const std::string& package, const std::string& file, const std::optional<std::string>& data) {
        (void)package, (void)file, (void)data;
    }
    virtual void popMaster(std::int64_t) {}
    virtual void popDetail(std::int64_t) {}
    // Page dictionaries, bottom first.
    virtual void replaceNavigationStack(const std::vector<platform::Value>&) {}
};
