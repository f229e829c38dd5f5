#include "src/foundation/kxcpplib/viewlib/Parameter.h"

#include <locale>
#include <sstream>

Parameter::Parameter(Type type, const std::string& key, const std::string& label, const std::string& description,
                     bool visible, bool extraFlag)
    : type_(type), key_(key), label_(label), description_(description), visible_(visible), extraFlag_(extraFlag) {}

Parameter::~Parameter() = default;

// The kinds without limits read nothing.
Unmarshaller& Parameter::unmarshalMetadata(Unmarshaller& reader) { return reader; }

bool Parameter::parameterTextToInt(const std::string& text, int& value) {
    // The classic locale: what the user types and the server sends never has group separators.
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    int parsed = 0;
    in >> parsed;
    if (in.fail()) return false;
    value = parsed;
    return true;
}

bool Parameter::parameterTextToDouble(const std::string& text, double& value) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double parsed = 0;
    in >> parsed;
    if (in.fail()) return false;
    value = parsed;
    return true;
}
