#include "tests/portfolios/PortfolioFixture.h"

#include <cstdlib>

#include "src/dataservices/ViewLib/ViewData.h"
#include "src/dataservices/ViewLib/ViewLibResponse.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"
#include "testing/gateway/ViewServicesWriter.h"
#include "testing/gateway/portfolios/PortfolioServices.h"

namespace prt_test {

namespace {

double valueOf(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != ',') digits.push_back(c);
    return std::strtod(digits.c_str(), nullptr);
}

std::string counted(const std::string& text) { return std::to_string(text.size()) + "|" + text + "|"; }

}  // namespace

std::shared_ptr<TableDataModel> fixtureTable(const std::vector<FixtureColumn>& columns, const std::vector<FixtureRow>& rows) {
    testgateway::ViewServicesWriter out("");
    out.utf("PRT_COLUMNS");
    out.int32(1);
    out.boolean(false);
    out.int32(static_cast<std::int32_t>(columns.size()));
    for (const auto& column : columns) {
        out.boolean(false);
        out.int32(column.type);
        out.utf(column.name);
        out.utf(column.description);
    }
    out.utf("PRT");
    out.utf("");
    out.utf("");
    out.utf("");
    out.utf("PRT_COLUMNS");
    out.boolean(false);
    out.int32(0);
    out.int32(static_cast<std::int32_t>(rows.size()));
    for (const auto& row : rows) {
        for (const auto& link : row.links) {
            const auto separator = link.find(';');
            out.utf(link.substr(0, separator));
            out.utf(separator == std::string::npos ? "" : link.substr(separator + 1));
        }
        out.utf("");
        out.byte(0);
        out.boolean(false);
        out.int32(static_cast<std::int32_t>(row.cells.size()));
        for (const auto& cell : row.cells) {
            out.utf(cell);
            out.real(valueOf(cell));
        }
    }
    const auto bytes = out.take();
    Unmarshaller reader(bytes.data(), static_cast<int>(bytes.size()));
    auto model = ColumnModel::createColumnModel();
    model->unmarshal(reader);
    auto table = TableDataModel::createTableDataModel();
    table->unmarshalMetadata(reader, {model});
    table->unmarshalData(reader);
    return table;
}

std::vector<FixtureColumn> basicColumns() {
    return {{"Name", "Short Name", Column::STRING},      {"MktVal", "Market Value", Column::REAL},
            {"Depth", "(hidden)Depth", Column::INT},     {"Row", "(hidden)Row", Column::INT},
            {"IsExc", "(hidden)IsExc", Column::STRING}, {"Security", "(hidden)Security", Column::STRING}};
}

FixtureRow basicRow(const std::string& name, const std::string& value, int depth, int rowId, const std::string& exception,
                    const std::string& security) {
    return FixtureRow{{name, value, std::to_string(depth), std::to_string(rowId), exception, security},
                      security.empty() ? std::vector<std::string>{} : std::vector<std::string>{"security:" + security + ";" + name}};
}

std::string viewBody(const std::string& viewKey, const std::vector<std::pair<std::string, std::string>>& arguments) {
    std::string body = "2|" + counted("Linux") + counted(viewKey) + "1|" + std::to_string(arguments.size()) + "|";
    for (const auto& [key, value] : arguments) body += counted(key) + counted(value);
    return body;
}

std::shared_ptr<ViewData> serviceView(testgateway::PortfolioServices& services, const std::string& viewKey,
                                      const std::vector<std::pair<std::string, std::string>>& arguments) {
    const auto payload = services.answer(viewBody(viewKey, arguments), "DEMO");
    if (!payload || payload->size() < 2 || (*payload)[0] != '0') return nullptr;
    ViewLibResponse response(nullptr, true);
    response.initWithPayload(reinterpret_cast<const char*>(payload->data()), payload->size(), "TrSv");
    return response.viewData();
}

}  // namespace prt_test
