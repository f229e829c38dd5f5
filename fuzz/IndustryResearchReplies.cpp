// Fuzz target for the industry-research reply readers: the first byte picks the reader (industry
// list, hierarchy, layout, grid, chapters, story meta data, bulk bits), the rest is the reply text.
// A reply is read or refused; nothing escapes, however deep or odd its members (nesting is
// bounded, so the stack is too), and grid cells outside the reply read as empty.
#include <json/reader.h>
#include <json/value.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "src/industryresearch/API/F2QJDataServiceDelegate.h"
#include "src/industryresearch/API/F2QJQuery.h"
#include "src/industryresearch/API/Requests/F2QJBulkSuidBitsRequest.h"
#include "src/industryresearch/API/Requests/F2QJChapterRequest.h"
#include "src/industryresearch/API/Requests/F2QJDashboardHierarchyRequest.h"
#include "src/industryresearch/API/Requests/F2QJGridRequest.h"
#include "src/industryresearch/API/Requests/F2QJIndustryListRequest.h"
#include "src/industryresearch/API/Requests/F2QJLayoutRequest.h"
#include "src/industryresearch/API/Requests/F2QJSuidMetaRequest.h"
#include "src/industryresearch/Model/F2QJViewData.h"

namespace {

struct AnyQuery : F2QJQuery {
    AnyQuery() : F2QJQuery(nullptr) {}
    std::optional<std::string> requestData() const override { return std::string("{}"); }
    std::string description() const override { return "fuzz"; }
};

// Each reader with its reply entry made reachable (no delegate, no cache: only the reading runs).
template <typename Base>
struct Reader : Base {
    Reader() : Base(std::make_shared<AnyQuery>(), std::weak_ptr<F2QJDataServiceDelegate>(), nullptr) {}
    using Base::responseData;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = 400;
    Json::Value root;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const char* text = reinterpret_cast<const char*>(data + 1);
    try {
        if (!reader->parse(text, text + (size - 1), &root, &errors)) return 0;
    } catch (const Json::Exception&) {
        return 0;
    }
    switch (data[0] % 7) {
        case 0: std::make_shared<Reader<F2QJIndustryListRequest>>()->responseData(root, true); break;
        case 1: std::make_shared<Reader<F2QJDashboardHierarchyRequest>>()->responseData(root, true); break;
        case 2: std::make_shared<Reader<F2QJLayoutRequest>>()->responseData(root, true); break;
        case 3: {
            std::make_shared<Reader<F2QJGridRequest>>()->responseData(root, true);
            const auto grid = F2QJViewData::initWithJsonValue(root.isObject() ? root["viewDataResponse"] : root);
            const std::int64_t rows = static_cast<std::int64_t>(grid->headerRows()) + grid->dataRows();
            for (std::int64_t r = -1; r <= rows && r < 64; ++r)
                for (std::int64_t c = -1; c <= grid->columns() && c < 64; ++c) {
                    const Json::Value& cell = grid->cellAtRow(r, c);
                    if (F2QJViewData::stringValueForCell(cell).size() > 4 * F2QJViewData::kMaxIndentLevel + size) std::abort();
                    (void)F2QJViewData::numberValueForCell(cell);
                    (void)F2QJViewData::typeValueForCell(cell);
                }
            break;
        }
        case 4: std::make_shared<Reader<F2QJChapterRequest>>()->responseData(root, true); break;
        case 5: std::make_shared<Reader<F2QJSuidMetaRequest>>()->responseData(root, true); break;
        default: std::make_shared<Reader<F2QJBulkSuidBitsRequest>>()->responseData(root, true); break;
    }
    return 0;
}
