#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class F2ListItem;
class F2NewsSearchParameters;
class F2Table;

// The news search's filter tables: a single-choice table over `items` whose chosen row is the
// model's value at `selectedListItemKey` ("sort", ...); choosing a row stores the item there and
// runs each block with it. The news search fills the maker when it starts; unfilled: none, and
// the screens that need it say "Not available in this build".
class F2NewsSearchFilterFactorySlot {
public:
    using DidSelect = std::function<void(const std::shared_ptr<F2ListItem>& item)>;
    using Maker = std::function<std::shared_ptr<F2Table>(
        const std::string& title, const std::vector<std::shared_ptr<F2ListItem>>& booleanXorItems,
        const std::string& selectedListItemKey, const std::shared_ptr<F2NewsSearchParameters>& model, std::vector<DidSelect> didSelect)>;

    static constexpr const char* kNotAvailable = "Not available in this build";

    static void setMaker(Maker maker);
    static bool isFilled();
    static std::shared_ptr<F2Table> tableWithTitle(const std::string& title, const std::vector<std::shared_ptr<F2ListItem>>& booleanXorItems,
                                                   const std::string& selectedListItemKey,
                                                   const std::shared_ptr<F2NewsSearchParameters>& model, std::vector<DidSelect> didSelect);
};
