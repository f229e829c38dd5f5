#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"

// The title of the tie-extension entry screen, and one of the two tie-extension kinds.
inline constexpr const char* kF2RingTieExtension = "Tie-Extension";

// One number of the office phone system: its kind, the number as the system gives it (maybe
// empty) and whether it is marked as the current choice. Changed in place, never copied.
class F2RingOption {
public:
    F2RingOption(std::string type, std::string number, bool selected)
        : type_(std::move(type)), number_(std::move(number)), selected_(selected) {}
    virtual ~F2RingOption() = default;

    const std::string& type() const { return type_; }
    const std::string& number() const { return number_; }
    bool selected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    void setNumber(std::string number) { number_ = std::move(number); }

    // "Tie-Extension" or "Tie-Extn", exactly.
    bool isTieExtension() const;
    // A tie-extension of exactly 7 characters reads "(123) 4567"; any other number as it is.
    std::string displayNumber() const;

    // A forwarding number of a reply: "Type" text and "IsSelected" boolean, else none.
    static std::shared_ptr<F2RingOption> fromDictionary(const platform::Value& entry);

private:
    std::string type_;
    std::string number_;
    bool selected_;
};

// A number a call can be placed from, with the call mode the phone system needs for it. Two are
// the same choice when their type, call mode and number are equal.
class F2RingCallableOption : public F2RingOption {
public:
    F2RingCallableOption(std::string type, std::string number, bool selected, std::string callMode);
    const std::string& callMode() const { return callMode_; }
    // { "type", "callMode", "number" }.
    const platform::Value& comparableJson() const { return comparableJson_; }

    // A callable number of a reply: "Type", "DisplayNumber", "CallMode" texts and "IsSelected"
    // boolean, else none.
    static std::shared_ptr<F2RingCallableOption> fromDictionary(const platform::Value& entry);

private:
    std::string callMode_;
    platform::Value comparableJson_;
};
