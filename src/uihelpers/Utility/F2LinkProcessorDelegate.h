#pragma once

#include <memory>
#include <optional>

class Link;
namespace platform {
class Url;
}

// Opens the links an F2LinkProcessor hands over. Every operation is optional: none (nullopt)
// means the delegate does not implement it, and the processor answers NO.
class F2LinkProcessorDelegate {
public:
    virtual ~F2LinkProcessorDelegate() = default;
    virtual std::optional<bool> handleViewLink(const std::shared_ptr<Link>& link) {
        (void)link;
        return std::nullopt;
    }
    virtual std::optional<bool> handleSecurityLink(const std::shared_ptr<Link>& link) {
        (void)link;
        return std::nullopt;
    }
    virtual std::optional<bool> handleCommandLink(const std::shared_ptr<Link>& link) {
        (void)link;
        return std::nullopt;
    }
    virtual std::optional<bool> handleURL(const platform::Url& url) {
        (void)url;
        return std::nullopt;
    }
    virtual std::optional<bool> canHandleURL(const platform::Url& url) {
        (void)url;
        return std::nullopt;
    }
};
