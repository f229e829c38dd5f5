#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Parameter;
class Unmarshaller;

// The parameters of a server-defined view, in the server's order.
using ParameterList = std::vector<std::shared_ptr<Parameter>>;

// A request parameter of a server-defined view: described by the server (key, label, description,
// kind and the kind's limits), given values by argument lists and by the editing screen through
// the kind's checked setters, and sent back as key and currentValueString.
class Parameter {
public:
    // The kinds' numbers on the wire.
    enum Type : std::int32_t {
        BOOLEAN_PARAMETER = 1,
        INTEGER_PARAMETER = 2,
        DECIMAL_PARAMETER = 3,
        TEXT_PARAMETER = 4,
        ENUM_PARAMETER = 5,
        ROW_PARAMETER = 6,
        COLUMN_PARAMETER = 7,
        ROW_GROUP_PARAMETER = 8,
    };

    Parameter(const Parameter&) = delete;
    Parameter& operator=(const Parameter&) = delete;

    const std::string& key() const { return key_; }
    const std::string& label() const { return label_; }
    const std::string& description() const { return description_; }
    Type type() const { return type_; }
    // Only visible parameters are offered for editing.
    bool visible() const { return visible_; }
    bool extraFlag() const { return extraFlag_; }

    // A deep copy of the same kind.
    virtual std::shared_ptr<Parameter> createParameter() const = 0;
    // The text sent to the server.
    virtual std::string currentValueString() const = 0;
    virtual std::string defaultValueString() const = 0;
    // From a text, with the kind's checks: ParameterValidationException, value unchanged, on failure.
    virtual void setCurrentValue(const std::string& text) = 0;
    virtual void setDefaultValue(const std::string& text) = 0;
    virtual ~Parameter();
    // Reads the kind's limits; returns the same reader. Throws ParsingException.
    virtual Unmarshaller& unmarshalMetadata(Unmarshaller& reader);
    // Reads one value in the kind's encoding; with `asDefault` sets the default first, then always
    // the current value. Reader errors pass through (the argument-list reader names itself).
    virtual Unmarshaller& unmarshalData(Unmarshaller& reader, bool asDefault) = 0;

protected:
    Parameter(Type type, const std::string& key, const std::string& label, const std::string& description,
              bool visible, bool extraFlag);
    // The formatted-stream reading of a decimal int: leading white space skipped, sign and digits
    // taken, the rest ignored. False when no int can be read or it does not fit 32 bits.
    static bool parameterTextToInt(const std::string& text, int& value);
    static bool parameterTextToDouble(const std::string& text, double& value);

private:
    Type type_;
    std::string key_;
    std::string label_;
    std::string description_;
    bool visible_;
    bool extraFlag_;
};
