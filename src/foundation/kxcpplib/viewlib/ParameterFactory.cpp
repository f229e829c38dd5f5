/*
 * Builds parameter objects from the server's descriptions and later fills them with values.
 * unmarshalParameters picks the class by type number and lets the new object read its own
 * metadata; unmarshalParameterArguments looks objects up by key in such a list and lets each read
 * its value. The reader is consumed strictly in sequence and nothing here skips an entry, so a
 * failure ends the whole read. f2DeepCopy duplicates a list through each parameter's own
 * createParameter.
 */
#include "src/foundation/kxcpplib/viewlib/ParameterFactory.h"

#include <algorithm>

#include "src/foundation/kxcpplib/IOException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/BooleanParameter.h"
#include "src/foundation/kxcpplib/viewlib/ColumnParameter.h"
#include "src/foundation/kxcpplib/viewlib/DecimalParameter.h"
#include "src/foundation/kxcpplib/viewlib/EnumParameter.h"
#include "src/foundation/kxcpplib/viewlib/IntegerParameter.h"
#include "src/foundation/kxcpplib/viewlib/RowGroupParameter.h"
#include "src/foundation/kxcpplib/viewlib/RowParameter.h"
#include "src/foundation/kxcpplib/viewlib/TextParameter.h"

namespace {

// The type stays a plain int because it comes straight from the reader and may be outside the
// enum: 2 makes an IntegerParameter, 9 falls to the default case and throws. A new kind needs its
// case here as well as its enum value.
std::shared_ptr<Parameter> parameterFactoryMake(int type, const std::string& key, const std::string& label,
                                                const std::string& description, bool visible, bool extraFlag) {
    switch (type) {
        case Parameter::BOOLEAN_PARAMETER:
            return BooleanParameter::createBooleanParameter(key, label, description, visible, extraFlag);
        case Parameter::INTEGER_PARAMETER:
            return IntegerParameter::createIntegerParameter(key, label, description, visible, extraFlag);
        case Parameter::DECIMAL_PARAMETER:
            return DecimalParameter::createDecimalParameter(key, label, description, visible, extraFlag);
        case Parameter::TEXT_PARAMETER:
            return TextParameter::createTextParameter(key, label, description, visible, extraFlag);
        case Parameter::ENUM_PARAMETER:
            return EnumParameter::createEnumParameter(key, label, description, visible, extraFlag);
        case Parameter::ROW_PARAMETER:
            return RowParameter::createRowParameter(key, label, description, visible, extraFlag);
        case Parameter::COLUMN_PARAMETER:
            return ColumnParameter::createColumnParameter(key, label, description, visible, extraFlag);
        case Parameter::ROW_GROUP_PARAMETER:
            return RowGroupParameter::createRowGroupParameter(key, label, description, visible, extraFlag);
        default:
            // Without a kind the metadata that follows cannot be read: the list ends here.
            throw ParsingException("ParameterFactory:unmarshalParameters: Unknown parameter type " + std::to_string(type),
                                   "");
    }
}

}  // namespace

Unmarshaller& ParameterFactory::unmarshalParameters(Unmarshaller& reader, ParameterList& parameters) {
    try {
        const int count = reader.readInt();
        // Without this check a negative count would skip the loop and pass for an empty list.
        if (count < 0) throw ParsingException("Negative number of parameters", "");
        for (int i = 0; i < count; ++i) {
            // One statement for each field fixes the order of the reads; as arguments of a single
            // call they could be evaluated in any order.
            const std::string key = reader.readUTF();
            const std::string label = reader.readUTF();
            const std::string description = reader.readUTF();
            const int type = reader.readInt();
            const bool visible = reader.readBool();
            const bool extraFlag = reader.readBool();
            std::shared_ptr<Parameter> parameter = parameterFactoryMake(type, key, label, description, visible, extraFlag);
            // The metadata is read before the parameter joins the list, so one whose metadata
            // fails is never added. If the third of five fails, the list has gained two.
            parameter->unmarshalMetadata(reader);
            parameters.push_back(std::move(parameter));
        }
    } catch (const IOException& e) {
        throw ParsingException("ParameterFactory:unmarshalParameters " + e.reason(), "");
    }
    return reader;
}

Unmarshaller& ParameterFactory::unmarshalParameterArguments(Unmarshaller& reader, ParameterList& parameters,
                                                            bool asDefault) {
    try {
        const int count = reader.readInt();
        // Tested before the cast below, which would turn -1 into a huge unsigned number and report
        // too many arguments instead.
        if (count < 0) {
            throw ParsingException("ParameterFactory:unmarshalParameterArguments: Negative number of parameter arguments",
                                   "");
        }
        // Fewer arguments than parameters are accepted: with three parameters and a count of 2,
        // the parameter not named keeps the value it had.
        if (static_cast<std::size_t>(count) > parameters.size()) {
            throw ParsingException(
                "ParameterFactory:unmarshalParameterArguments: Number of arguments provided is greater than number of "
                "parameters",
                "");
        }
        for (int i = 0; i < count; ++i) {
            const std::string key = reader.readUTF();
            // Arguments are matched by key, not by position, so they may come in any order. The
            // first parameter with the key is taken, and null entries are passed over. A key sent
            // twice sets the same parameter twice, and the later value stays.
            const auto found = std::find_if(parameters.begin(), parameters.end(),
                                            [&](const auto& parameter) { return parameter && parameter->key() == key; });
            // The value's encoding depends on the parameter's kind, so without a match there is no
            // telling how many bytes to read and the arguments after it cannot be reached.
            if (found == parameters.end()) {
                throw ParsingException("ParameterFactory:unmarshalParameterArguments: Argument key " + key +
                                           " does not match any current parameters",
                                       "");
            }
            (*found)->unmarshalData(reader, asDefault);
        }
    } catch (const IOException& e) {
        throw ParsingException("ParameterFactory:unmarshalParameterArguments: " + e.reason(), "");
    }
    return reader;
}

// A null entry stays null in the result, so an index into one list names the same parameter in the
// other.
ParameterList f2DeepCopy(const ParameterList& parameters) {
    ParameterList copies;
    copies.reserve(parameters.size());
    for (const auto& parameter : parameters) copies.push_back(parameter ? parameter->createParameter() : nullptr);
    return copies;
}
