#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/dataservices/Request/F2Pair.h"

class F2ListItem;
class F2PrambleItem;
class F2TransactionRequest;
class F2TransactionResponse;

// Told of the list service's answers, on the main thread; both optional.
class F2PrambleRequestDelegate {
public:
    virtual ~F2PrambleRequestDelegate() = default;
    virtual void responseTiclItems(const std::shared_ptr<F2TransactionResponse>&,
                                   const std::vector<std::shared_ptr<F2PrambleItem>>&) {}
    virtual void responseSortItems(const std::shared_ptr<F2TransactionResponse>&,
                                   const std::vector<std::shared_ptr<F2ListItem>>&) {}
};

// The small list-service transactions: the ticker lists of an application ("101|AppName|<L>|<name>"
// on application 134: only the sources that hold lists) and the ticker-list sort items ("20|" on
// application 70).
class F2PrambleRequest {
public:
    static constexpr int kListItemsApplicationId = 134;
    static constexpr int kListItemsFunctionId = 101;
    static constexpr int kSortItemsApplicationId = 70;
    static constexpr int kSortItemsFunctionId = 20;

    using SortItemsCallback =
        std::function<void(const std::shared_ptr<F2TransactionResponse>&, const std::vector<std::shared_ptr<F2ListItem>>&)>;

    static std::shared_ptr<F2TransactionRequest> getListItemsWithAppName(const std::string& appName, bool cached,
                                                                         std::weak_ptr<F2PrambleRequestDelegate> delegate);
    static std::shared_ptr<F2TransactionRequest> getTickerListSortItemsDelegate(std::weak_ptr<F2PrambleRequestDelegate> delegate);
    static std::shared_ptr<F2TransactionRequest> getTickerListSortItemsWithCallback(SortItemsCallback callback);
    // Each code pair opens an item, a name pair names the open one; other pairs are ignored.
    static std::vector<std::shared_ptr<F2ListItem>> sortItemsWithPairs(const F2Pair::Array& pairs, const std::string& nameKey,
                                                                       const std::string& codeKey);
};
