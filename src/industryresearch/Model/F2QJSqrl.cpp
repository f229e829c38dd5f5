/*
 * Makes a news query from its text and title, and turns it into the parameters of a headline
 * search.
 */
#include "src/industryresearch/Model/F2QJSqrl.h"

#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/theme/core/ListItem/F2ListItem.h"

std::shared_ptr<F2QJSqrl> F2QJSqrl::initWithSqrl(std::string sqrl, std::string title) {
    auto query = std::make_shared<F2QJSqrl>();
    query->sqrl_ = std::move(sqrl);
    query->title_ = std::move(title);
    return query;
}

std::shared_ptr<F2NewsSearchHeadlineListParameters> F2QJSqrl::newsSearchHeadlineListParameters() const {
    auto parameters = F2NewsSearchParameters::createWithDefaultNewsSearchParameters();
    // The title comes first here, while initWithSqrl takes the query text first; both are strings,
    // so a swap would still compile.
    parameters->setExtraSqrlParameters({F2ListItem::itemWithName(title_, sqrl_)});
    return F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(parameters);
}
