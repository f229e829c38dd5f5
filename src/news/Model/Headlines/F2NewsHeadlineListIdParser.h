#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class F2ListItem;
class F2NewsCommandParameters;
class F2NewsHeadlineListId;
class F2NewsHeadlineListParserDelegate;
class F2NewsSearchHeadlineListParameters;
class F2NewsSearchParameters;

// Looks at a headline list id and tells its delegate which list it names: command parameters,
// then the article list id's type, then command parameters made from the id, then its search
// query; otherwise not recognized. Synchronous, no state.
class F2NewsHeadlineListIdParser {
public:
    void parse(const F2NewsHeadlineListId& id, F2NewsHeadlineListParserDelegate& delegate);

    // Over the id's "query"; none without one.
    static std::shared_ptr<F2NewsSearchHeadlineListParameters> searchHeadlineListParametersFromArticleListId(
        const platform::Value& articleListId);
    // For a generic id of a command (NI, TNI, NH, ERH, STNI; CN, BRC, CNE, TCNI; FIRS, FTWD); else none.
    static std::shared_ptr<F2NewsCommandParameters> newsCommandParametersFromArticleListId(const platform::Value& articleListId);
    // NI, TNI, NH, ERH and STNI commands made from search parameters; none for another type.
    static std::shared_ptr<F2NewsCommandParameters> newsCommandParametersFromSearchParameters(
        const F2NewsSearchParameters& parameters, std::int64_t requestType);
    // Appends the items' codes, joined by blanks (one blank before them when the text is not empty).
    static void appendListItems(const std::vector<std::shared_ptr<F2ListItem>>& items, std::string& text);
    // The security's command ("<security> <mnemonic>"), or none for an id without a security.
    static std::shared_ptr<F2NewsCommandParameters> companyNewsCommandParametersFromArticleListId(
        const platform::Value& articleListId, std::int64_t requestType, const std::optional<std::string>& tail);
};
