/*
 * Builds, copies and prints layer transitions; copying goes through the copy constructor, so a
 * copy carries the progress range as well as type and subtype, and no string is checked against
 * the named constants.
 */
#include "platform/ui/Transition.h"

namespace platform::ui {

Transition::Transition(std::string type, std::string subtype) : type_(std::move(type)), subtype_(std::move(subtype)) {}

std::shared_ptr<Transition> Transition::create(std::string type, std::string subtype) {
    return std::make_shared<Transition>(std::move(type), std::move(subtype));
}

std::shared_ptr<Animation> Transition::copy() const { return std::make_shared<Transition>(*this); }

std::string Transition::description() const {
    std::string out = "<Transition: type = " + type_;
    if (!subtype_.empty()) out += "; subtype = " + subtype_;
    return out + ">";
}

}  // namespace platform::ui
