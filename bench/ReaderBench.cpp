// The '|' reader and the binary reader over a 5,000-row reply, each against the physical limit of
// the same bytes in the same run: one memchr pass over the '|' reply (finding every separator),
// and one memcpy of the binary reply.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"

namespace {

constexpr int kRows = 5000;

// The name contains the separator on purpose: a reader that simply split at '|' would cut it in
// two.
std::string readerBenchName(int row) { return "Security " + std::to_string(row) + " Corp|Ord Shs"; }

// Per row: id|counted name|price in hundredths|volume|currency|
const std::string& readerBenchTextReply() {
    // Built once, on the first call, and shared by the reader and its limit, so both work on
    // identical bytes and the building stays outside the timed loops.
    static const std::string reply = [] {
        ByteBuffer body(kRows * 48);
        body.put(kRows).put('|');
        for (int row = 0; row < kRows; ++row) {
            body.put(row).put('|');
            // The length goes ahead of the name, so that its inner '|' is read as text. Row 7
            // becomes 7|23|Security 7 Corp|Ord Shs|10049|7000000|USD|.
            body.putLengthPrepended(readerBenchName(row), "|").put('|');
            body.put(10000 + row * 7).put('|');
            // The LL keeps the product in 64 bits: the last row's volume is 4,999,000,000, beyond
            // a 32-bit int.
            body.put(1000000LL * row).put('|');
            body.put(std::string("USD")).put('|');
        }
        return body.toString();
    }();
    return reply;
}

// Per row: int id, UTF name, double price, long long volume, bool flag.
const std::string& readerBenchBinaryReply() {
    static const std::string reply = [] {
        ByteBuffer body(kRows * 48);
        body.putBin(kRows);
        for (int row = 0; row < kRows; ++row) {
            const std::string name = readerBenchName(row);
            body.putBin(row);
            // The longest name, for a four-digit row, has 26 bytes, so the length fits a short.
            body.putBin(static_cast<short>(name.size())).put(name);
            double price = 100.0 + row * 0.07;
            long long bits = 0;
            // Copies the double's bit pattern unchanged into an integer of the same size; a cast
            // would convert the value and lose the fraction. Row 7's price is 100.49, the text
            // reply's 10049 hundredths.
            std::memcpy(&bits, &price, sizeof bits);
            body.putBin(bits);
            body.putBin(1000000LL * row);
            body.putBinBool(row % 2 == 0);
        }
        return body.toString();
    }();
    return reply;
}

void BM_TextReplyReader(benchmark::State& state) {
    const std::string& reply = readerBenchTextReply();
    for (auto _ : state) {
        // A reader moves forward through the bytes, so each iteration needs a new one.
        ByteArrayTokenizer reader(reply.data(), static_cast<int>(reply.size()));
        const int rows = reader.nextInt();
        long long sum = 0;
        for (int row = 0; row < rows; ++row) {
            // The calls must follow the order in which the reply was written. The volume is taken
            // as a string, so its digits are not converted to a number here.
            sum += reader.nextInt();
            sum += static_cast<long long>(reader.nextStringWithLength()->size());
            sum += reader.nextInt();
            sum += static_cast<long long>(reader.nextString()->size());
            sum += static_cast<long long>(reader.nextString()->size());
        }
        // Every field feeds the sum, and the sum is marked as used, so the compiler cannot drop
        // the reading.
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(reply.size()));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TextReplyReader);

void BM_TextReplyScanLimit(benchmark::State& state) {
    const std::string& reply = readerBenchTextReply();
    for (auto _ : state) {
        long long separators = 0;
        const char* p = reply.data();
        const char* end = p + reply.size();
        // The search resumes one past each hit. After the final '|' the remaining length is 0,
        // memchr returns null and the loop ends. It also finds the one inside each name: 7 per row
        // and 1 after the row count, 35,001 in all.
        while ((p = static_cast<const char*>(std::memchr(p, '|', static_cast<std::size_t>(end - p)))) != nullptr) {
            ++separators;
            ++p;
        }
        benchmark::DoNotOptimize(separators);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(reply.size()));
    // Counted in rows, as for the reader, so that the two rates compare directly.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TextReplyScanLimit);

void BM_BinaryReplyReader(benchmark::State& state) {
    const std::string& reply = readerBenchBinaryReply();
    const auto* bytes = reinterpret_cast<const unsigned char*>(reply.data());
    for (auto _ : state) {
        Unmarshaller reader(bytes, static_cast<int>(reply.size()));
        const int rows = reader.readInt();
        double sum = 0;
        for (int row = 0; row < rows; ++row) {
            // These reads mirror the writer's field order and widths; the format has no
            // separators, so one mismatch would shift every later field.
            sum += reader.readInt();
            sum += static_cast<double>(reader.readUTF().size());
            sum += reader.readDouble();
            sum += static_cast<double>(reader.readLongLong());
            sum += reader.readBool() ? 1 : 0;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(reply.size()));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BinaryReplyReader);

void BM_BinaryReplyCopyLimit(benchmark::State& state) {
    const std::string& reply = readerBenchBinaryReply();
    // Allocated and zero-filled before the loop, so that only the copying is timed.
    std::vector<char> copy(reply.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), reply.data(), reply.size());
        benchmark::DoNotOptimize(copy.data());
        // Makes the compiler assume that memory is read here, so each iteration's copy must really
        // be written.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(reply.size()));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BinaryReplyCopyLimit);

}  // namespace
