#pragma once

#include <memory>
#include <optional>
#include <string>

// One value of the quote line as the server composed it: an optional label, the kind of value and
// its display text. Immutable; shared by the data model and the views that show it.
class F2QuoteLineDataValue {
public:
    static constexpr const char* kChange = "CHANGE";
    static constexpr const char* kInverseChange = "INVERSE_CHANGE";
    static constexpr const char* kNewsHeat = "NEWS_HEAT";

    // initWithTypeName:textValue:name: (and without a name).
    static std::shared_ptr<F2QuoteLineDataValue> create(std::string typeName, std::string textValue,
                                                        std::optional<std::string> name = std::nullopt);
    F2QuoteLineDataValue(std::string typeName, std::string textValue, std::optional<std::string> name);

    const std::optional<std::string>& name() const { return name_; }
    const std::string& typeName() const { return typeName_; }
    const std::string& textValue() const { return textValue_; }
    bool isNewsHeat() const { return typeName_ == kNewsHeat; }
    bool isChange() const { return typeName_ == kChange; }
    bool isInverseChange() const { return typeName_ == kInverseChange; }

private:
    const std::string typeName_;
    const std::string textValue_;
    const std::optional<std::string> name_;
};
