/*
 * Validates the phone-system numbers of a reply and formats them for display. The fromDictionary
 * methods return null unless the required members have the right type; the constructors check
 * nothing. A callable option also builds a JSON value of its type, call mode and number, by which
 * F2RingOptionList recognises a remembered choice.
 */
#include "src/people/Model/Ring/F2RingOption.h"

#include "src/people/Model/F2PeopleJsonReads.h"

namespace R = F2PeopleJsonReads;

bool F2RingOption::isTieExtension() const { return type_ == "Tie-Extension" || type_ == "Tie-Extn"; }

std::string F2RingOption::displayNumber() const {
    if (isTieExtension() && number_.size() == 7) return "(" + number_.substr(0, 3) + ") " + number_.substr(3);
    return number_;
}

std::shared_ptr<F2RingOption> F2RingOption::fromDictionary(const platform::Value& entry) {
    if (!entry.isDictionary()) return nullptr;
    const auto type = R::optionalString(entry, "Type");
    const auto* selected = entry.find("IsSelected");
    if (!type || !selected || !selected->isBool()) return nullptr;
    // A missing "DisplayNumber" becomes an empty number here, which lets a tie-extension without a
    // number through; the callable kind below refuses such an entry.
    return std::make_shared<F2RingOption>(*type, R::string(entry, "DisplayNumber"), selected->boolValue());
}

F2RingCallableOption::F2RingCallableOption(std::string type, std::string number, bool selected, std::string callMode)
    : F2RingOption(std::move(type), std::move(number), selected), callMode_(std::move(callMode)) {
    // Uses the accessors and `callMode_` because the parameters have already been moved from. The
    // selected mark is left out, so marking an option doesn't change what it compares equal to.
    comparableJson_ = platform::Value::dictionary({{"type", this->type()}, {"callMode", callMode_}, {"number", this->number()}});
}

std::shared_ptr<F2RingCallableOption> F2RingCallableOption::fromDictionary(const platform::Value& entry) {
    if (!entry.isDictionary()) return nullptr;
    const auto type = R::optionalString(entry, "Type");
    const auto number = R::optionalString(entry, "DisplayNumber");
    const auto mode = R::optionalString(entry, "CallMode");
    const auto* selected = entry.find("IsSelected");
    if (!type || !number || !mode || !selected || !selected->isBool()) return nullptr;
    return std::make_shared<F2RingCallableOption>(*type, *number, selected->boolValue(), *mode);
}
