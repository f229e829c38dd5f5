#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/text/Range.h"
#include "platform/ui/Geometry.h"

class F2MessageComposeBodyDelegate;
namespace platform::ui {
class Responder;
class View;
}  // namespace platform::ui

// The body editor behind every compose screen: plain text over a text view, or rich text over the
// editing page. The compose header sits inside the editor's scrolling area, above the text.
class F2MessageComposeBody {
public:
    virtual ~F2MessageComposeBody() = default;
    virtual void setHeaderSize(platform::ui::Size size) = 0;
    virtual void setSelectedRange(platform::text::Range range) = 0;
    virtual std::shared_ptr<platform::ui::View> uiResponder() const = 0;
    virtual void becomeFirstResponder() = 0;
    // The original-message object of a rich-text compose.
    virtual void setHtmlMessageCompose(const platform::Value& original) = 0;
    virtual std::shared_ptr<platform::ui::View> view() const = 0;
    // The current body (plain text, or HTML); none while a rich page is not ready.
    virtual std::optional<std::string> text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual std::shared_ptr<F2MessageComposeBodyDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<F2MessageComposeBodyDelegate> delegate) = 0;
    virtual std::shared_ptr<platform::ui::View> headerView() const = 0;
    virtual void setHeaderView(const std::shared_ptr<platform::ui::View>& header) = 0;
    virtual platform::text::Range selectedRange() const = 0;
    virtual double height() const = 0;
    virtual void setHeight(double height) = 0;
    virtual double top() const = 0;
};
