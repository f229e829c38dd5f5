/*
 * Carries the three strings of a value from the factory through the constructor into its const
 * members, moving them at each step, so a caller's temporaries reach the object uncopied.
 */
#include "src/quote/Model/F2QuoteLineDataValue.h"

#include <utility>

std::shared_ptr<F2QuoteLineDataValue> F2QuoteLineDataValue::create(std::string typeName, std::string textValue,
                                                                   std::optional<std::string> name) {
    return std::make_shared<F2QuoteLineDataValue>(std::move(typeName), std::move(textValue), std::move(name));
}

F2QuoteLineDataValue::F2QuoteLineDataValue(std::string typeName, std::string textValue, std::optional<std::string> name)
    : typeName_(std::move(typeName)), textValue_(std::move(textValue)), name_(std::move(name)) {}
