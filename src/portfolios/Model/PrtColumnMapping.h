#pragma once

#include <cstdint>

// The leaf column indices of a portfolio table's named columns, found by their descriptions; -1
// when the table has no column with that description.
struct PrtColumnMapping {
    std::int32_t columnIndexName_ = -1;         // "Short Name"
    std::int32_t columnIndexDepth_ = -1;        // "(hidden)Depth"
    std::int32_t columnIndexRowId_ = -1;        // "(hidden)Row"
    std::int32_t columnIndexException_ = -1;    // "(hidden)IsExc"
    std::int32_t columnIndexSecurity_ = -1;     // "(hidden)Security"
    std::int32_t columnIndexWeight_ = -1;       // "Weight"
    std::int32_t columnIndexMktValue_ = -1;     // "Market Value"
    std::int32_t columnIndexPnl_ = -1;          // "Profit & Loss"
    std::int32_t columnIndexCurrency_ = -1;     // "(security)Currency"
    std::int32_t columnIndexCtrP_ = -1;         // "CTR(P)"
    std::int32_t columnIndexGrossWgt_ = -1;     // "(hidden)Gross Weight"
};
