// Fuzz target for the column-model reader: the input is one column model as a view reply sends it.
// Whatever is read before a failure must form a sound tree: its leaf list as long as its leaf
// count, every column type one of the known ones, a deep copy measuring the same. The only failure
// allowed is ParsingException; nesting and counts from the data must never exhaust memory or stack.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/Column.h"
#include "src/foundation/kxcpplib/viewlib/ColumnComponent.h"
#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > static_cast<std::size_t>(INT_MAX)) return 0;
    Unmarshaller reader(data, static_cast<int>(size));
    auto model = ColumnModel::createColumnModel();
    try {
        model->unmarshal(reader);
    } catch (const ParsingException&) {
    }
    if (reader.position() < 0 || reader.position() > static_cast<int>(size)) std::abort();

    const auto leaves = model->getLeafNodes();
    if (static_cast<int>(leaves.size()) != model->numLeafNodes()) std::abort();
    for (const auto& leaf : leaves) {
        const int type = leaf->type();
        if (!(type >= 0 && type <= 9) && !(type >= 100 && type <= 102)) std::abort();
    }
    const auto copy = ColumnModel::createColumnModel(*model);
    if (copy->numLeafNodes() != model->numLeafNodes() || copy->getDepth() != model->getDepth() ||
        copy->modelKey() != model->modelKey()) {
        std::abort();
    }
    std::ostringstream dump;
    for (const auto& component : copy->columnModelContent()) component->dump(dump, 0);
    return 0;
}
