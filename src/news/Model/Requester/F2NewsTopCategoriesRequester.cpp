/*
 * Turns the category reply into a tree of value objects and delivers it, or an error, on the main
 * thread. A request goes through the shared news request cycle; its reply block builds the whole
 * tree first and only then hops to the main thread with the finished result. The parsing steps are
 * static and keep no state, so they can also be used on a reply obtained elsewhere. The spacer
 * choice travels with the request and applies at every level of the tree.
 */
#include "src/news/Model/Requester/F2NewsTopCategoriesRequester.h"

#include "platform/foundation/Value.h"
#include "src/news/API/F2NewsTopCategoriesRequest.h"
#include "src/news/Model/Requester/F2NewsRequestCycle.h"

namespace {

// Category trees are shallow; a deeper reply is cut here rather than recursing without bound.
constexpr int kMaxTopCategoryDepth = 32;

// The root list is depth 0 and each level of children adds one, so lists at depths 0 to 32 are
// read and one at depth 33 comes back empty: its parent stays in the tree, without children.
F2NewsTopCategoriesRequester::Categories buildTree(const platform::Value& nodes, bool includeSpacers, int depth) {
    F2NewsTopCategoriesRequester::Categories categories;
    const auto* array = nodes.arrayPtr();
    if (!array || depth > kMaxTopCategoryDepth) return categories;
    for (const auto& node : *array) {
        if (!node.isDictionary()) continue;
        const platform::Value& separator = node["isSeparator"];
        // Only a number or a bool can mark a separator. A flag of another type, such as the string
        // "true", counts as false, and the node is kept as an ordinary category.
        const bool isSeparator = separator.isNumber() || separator.isBool() ? separator.boolValue() : false;
        // Skipping comes before the recursion, so the children of an unwanted separator are never
        // visited.
        if (isSeparator && !includeSpacers) continue;
        F2NewsTopCategory category;
        if (const std::string* title = node["title"].string()) category.title = *title;
        if (const std::string* symbol = node["topCategory"].string()) category.symbol = *symbol;
        if (node["categoriesOrGroups"].isArray()) category.childCategories = buildTree(node["categoriesOrGroups"], includeSpacers, depth + 1);
        category.isSeparator = isSeparator;
        categories.push_back(std::move(category));
    }
    return categories;
}

}  // namespace

F2NewsTopCategoriesRequester::Categories F2NewsTopCategoriesRequester::buildTopCategoriesArrayFromResponse(
    const platform::Value& nodes, bool includeSpacers) {
    return buildTree(nodes, includeSpacers, 0);
}

std::optional<F2NewsTopCategoriesRequester::Categories> F2NewsTopCategoriesRequester::topCategoriesArrayFromResponseDictionary(
    const platform::Value& reply, bool includeSpacers) {
    const platform::Value& nodes = reply["TopCategoriesResponse"]["categoriesOrGroups"];
    // No array gives nullopt, while an empty array gives an empty list, so a caller can tell an
    // unusable reply from one without categories.
    if (!nodes.isArray()) return std::nullopt;
    return buildTopCategoriesArrayFromResponse(nodes, includeSpacers);
}

std::shared_ptr<F2AsyncTask> F2NewsTopCategoriesRequester::requestTopCategoriesWithAllowSelectableParentNodes(
    bool allowSelectableParentNodes, bool includeSpacers, bool force, Success success, Failure fail) {
    return F2NewsRequestCycle::run(
        dataRequester_, F2NewsTopCategoriesRequest::create(allowSelectableParentNodes), force,
        [success, includeSpacers](const platform::Value& reply, platform::Date date, bool fromCache) {
            auto categories = topCategoriesArrayFromResponseDictionary(reply, includeSpacers);
            F2NewsRequestCycle::onMain([success, categories = std::move(categories), fromCache, date] {
                if (success) success(categories, fromCache, date);
            });
        },
        [fail](const std::string&, int code) {
            // The message is dropped here; the error carries the fixed domain and the code alone.
            platform::Error error(kErrorDomain, code);
            F2NewsRequestCycle::onMain([fail, error] {
                if (fail) fail(error);
            });
        });
}
