#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Object.h"

class F2Command;

// A three-part list identifier: descriptor, type and value ("BEST::WIRE::KZW").
class F2NewsTicl : public platform::Object {
public:
    F2NewsTicl(std::string descriptor, std::string ticlType, std::string value)
        : m_descriptor(std::move(descriptor)), m_ticlType(std::move(ticlType)), m_value(std::move(value)) {}

    // For a refinable command with NH or ERH (type "WIRE") or NI ("TOPIC"): "BEST", the type and
    // the command's tail. None otherwise.
    static std::shared_ptr<F2NewsTicl> ticlFromCommand(const F2Command& command);

    const std::string& descriptor() const { return m_descriptor; }
    const std::string& ticlType() const { return m_ticlType; }
    const std::string& value() const { return m_value; }
    std::string asString() const { return m_descriptor + "::" + m_ticlType + "::" + m_value; }
    // "Velotake" for BEST::WIRE::KZW; else "Descriptor Type:value" with the two words capitalized.
    std::string title() const;

private:
    std::string m_descriptor;
    std::string m_ticlType;
    std::string m_value;
};
