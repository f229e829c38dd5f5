/*
 * Gives int and double parameters their shared behaviour: a value from a caller, a text or a
 * reader goes through one range check before it is stored. Text is first parsed to T and then
 * handed to the typed setter, so both routes fail alike on a limit. The limits come from
 * unmarshalMetadata, which therefore has to run before unmarshalData for values read there to be
 * checked against them.
 */
#include "src/foundation/kxcpplib/viewlib/NumberParameter.h"

#include <locale>
#include <sstream>
#include <type_traits>

#include "src/foundation/kxcpplib/IOException.h"
#include "src/foundation/kxcpplib/ParameterValidationException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"

namespace {

std::string numberParameterText(int value) { return std::to_string(value); }

// A stream rather than std::to_string, which would turn 2.5 into "2.500000". The classic locale
// keeps the decimal separator a point whatever the global locale is, as parameterTextToDouble
// expects when it reads the text back.
std::string numberParameterText(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// The pointer is never read: its type alone picks the overload for T, since functions cannot be
// overloaded on the return type.
int numberParameterRead(Unmarshaller& reader, int*) { return reader.readInt(); }
double numberParameterRead(Unmarshaller& reader, double*) { return reader.readDouble(); }

}  // namespace

template <typename T>
NumberParameter<T>::NumberParameter(const char* kindName, bool withLimits, Type type, const std::string& key,
                                    const std::string& label, const std::string& description, bool visible,
                                    bool extraFlag)
    : Parameter(type, key, label, description, visible, extraFlag), kindName_(kindName), withLimits_(withLimits) {}

// With a minimum of 1 and a maximum of 10, both 1 and 10 pass while 0 and 11 throw. A limit whose
// flag is false is ignored, whatever number is stored for it.
template <typename T>
T NumberParameter<T>::checked(T value) const {
    if (hasMinValue_ && value < minValue_) {
        throw ParameterValidationException(std::string(kindName_) + ": input value is smaller than min value");
    }
    if (hasMaxValue_ && value > maxValue_) {
        throw ParameterValidationException(std::string(kindName_) + ": input value is greater than max value");
    }
    return value;
}

template <typename T>
T NumberParameter<T>::fromText(const std::string& text) const {
    T value{};
    bool read = false;
    // Has to be resolved at compile time: an int cannot bind to the double& of the other parser,
    // nor a double to int&.
    if constexpr (std::is_same_v<T, int>) {
        read = parameterTextToInt(text, value);
    } else {
        read = parameterTextToDouble(text, value);
    }
    // Every kind says "an int" here, the real kind too.
    if (!read) throw ParameterValidationException(std::string(kindName_) + "::setCurrentValue value is not an int");
    return value;
}

template <typename T>
void NumberParameter<T>::setCurrentValue(T value) {
    currentValue_ = checked(value);
}

template <typename T>
void NumberParameter<T>::setDefaultValue(T value) {
    defaultValue_ = checked(value);
}

template <typename T>
void NumberParameter<T>::setCurrentValue(const std::string& text) {
    setCurrentValue(fromText(text));
}

template <typename T>
void NumberParameter<T>::setDefaultValue(const std::string& text) {
    setDefaultValue(fromText(text));
}

template <typename T>
std::string NumberParameter<T>::currentValueString() const {
    return numberParameterText(currentValue_);
}

template <typename T>
std::string NumberParameter<T>::defaultValueString() const {
    return numberParameterText(defaultValue_);
}

template <typename T>
void NumberParameter<T>::copyNumbersTo(NumberParameter& copy) const {
    // Assigned without a check. The kind's name and withLimits_ are not carried over; the copy has
    // them from its own constructor.
    copy.currentValue_ = currentValue_;
    copy.defaultValue_ = defaultValue_;
    copy.hasMinValue_ = hasMinValue_;
    copy.minValue_ = minValue_;
    copy.hasMaxValue_ = hasMaxValue_;
    copy.maxValue_ = maxValue_;
}

template <typename T>
Unmarshaller& NumberParameter<T>::unmarshalMetadata(Unmarshaller& reader) {
    if (!withLimits_) return reader;
    try {
        hasMinValue_ = reader.readBool();
        // A limit's number follows only when its flag is true; reading it regardless would shift
        // every later read.
        if (hasMinValue_) minValue_ = numberParameterRead(reader, static_cast<T*>(nullptr));
        hasMaxValue_ = reader.readBool();
        if (hasMaxValue_) maxValue_ = numberParameterRead(reader, static_cast<T*>(nullptr));
        unmarshalMoreMetadata(reader);
    } catch (const IOException& e) {
        throw ParsingException(std::string(kindName_) + ":unmarshalMetadata: " + e.reason(), "");
    }
    return reader;
}

template <typename T>
Unmarshaller& NumberParameter<T>::unmarshalData(Unmarshaller& reader, bool asDefault) {
    const T value = numberParameterRead(reader, static_cast<T*>(nullptr));
    // Both setters apply the same limits, so an out-of-range value throws at the first one and
    // changes neither.
    if (asDefault) setDefaultValue(value);
    setCurrentValue(value);
    return reader;
}

// The member definitions are visible only here, so another T needs its own line here, and
// numberParameterText and numberParameterRead overloads as well.
template class NumberParameter<int>;
template class NumberParameter<double>;
