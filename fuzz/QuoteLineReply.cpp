// Fuzz target for the quote-line service's reply: JSON text as the data requester receives it,
// turned into the data model; every accessor must answer without failing.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/F2QuoteLineDataValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reply =
        platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    // A reply without this member hands create a null pointer. The model must still be built, and
    // its accessors are called all the same.
    auto model = F2QuoteLineDataModel::create(reply->find("getQuoteLineDataResponse"));
    std::size_t seen = 0;
    // Null values are passed over. Taking the sizes makes each text really be read: text "12.5",
    // type "price" and no name add 4 + 5 + 0 = 9.
    const auto visit = [&](const F2QuoteLineDataModel::Value& value) {
        if (!value) return;
        seen += value->textValue().size() + value->typeName().size() + value->name().value_or("").size();
    };
    visit(model->primaryValue());
    for (const auto& v : model->secondaryValues()) visit(v);
    for (const auto& v : model->primaryMetaValues()) visit(v);
    for (const auto& g : model->primaryGroups())
        for (const auto& v : g) visit(v);
    for (const auto& g : model->generalValues()) {
        for (const auto& v : g) visit(v);
    }
    visit(model->ancillarySectionPrimaryValue());
    for (const auto& v : model->ancillarySectionSecondaryValues()) visit(v);
    (void)model->ancillarySectionLinkCommand();
    (void)model->ancillarySectionLinkTypeName();
    (void)model->quotelineSecurityType();
    // The rule runs one way only: a valid model needs the response member, but a reply that has
    // the member may still give an invalid model.
    if (model->isValid() && !reply->find("getQuoteLineDataResponse")) std::abort();
    (void)seen;
    return 0;
}
