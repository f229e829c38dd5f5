#pragma once

#include "src/foundation/kxcpplib/viewlib/Parameter.h"

class Unmarshaller;

// Reads the parameter lists and argument lists of server-defined views.
class ParameterFactory {
public:
    // count, then count entries (key, label, description, type 1 to 8, visible, extraFlag, the
    // kind's metadata); the new parameters are appended to `parameters`. Throws ParsingException;
    // the parameters appended before a failure stay.
    static Unmarshaller& unmarshalParameters(Unmarshaller& reader, ParameterList& parameters);
    // count (not above the number of parameters), then count times a key and a value in the kind of
    // the parameter it names. `asDefault` sets the default values as well as the current ones.
    // Throws ParsingException, or ParameterValidationException when a value fails the kind's checks
    // (the values set before it stay).
    static Unmarshaller& unmarshalParameterArguments(Unmarshaller& reader, ParameterList& parameters, bool asDefault);
};

// A list of copies of every parameter, in the same order, sharing nothing with `parameters`.
ParameterList f2DeepCopy(const ParameterList& parameters);
