/*
 * Runs two list-service transactions and turns the pairs they return into items. Each builds
 * pipe-delimited arguments, attaches a completion handler and dispatches them. The handler parses
 * the pairs first and then posts the result to the main thread, where the delegate or callback is
 * told. A missing response, or one without pairs, is still reported, with an empty list.
 */
#include "src/news/API/F2PrambleRequest.h"

#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/dataservices/Request/F2TransactionPipeDelimitedArgs.h"
#include "src/dataservices/Request/F2TransactionRequest.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/news/Model/Requester/F2NewsRequestCycle.h"
#include "src/theme/core/ListItem/F2ListItem.h"

namespace {

std::string prambleText(const platform::Value& value) {
    if (const std::string* text = value.string()) return *text;
    return value.isNull() ? std::string() : value.stringValue();
}

}  // namespace

// Works through the pairs in order with one item open at a time. CODE=1, DESC=Name, CODE=2 gives
// two items, the first named "Name" and the second without a name. A name that comes before the
// first code has no item to go to and is dropped.
std::vector<std::shared_ptr<F2ListItem>> F2PrambleRequest::sortItemsWithPairs(const F2Pair::Array& pairs,
                                                                               const std::string& nameKey,
                                                                               const std::string& codeKey) {
    std::vector<std::shared_ptr<F2ListItem>> items;
    std::shared_ptr<F2ListItem> current;
    for (const auto& pair : pairs) {
        if (!pair) continue;
        const std::string key = prambleText(pair->key());
        if (key == codeKey) {
            if (current) items.push_back(current);
            current = F2ListItem::itemWithName(std::nullopt, prambleText(pair->value()));
        } else if (key == nameKey && current) {
            current->setName(prambleText(pair->value()));
        }
    }
    // No further code pair follows to close the last item, so it is added here.
    if (current) items.push_back(current);
    return items;
}

std::shared_ptr<F2TransactionRequest> F2PrambleRequest::getListItemsWithAppName(
    const std::string& appName, bool cached, std::weak_ptr<F2PrambleRequestDelegate> delegate) {
    auto args = F2TransactionPipeDelimitedArgs::argsWithAppId(kListItemsApplicationId, kListItemsFunctionId);
    args->appendRawString(appName, "AppName");
    // Set whatever `cached` says; that argument decides just whether a reply already cached may
    // answer this call.
    args->setIsCachable(true);
    args->setAllowCachedResponse(cached);
    // The handler holds the delegate weakly, so a pending transaction does not keep it alive. It
    // is locked at the moment of delivery, and a delegate that has gone by then is skipped.
    args->setComplete([delegate](std::shared_ptr<F2TransactionResponse> response) {
        std::vector<std::shared_ptr<F2PrambleItem>> kept;
        if (response && response->pairs()) {
            for (auto& item : F2PrambleItem::ticlItemsWithPairs(*response->pairs())) {
                if (item && !item->childItems().empty()) kept.push_back(item);
            }
        }
        F2NewsRequestCycle::onMain([delegate, response, kept = std::move(kept)] {
            if (auto target = delegate.lock()) target->responseTiclItems(response, kept);
        });
    });
    return F2TransactionRequest::despatchWithTransaction(args);
}

std::shared_ptr<F2TransactionRequest> F2PrambleRequest::getTickerListSortItemsDelegate(
    std::weak_ptr<F2PrambleRequestDelegate> delegate) {
    // Built on the callback variant, whose callback already runs on the main thread, so the lock
    // is taken there too.
    return getTickerListSortItemsWithCallback(
        [delegate](const std::shared_ptr<F2TransactionResponse>& response, const std::vector<std::shared_ptr<F2ListItem>>& items) {
            if (auto target = delegate.lock()) target->responseSortItems(response, items);
        });
}

std::shared_ptr<F2TransactionRequest> F2PrambleRequest::getTickerListSortItemsWithCallback(SortItemsCallback callback) {
    auto args = F2TransactionPipeDelimitedArgs::argsWithAppId(kSortItemsApplicationId, kSortItemsFunctionId);
    args->setComplete([callback](std::shared_ptr<F2TransactionResponse> response) {
        auto items = response && response->pairs() ? sortItemsWithPairs(*response->pairs(), "DESC", "CODE")
                                                   : std::vector<std::shared_ptr<F2ListItem>>{};
        F2NewsRequestCycle::onMain([callback, response, items = std::move(items)] {
            // An empty callback is allowed: the transaction still runs and its result is dropped.
            if (callback) callback(response, items);
        });
    });
    return F2TransactionRequest::despatchWithTransaction(args);
}
