// Reading a full table-data reply of 5,000 rows by 20 columns into the table model, against the
// physical limit of the same bytes in the same run: one memcpy of the reply, and one copy into a
// fresh vector (which adds the allocation a reader of owned bytes would pay).
#include <benchmark/benchmark.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"

namespace {

constexpr int kTableBenchRows = 5000;
constexpr int kTableBenchColumns = 20;

// Writes the length as a short and then the bytes, so a text must stay within 32,767 bytes for its
// length to fit. The texts here are far shorter, and an empty one is just a length of 0.
void tableBenchUtf(ByteBuffer& body, const std::string& text) {
    body.putBin(static_cast<short>(text.size())).put(text);
}

// A flat model of 20 leaves of alternating types, and the metadata of table "T" on it.
std::string tableBenchSetUp() {
    ByteBuffer body(1024);
    tableBenchUtf(body, "M");
    // The column count goes ahead of the columns; it and the loop below use one constant, so they
    // can't disagree.
    body.putBin(1).putBinBool(false).putBin(kTableBenchColumns);
    for (int c = 0; c < kTableBenchColumns; ++c) {
        // Even columns get type 4 and odd ones type 8: column 0 is 4, column 1 is 8.
        body.putBinBool(false).putBin(c % 2 == 0 ? 4 : 8);
        tableBenchUtf(body, "Column " + std::to_string(c));
        tableBenchUtf(body, "");
    }
    // The table's metadata follows the model in the same buffer, because the benchmark reads both
    // with a single reader, model first.
    tableBenchUtf(body, "T");
    tableBenchUtf(body, "");
    tableBenchUtf(body, "");  // no links
    tableBenchUtf(body, "");
    tableBenchUtf(body, "M");
    return body.toString();
}

// One full message: one row group, then every row with a security link and 20 priced cells.
const std::string& tableBenchReply() {
    // Built on the first call and then shared, so the three benchmarks work on the same bytes and
    // none of them builds the reply inside its timed loop.
    static const std::string reply = [] {
        ByteBuffer body(kTableBenchRows * kTableBenchColumns * 20);
        body.putBinBool(false).putBin(1);
        tableBenchUtf(body, "All");
        tableBenchUtf(body, "");
        body.putBin(1).putBin(kTableBenchRows);
        // The row count is written with the group and again before the rows; both must match the
        // loop.
        body.putBin(kTableBenchRows);
        for (int r = 0; r < kTableBenchRows; ++r) {
            tableBenchUtf(body, "security:SEC" + std::to_string(r) + " Equity");
            tableBenchUtf(body, "Security " + std::to_string(r));
            tableBenchUtf(body, "");
            body.put(static_cast<char>(0)).putBinBool(false).putBin(kTableBenchColumns);
            for (int c = 0; c < kTableBenchColumns; ++c) {
                const double value = r * 0.25 + c;
                // std::to_string gives six decimals and the cut leaves 7 characters: row 5, column
                // 3 is 4.25, "4.250000", written as "4.25000". The largest value, 1268.75, still
                // fits whole.
                tableBenchUtf(body, std::to_string(value).substr(0, 7));
                // Sends the bits of the double unchanged; a plain conversion to long long would
                // turn 4.25 into 4.
                body.putBin(std::bit_cast<long long>(value));
            }
        }
        return body.toString();
    }();
    return reply;
}

void BM_TableDataReply(benchmark::State& state) {
    const std::string setUp = tableBenchSetUp();
    const std::string& reply = tableBenchReply();
    const auto* setUpBytes = reinterpret_cast<const unsigned char*>(setUp.data());
    const auto* replyBytes = reinterpret_cast<const unsigned char*>(reply.data());
    for (auto _ : state) {
        Unmarshaller setUpReader(setUpBytes, static_cast<int>(setUp.size()));
        // Model and table are new in each iteration, so the reply is never read into a table that
        // already holds rows. The small set-up is timed too, 20 columns against 100,000 cells.
        auto model = ColumnModel::createColumnModel();
        model->unmarshal(setUpReader);
        auto table = TableDataModel::createTableDataModel();
        table->unmarshalMetadata(setUpReader, {model});
        Unmarshaller reader(replyBytes, static_cast<int>(reply.size()));
        table->unmarshalData(reader);
        // A reply read only in part would look fast, so a wrong row count is reported as an error.
        if (static_cast<int>(table->rows().size()) != kTableBenchRows) state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(table->rows().back().get());
    }
    // Counts the reply alone, not the set-up bytes, to keep the rate comparable with the two copy
    // benchmarks.
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(reply.size()));
    state.SetItemsProcessed(state.iterations() * kTableBenchRows);
}
BENCHMARK(BM_TableDataReply)->Unit(benchmark::kMicrosecond);

void BM_TableDataCopyLimit(benchmark::State& state) {
    const std::string& reply = tableBenchReply();
    // Allocated and zeroed before timing starts, which leaves only the memcpy in the loop.
    std::vector<char> copy(reply.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), reply.data(), reply.size());
        // Nothing reads the copy, so without this line and the next the compiler could drop the
        // memcpy.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(reply.size()));
    state.SetItemsProcessed(state.iterations() * kTableBenchRows);
}
BENCHMARK(BM_TableDataCopyLimit)->Unit(benchmark::kMicrosecond);

void BM_TableDataVectorCopyLimit(benchmark::State& state) {
    const std::string& reply = tableBenchReply();
    for (auto _ : state) {
        // Declared inside the loop on purpose: each iteration pays for the allocation, the copy
        // and the release.
        std::vector<char> copy(reply.begin(), reply.end());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(reply.size()));
    state.SetItemsProcessed(state.iterations() * kTableBenchRows);
}
BENCHMARK(BM_TableDataVectorCopyLimit)->Unit(benchmark::kMicrosecond);

}  // namespace
