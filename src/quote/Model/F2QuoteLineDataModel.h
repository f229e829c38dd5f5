#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class F2QuoteLineDataValue;

// The parsed reply of the quote-line service (the body of "getQuoteLineDataResponse"): typed
// display values laid out by their place in the reply. Built once from one reply and replaced whole
// by the next; never changed in between, so it may be read on any thread.
//
// Values are made only from objects carrying both "typeName" and "textValue" (text); other entries
// are left out. Missing arrays are empty, missing objects absent. The model is valid exactly when
// "rcode" is present and reads as the integer 0 (a number, or a text holding only a number); the
// parts are filled from whatever the body holds either way.
class F2QuoteLineDataModel {
public:
    using Value = std::shared_ptr<F2QuoteLineDataValue>;
    using Values = std::vector<Value>;

    // The ancillary section as the model keeps it (the reply's "primaryValue", "secondaryValues"
    // and "link" become "PrimaryValue", "SecondaryValues" and "Link").
    struct AncillarySection {
        Value primaryValue;                      // "PrimaryValue", absent when none can be made
        Values secondaryValues;                  // "SecondaryValues"
        std::optional<platform::Value> link;     // "Link": {"typeName", "command"} where present
    };

    // initWithJsonModel: with the body, or none (an invalid, empty model).
    static std::shared_ptr<F2QuoteLineDataModel> create(const platform::Value* body);

    bool isValid() const { return valid_; }
    const platform::Value& returnCode() const { return rcode_; }
    const Value& primaryValue() const { return primaryValue_; }
    const Values& secondaryValues() const { return secondaryValues_; }
    const Values& primaryMetaValues() const { return primaryMetaValues_; }
    const std::vector<Values>& primaryGroups() const { return primaryGroups_; }
    const std::vector<Values>& generalValues() const { return generalValues_; }
    const std::optional<AncillarySection>& ancillarySection() const { return ancillarySection_; }
    // The "securityIdentity" object as received, or none.
    const std::optional<platform::Value>& securityIdentity() const { return securityIdentity_; }

    Value ancillarySectionPrimaryValue() const;
    Values ancillarySectionSecondaryValues() const;
    std::optional<platform::Value> ancillarySectionLink() const;
    // The link's "typeName" and "command" texts; none when absent.
    std::optional<std::string> ancillarySectionLinkTypeName() const;
    std::optional<std::string> ancillarySectionLinkCommand() const;
    // "securityType" of the identity as an integer, 0 when absent.
    std::int64_t quotelineSecurityType() const;

    // The parsing steps, public for the tests of the service's replies.
    static Value makeValueFromJsonNode(const platform::Value* node);
    static Values makeValueArrayFromJsonArray(const platform::Value* array);

private:
    F2QuoteLineDataModel() = default;
    void populateValuesUsingJsonModel(const platform::Value& body);
    void validateState();

    platform::Value rcode_;
    bool hasReturnCode_ = false;
    bool valid_ = false;
    Value primaryValue_;
    Values secondaryValues_;
    Values primaryMetaValues_;
    std::vector<Values> primaryGroups_;
    std::vector<Values> generalValues_;
    std::optional<AncillarySection> ancillarySection_;
    std::optional<platform::Value> securityIdentity_;
};
