#include "src/shell/Links/F2CommandLink.h"

#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Text/KXNSString.h"
#include "src/shell/core/Commands/F2Command.h"

F2CommandLink::F2CommandLink(platform::text::Range range, std::string linkText, std::string displayText,
                             std::uint32_t index)
    : linkRange_(range), linkText_(std::move(linkText)), displayText_(std::move(displayText)), linkIndex_(index) {}

std::shared_ptr<F2CommandLink> F2CommandLink::create(platform::text::Range range, std::string linkText,
                                                     std::string displayText, std::uint32_t index,
                                                     const std::shared_ptr<F2CommandManager>& commandSystem) {
    auto link = std::make_shared<F2CommandLink>(range, std::move(linkText), std::move(displayText), index);
    if (commandSystem) link->linkCommand_ = commandSystem->commandWithString(link->linkText_);
    return link;
}

std::string F2CommandLink::linkURLString() const { return "kxa://" + KXNSString::stringByEscapingURL(linkText_); }

std::string F2CommandLink::linkIndexString() const { return std::to_string(linkIndex_); }

std::string F2CommandLink::description() const { return "LINK{" + linkText_ + "}"; }
