/*
 * Holds the parameters of one autocomplete query and turns them into request text. The text is
 * built afresh on each call through a request builder, so later changes to the limit, filter or
 * extra keys show up in the next call. Text, context and filter are left out when unset, and the
 * byte form is the same text copied byte for byte.
 */
#include "src/home/autocomplete/MobAutoC/F2MobAutoCQuery.h"

#include <utility>

#include "platform/foundation/Value.h"
#include "src/home/autocomplete/MobAutoC/F2MobAutoCRequestBuilder.h"

std::shared_ptr<F2MobAutoCQuery> F2MobAutoCQuery::create(std::optional<std::string> queryString,
                                                         std::optional<std::string> context, std::int32_t cacheTime) {
    return std::make_shared<F2MobAutoCQuery>(Passkey(), std::move(queryString), std::move(context), cacheTime);
}

F2MobAutoCQuery::F2MobAutoCQuery(const Passkey&, std::optional<std::string> queryString,
                                 std::optional<std::string> context, std::int32_t cacheTime)
    : queryString_(std::move(queryString)), context_(std::move(context)), cacheTTL_(cacheTime) {}

void F2MobAutoCQuery::addExtraKey(std::string key) {
    if (!extraKeys_) extraKeys_.emplace();
    extraKeys_->push_back(std::move(key));
}

std::string F2MobAutoCQuery::requestString() const {
    auto builder = F2MobAutoCRequestBuilder::builderForMobAutoCRequest("autocompleteRequest");
    if (queryString_) builder->setValue(*queryString_, "queryString");
    if (context_) builder->setValue(*context_, "context");
    // This field is sent in every case: a limit of 20 goes out as the number 20, while an unset
    // limit, 0 or -5 goes out as an empty string.
    if (maxResults_ && *maxResults_ >= 1) builder->setValue(*maxResults_, "maxResults");
    else builder->setValue("", "maxResults");
    if (sectionFilter_) builder->setValue(*sectionFilter_, "sectionFilter");
    if (extraKeys_ && !extraKeys_->empty()) {
        platform::Value::Array keys;
        for (const auto& key : *extraKeys_) keys.emplace_back(key);
        builder->setValue(platform::Value(std::move(keys)), "extraKeys");
    }
    return builder->requestString();
}

std::vector<std::uint8_t> F2MobAutoCQuery::requestData() const {
    const std::string text = requestString();
    return std::vector<std::uint8_t>(text.begin(), text.end());
}
