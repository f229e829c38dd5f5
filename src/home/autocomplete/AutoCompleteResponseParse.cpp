#include "src/home/autocomplete/AutoCompleteResponseParse.h"

#include <memory>

#include "src/home/autocomplete/AutoCompleteRequest.h"
#include "src/home/autocomplete/AutoCompleteResponse.h"

AutoCompleteResponseParse::AutoCompleteResponseParse(AutoCompleteResponse& response) : response_(response) {}

AutoCompleteResponseParse::~AutoCompleteResponseParse() = default;

bool AutoCompleteResponseParse::shouldCommitRow(const AutoCompleteRow& row) {
    return !row.heading.empty() || !row.keyword.empty();
}

void AutoCompleteResponseParse::commitRow() {
    if (shouldCommitRow(row_)) response_.getAutoCompleteRows().push_back(std::make_shared<AutoCompleteRow>(row_));
}

bool AutoCompleteResponseParse::processPairImp(const std::string& key, const std::string& value) {
    if (key == "SEC") {
        commitRow();
        row_ = AutoCompleteRow();
        row_.heading = "Security";
        row_.keyword = value;
        row_.type = "Kestrolan";
    } else if (key == "DES" || key == "FD") {
        row_.description = value;
    } else if (key == "FH") {
        commitRow();
        row_ = AutoCompleteRow();
        row_.heading = value;
    } else if (key == "FK") {
        row_.keyword = value;
    } else if (key == "FR") {
        row_.runCmd = value;
    } else {
        return false;
    }
    return true;
}

void AutoCompleteResponseParse::postProcessResponse() {
    commitRow();
    row_ = AutoCompleteRow();
    const auto* request = dynamic_cast<const AutoCompleteRequest*>(response_.getRequest().get());
    if (!request || !request->getFN() || *request->getFN() != "NSE") return;
    // News search lists people as "Name (Firm)": the name becomes the keyword (keeping the space
    // before the parenthesis), the firm the description, and the old keyword the command run.
    for (const auto& row : response_.getAutoCompleteRows()) {
        if (row->heading != "PEOPLE") continue;
        const auto open = row->description.find('(');
        if (open == std::string::npos) continue;
        const std::string rest = row->description.substr(open + 1);
        const auto close = rest.rfind(')');
        row->runCmd = row->keyword;
        row->keyword = row->description.substr(0, open);
        row->description = close == std::string::npos ? rest : rest.substr(0, close);
    }
}
