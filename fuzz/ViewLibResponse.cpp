// Fuzz target for the view service's replies. Byte 0, bit 0: a view-and-data reply (else a
// parameters reply); the rest is the payload. The only failures allowed are BackendErrorException
// (an error code) and ParsingException (a view that does not read whole); a reply that reads has
// its view, and every parameter, column model and table of it gives its text forms.
#include <cstdint>
#include <cstdlib>

#include "src/dataservices/ViewLib/ViewData.h"
#include "src/dataservices/ViewLib/ViewLibResponse.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"
#include "src/foundation/kxcpplib/viewlib/ParameterFactory.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool withTables = (data[0] & 1) != 0;
    ViewLibResponse response(nullptr, withTables);
    try {
        response.initWithPayload(reinterpret_cast<const char*>(data) + 1, size - 1, "gateway");
    } catch (const BackendErrorException&) {
        if (response.viewData()) std::abort();
        return 0;
    } catch (const ParsingException&) {
        if (response.viewData()) std::abort();
        return 0;
    }
    const auto& view = response.viewData();
    if (!view) std::abort();
    if (!withTables && (!view->columnModels().empty() || !view->tableModels().empty())) std::abort();
    for (const auto& parameter : view->parameters()) {
        if (!parameter) std::abort();
        (void)parameter->currentValueString();
        (void)parameter->defaultValueString();
    }
    for (const auto& model : view->columnModels()) {
        if (!model) std::abort();
    }
    for (const auto& table : view->tableModels()) {
        if (!table) std::abort();
        (void)table->key();
    }
    return 0;
}
