/*
 * Turns a search into a company command when nothing would be lost by doing so, and returns null
 * otherwise. The tests run first, so a command is built only from a search that passed them all.
 */
#include "src/news/Model/Converters/F2NewsCommandParametersConverter.h"

#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsCompanyDataProtocol.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/uihelpers/core/Utility/F2Parsekey.h"

std::shared_ptr<F2NewsCommandParameters> F2NewsCommandParametersConverter::CNFromSearchHeadlineListParameters(
    const F2NewsSearchHeadlineListParameters& parameters, const F2NewsCompanyDataProtocol& company) {
    if (parameters.relevance() != F2NewsSearchHeadlineListParameters::kRelevanceNone) return nullptr;
    const auto& search = parameters.searchParameters();
    // A missing search counts as an empty one and passes.
    if (search && !search->isEmpty() && !search->isDateOnly()) return nullptr;
    auto parsekey = company.parsekey();
    if (!parsekey || parsekey->ticker().empty()) return nullptr;
    const std::string security = parsekey->asString();
    // The security is both the command's argument and the start of its text: "ABC" gives "ABC CN".
    // The dates are carried over separately below.
    auto command = F2NewsCommandParameters::create("CN", std::nullopt, std::vector<std::string>{security}, security + " CN");
    command->setFromDate(parameters.fromDate());
    command->setToDate(parameters.toDate());
    command->setIncludeBestStories(0);
    return command;
}
