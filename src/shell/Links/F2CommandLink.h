#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/text/Range.h"

class F2Command;
class F2CommandManager;

// One braced command found in a text: where its displayed part stands (UTF-16 units of the
// searched text), the command text, the part of the text it covers (the command text, except for
// a command split over two HTML lines), its number within one search and the command made from
// it by the user's command manager (nothing without one).
class F2CommandLink {
public:
    static std::shared_ptr<F2CommandLink> create(platform::text::Range range, std::string linkText,
                                                 std::string displayText, std::uint32_t index,
                                                 const std::shared_ptr<F2CommandManager>& commandSystem);

    // "kxa://" and the percent-escaped link text.
    std::string linkURLString() const;
    std::string linkIndexString() const;
    // "LINK{<link text>}".
    std::string description() const;

    const std::string& linkText() const { return linkText_; }
    platform::text::Range linkRange() const { return linkRange_; }
    std::uint32_t linkIndex() const { return linkIndex_; }
    const std::shared_ptr<F2Command>& linkCommand() const { return linkCommand_; }
    const std::string& displayText() const { return displayText_; }

    F2CommandLink(platform::text::Range range, std::string linkText, std::string displayText, std::uint32_t index);

private:
    platform::text::Range linkRange_;
    std::string linkText_;
    std::string displayText_;
    std::uint32_t linkIndex_ = 0;
    std::shared_ptr<F2Command> linkCommand_;
};
