// Fuzz target for the parameter readers: the input is a parameter list, then argument lists, each
// preceded by one byte whose lowest bit is asDefault, until the data ends or a list fails. The
// only failures allowed are ParsingException (format) and ParameterValidationException (a value
// outside its kind's limits). Afterwards every parameter must give its text forms, accept or
// cleanly refuse its own current text, and copy into a list with the same text forms.
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "src/foundation/kxcpplib/ParameterValidationException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/EnumParameter.h"
#include "src/foundation/kxcpplib/viewlib/ParameterFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > static_cast<std::size_t>(INT_MAX)) return 0;
    Unmarshaller reader(data, static_cast<int>(size));
    ParameterList parameters;
    try {
        ParameterFactory::unmarshalParameters(reader, parameters);
        while (reader.hasMoreData()) {
            const bool asDefault = (reader.readByte() & 1) != 0;
            ParameterFactory::unmarshalParameterArguments(reader, parameters, asDefault);
        }
    } catch (const ParsingException&) {
    } catch (const ParameterValidationException&) {
    }
    if (reader.position() > static_cast<int>(size)) std::abort();

    const ParameterList copy = f2DeepCopy(parameters);
    if (copy.size() != parameters.size()) std::abort();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const auto& parameter = parameters[i];
        if (parameter->type() < 1 || parameter->type() > 8) std::abort();
        if (copy[i] == parameter || copy[i]->currentValueString() != parameter->currentValueString() ||
            copy[i]->defaultValueString() != parameter->defaultValueString()) {
            std::abort();
        }
        if (const auto* choice = dynamic_cast<const EnumParameter*>(parameter.get())) {
            if (choice->tags().size() != choice->names().size()) std::abort();
            (void)choice->currentValue();
        }
        try {
            copy[i]->setCurrentValue(parameter->currentValueString());
            copy[i]->setDefaultValue(parameter->defaultValueString());
        } catch (const ParameterValidationException&) {
        }
    }
    return 0;
}
