#pragma once

#include <memory>
#include <string>

#include "platform/ui/Animation.h"

namespace platform::ui {

// A transition of a whole layer from its former look to its present one (a cross-fade, a push,
// ...), added under a key ("transition" by convention; the key decides what replaces what). The
// headless screen shows the end state at once and records the transition.
class Transition : public Animation {
public:
    // Types and subtypes, as strings so that view transitions can name theirs ("flipFromLeft",
    // "curlUp", ...).
    static constexpr const char* kFade = "fade";
    static constexpr const char* kMoveIn = "moveIn";
    static constexpr const char* kPush = "push";
    static constexpr const char* kReveal = "reveal";
    static constexpr const char* kFromRight = "fromRight";
    static constexpr const char* kFromLeft = "fromLeft";
    static constexpr const char* kFromTop = "fromTop";
    static constexpr const char* kFromBottom = "fromBottom";

    static std::shared_ptr<Transition> create(std::string type = kFade, std::string subtype = {});
    std::shared_ptr<Animation> copy() const override;

    const std::string& type() const { return type_; }
    void setType(std::string type) { type_ = std::move(type); }
    const std::string& subtype() const { return subtype_; }
    void setSubtype(std::string subtype) { subtype_ = std::move(subtype); }
    double startProgress() const { return startProgress_; }
    void setStartProgress(double p) { startProgress_ = p; }
    double endProgress() const { return endProgress_; }
    void setEndProgress(double p) { endProgress_ = p; }

    std::string description() const override;

    Transition(std::string type, std::string subtype);
    Transition(const Transition& other) = default;

private:
    std::string type_;
    std::string subtype_;
    double startProgress_ = 0;
    double endProgress_ = 1;
};

}  // namespace platform::ui
