/*
 * Builds a quote-line model from a JSON body that may lack parts or hold wrong types. Creation
 * fills the fields first and judges validity last; validity depends on the return code alone, so a
 * failing reply still keeps whatever content it brought. Nodes that cannot be read become null,
 * none or an empty list instead of an error. The accessors at the end read the optional ancillary
 * section and the security identity with the same leniency.
 */
#include "src/quote/Model/F2QuoteLineDataModel.h"

#include <cerrno>
#include <cstdlib>

#include "src/quote/Model/F2QuoteLineDataValue.h"

namespace {

// A text value of the node's key, or none.
std::optional<std::string> quoteLineText(const platform::Value& node, std::string_view key) {
    const platform::Value* found = node.find(key);
    if (!found || !found->isString()) return std::nullopt;
    return *found->string();
}

// The integer a return code reads as: a whole number, or a text that holds only one. Anything else
// is no code at all, so that a reply with a garbled code is never taken as a success.
std::optional<std::int64_t> quoteLineInteger(const platform::Value& value) {
    if (value.isInteger()) return value.intValue();
    if (value.isReal()) {
        const double d = value.doubleValue();
        // Only whole numbers survive the round trip: 3.0 gives 3, 3.5 gives none.
        if (d == static_cast<double>(static_cast<std::int64_t>(d))) return static_cast<std::int64_t>(d);
        return std::nullopt;
    }
    if (value.isBool()) return value.boolValue() ? 1 : 0;
    if (const std::string* text = value.string()) {
        if (text->empty()) return std::nullopt;
        // strtoll reports overflow through errno and does not clear it on success, so an old error
        // would otherwise spoil a good parse.
        errno = 0;
        char* end = nullptr;
        const long long parsed = std::strtoll(text->c_str(), &end, 10);
        // The whole text must be used up: "12" gives 12, while "12abc", "abc" and a number too
        // large for the type give none.
        if (errno != 0 || end == text->c_str() || *end != '\0') return std::nullopt;
        return parsed;
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<F2QuoteLineDataModel> F2QuoteLineDataModel::create(const platform::Value* body) {
    std::shared_ptr<F2QuoteLineDataModel> model(new F2QuoteLineDataModel());
    // A missing body or one that is not a dictionary still yields a model, never null; it has no
    // return code and so ends up invalid.
    if (body && body->isDictionary()) model->populateValuesUsingJsonModel(*body);
    model->validateState();
    return model;
}

F2QuoteLineDataModel::Value F2QuoteLineDataModel::makeValueFromJsonNode(const platform::Value* node) {
    if (!node || !node->isDictionary()) return nullptr;
    auto typeName = quoteLineText(*node, "typeName");
    auto textValue = quoteLineText(*node, "textValue");
    // Type name and text are both required, even if the text is empty; the name is optional and
    // may be none.
    if (!typeName || !textValue) return nullptr;
    return F2QuoteLineDataValue::create(std::move(*typeName), std::move(*textValue), quoteLineText(*node, "name"));
}

F2QuoteLineDataModel::Values F2QuoteLineDataModel::makeValueArrayFromJsonArray(const platform::Value* array) {
    Values values;
    if (!array || !array->isArray()) return values;
    for (const auto& entry : array->asArray()) {
        // Unreadable entries are left out, so positions in the result can differ from those in the
        // JSON array.
        if (auto value = makeValueFromJsonNode(&entry)) values.push_back(std::move(value));
    }
    return values;
}

// Groups and rows are appended to the existing lists, so this is meant to run once, on a new
// model.
void F2QuoteLineDataModel::populateValuesUsingJsonModel(const platform::Value& body) {
    if (const platform::Value* rcode = body.find("rcode")) {
        // Kept as sent and interpreted only in validateState; the flag tells a missing code from
        // one that is present but unreadable or zero.
        rcode_ = *rcode;
        hasReturnCode_ = true;
    }
    primaryValue_ = makeValueFromJsonNode(body.find("primaryValue"));
    secondaryValues_ = makeValueArrayFromJsonArray(body.find("secondaryValues"));
    primaryMetaValues_ = makeValueArrayFromJsonArray(body.find("primaryMetaValues"));
    if (const platform::Value* identity = body.find("securityIdentity")) securityIdentity_ = *identity;

    if (const platform::Value* groups = body.find("primaryGroups"); groups && groups->isArray()) {
        for (const auto& group : groups->asArray()) {
            // A group without items still holds its place.
            primaryGroups_.push_back(makeValueArrayFromJsonArray(group.isDictionary() ? group.find("items") : nullptr));
        }
    }
    if (const platform::Value* rows = body.find("generalValues"); rows && rows->isArray()) {
        for (const auto& row : rows->asArray()) {
            const platform::Value* items = row.isDictionary() ? row.find("items") : nullptr;
            // Unlike a group, a row without "items" is dropped: with items missing in the second
            // of three, primaryGroups_ gets three entries and generalValues_ two. Items of a wrong
            // type still add an empty row.
            if (items) generalValues_.push_back(makeValueArrayFromJsonArray(items));
        }
    }
    if (const platform::Value* ancillary = body.find("ancillarySection"); ancillary && ancillary->isDictionary()) {
        AncillarySection section;
        section.primaryValue = makeValueFromJsonNode(ancillary->find("primaryValue"));
        section.secondaryValues = makeValueArrayFromJsonArray(ancillary->find("secondaryValues"));
        if (const platform::Value* link = ancillary->find("link"); link && link->isDictionary()) {
            // Only these two keys are carried over. A link dictionary with neither gives an empty
            // dictionary, which differs from no link at all.
            platform::Value kept = platform::Value::dictionary();
            if (const platform::Value* typeName = link->find("typeName")) kept["typeName"] = *typeName;
            if (const platform::Value* command = link->find("command")) kept["command"] = *command;
            section.link = std::move(kept);
        }
        ancillarySection_ = std::move(section);
    }
}

void F2QuoteLineDataModel::validateState() {
    valid_ = false;
    if (!hasReturnCode_) return;
    const auto code = quoteLineInteger(rcode_);
    // Valid for 0, 0.0, "0" and false; a code that cannot be read as an integer is as invalid as a
    // non-zero one.
    valid_ = code && *code == 0;
}

F2QuoteLineDataModel::Value F2QuoteLineDataModel::ancillarySectionPrimaryValue() const {
    return ancillarySection_ ? ancillarySection_->primaryValue : nullptr;
}

F2QuoteLineDataModel::Values F2QuoteLineDataModel::ancillarySectionSecondaryValues() const {
    return ancillarySection_ ? ancillarySection_->secondaryValues : Values{};
}

std::optional<platform::Value> F2QuoteLineDataModel::ancillarySectionLink() const {
    return ancillarySection_ ? ancillarySection_->link : std::nullopt;
}

std::optional<std::string> F2QuoteLineDataModel::ancillarySectionLinkTypeName() const {
    const auto link = ancillarySectionLink();
    // The link keeps its entries in whatever type they came, so a type name that is not a text is
    // present in the link but none here.
    return link ? quoteLineText(*link, "typeName") : std::nullopt;
}

std::optional<std::string> F2QuoteLineDataModel::ancillarySectionLinkCommand() const {
    const auto link = ancillarySectionLink();
    return link ? quoteLineText(*link, "command") : std::nullopt;
}

// 0 stands for a missing identity, a missing type and an unreadable one alike, so callers cannot
// tell these from a type sent as 0. A text such as "7" is read as 7.
std::int64_t F2QuoteLineDataModel::quotelineSecurityType() const {
    if (!securityIdentity_ || !securityIdentity_->isDictionary()) return 0;
    const platform::Value* type = securityIdentity_->find("securityType");
    if (!type) return 0;
    return quoteLineInteger(*type).value_or(0);
}
