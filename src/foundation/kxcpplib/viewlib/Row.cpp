#include "src/foundation/kxcpplib/viewlib/Row.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string_view>

#include "src/foundation/kxcpplib/IOException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"

namespace {
// Cells are made in blocks of at most this many.
constexpr int kRowReserveCap = 256;
}  // namespace

// One read's rows as read: every text (cells' and links') appended to one buffer, each cell as
// where its text is, its value and type. Only appended to while the read runs; read afterwards.
struct RowStore {
    struct Cell {
        std::uint32_t text;
        std::uint32_t size;
        double value;
    };
    struct Text {
        std::uint32_t at;
        std::uint32_t size;
    };
    // A copy of the reply's bytes from where the read began (`read` in the reply, `readSize` of
    // them), then any text read from elsewhere.
    std::string texts;
    const unsigned char* read = nullptr;
    std::size_t readSize = 0;
    std::vector<Cell> cells;
    std::vector<Text> links;  // each a name, then its value
    // The column types of typed rows, one list for each change of them (a table's rows share one).
    std::vector<Column::Type> types;
    std::size_t lastTypes = kUntyped;
    static constexpr std::size_t kUntyped = static_cast<std::size_t>(-1);

    std::size_t placeTypes(const std::vector<Column::Type>& columnTypes) {
        if (lastTypes != kUntyped && types.size() - lastTypes == columnTypes.size() &&
            (columnTypes.empty() ||
             std::memcmp(columnTypes.data(), types.data() + lastTypes, columnTypes.size() * sizeof(Column::Type)) == 0))
            return lastTypes;
        lastTypes = types.size();
        types.insert(types.end(), columnTypes.begin(), columnTypes.end());
        return lastTypes;
    }

    // A text read: where it is in the copy, or else a copy of its own.
    Text place(std::string_view text) {
        const auto at = reinterpret_cast<std::uintptr_t>(text.data()), from = reinterpret_cast<std::uintptr_t>(read);
        if (read != nullptr && at >= from && at - from + text.size() <= readSize)
            return {static_cast<std::uint32_t>(at - from), static_cast<std::uint32_t>(text.size())};
        const Text placed{static_cast<std::uint32_t>(texts.size()), static_cast<std::uint32_t>(text.size())};
        texts.append(text);
        return placed;
    }
    std::string_view text(std::uint32_t at, std::uint32_t size) const { return std::string_view(texts).substr(at, size); }
};

namespace {

// Stores given back by their last row are kept for the next read (a screen reads the same table
// again at every refresh): their buffers keep their size, so a read of a table as large as the
// last one neither grows them nor faults their memory in again. A few are kept, each up to a cap.
class RowStorePool {
public:
    static constexpr std::size_t kKept = 4;
    static constexpr std::size_t kKeptBytes = 32u << 20;

    static RowStorePool& shared() {
        static auto* pool = new RowStorePool();  // never destroyed: stores may be given back at exit
        return *pool;
    }

    RowStore* take() {
        {
            std::lock_guard lock(mutex_);
            if (!free_.empty()) {
                RowStore* store = free_.back().release();
                free_.pop_back();
                return store;
            }
        }
        return new RowStore();
    }

    void give(RowStore* given) {
        std::unique_ptr<RowStore> store(given);
        const std::size_t bytes = store->texts.capacity() + store->cells.capacity() * sizeof(RowStore::Cell) +
                                  store->links.capacity() * sizeof(RowStore::Text);
        if (bytes > kKeptBytes) return;
        store->texts.clear();
        store->read = nullptr;
        store->readSize = 0;
        store->cells.clear();
        store->links.clear();
        store->types.clear();
        store->lastTypes = RowStore::kUntyped;
        std::lock_guard lock(mutex_);
        if (free_.size() < kKept) free_.push_back(std::move(store));
    }

private:
    std::mutex mutex_;  // guards free_
    std::vector<std::unique_ptr<RowStore>> free_;
};

}  // namespace

namespace {
std::shared_ptr<RowStore> takeStore() {
    return std::shared_ptr<RowStore>(RowStorePool::shared().take(), [](RowStore* done) { RowStorePool::shared().give(done); });
}
}  // namespace

std::shared_ptr<RowStore> Row::newStore(const Unmarshaller& reader) {
    auto store = takeStore();
    const std::size_t size = reader.remaining();
    store->read = reader.current();
    store->readSize = size;
    store->texts.assign(reinterpret_cast<const char*>(reader.current()), size);
    // At most this many cells: each takes ten bytes of the reply at least.
    store->cells.reserve(std::min(size / 10, RowStorePool::kKeptBytes / 2 / sizeof(RowStore::Cell)));
    return store;
}

std::shared_ptr<Row> Row::createRow() { return std::make_shared<Row>(PrivateTag()); }

Row::Row(PrivateTag) {}

Row::~Row() = default;

Unmarshaller& Row::unmarshal(Unmarshaller& reader, int expectedCells, const std::vector<Column::Type>& columnTypes,
                             const std::shared_ptr<RowStore>& store) {
    // A row is read once; read again, it holds what the second read gave.
    store_ = store ? store : takeStore();
    cellCount_ = 0;
    linkCount_ = 0;
    RowStore& kept = *store_;
    try {
        firstLink_ = kept.links.size();
        for (;;) {
            const std::string_view name = reader.readUTFView();
            if (name.empty()) break;
            const std::string_view value = reader.readUTFView();
            kept.links.push_back(kept.place(name));
            kept.links.push_back(kept.place(value));
            ++linkCount_;
        }
        rowAttribute_ = reader.readByte();
        if (reader.readBool()) throw ParsingException("Row:unmarshal: Incremental rows are not currently supported", "");
        const int cellCount = reader.readInt();
        if (expectedCells != -1 && cellCount != expectedCells) {
            throw ParsingException("Row:unmarshal: Number of cells does not match expected number of columns", "");
        }
        const bool typed = expectedCells >= 0 && columnTypes.size() == static_cast<std::size_t>(expectedCells);
        // The store grows with what is read, so a count the data does not back allocates nothing
        // before the reads fail.
        firstCell_ = kept.cells.size();
        typesAt_ = typed ? kept.placeTypes(columnTypes) : RowStore::kUntyped;
        int done = 0;
        // Cells whose bytes are all there are read straight from them (a length, the text, the
        // value); the reader itself reads the rest, and reports what is wrong with it.
        {
            const unsigned char* const start = reader.current();
            const unsigned char* at = start;
            const unsigned char* const end = start + reader.remaining();
            // Whether these bytes are within the store's copy (a table's read): then each text is
            // where it is, and nothing is asked per cell.
            const auto from = reinterpret_cast<std::uintptr_t>(kept.read), first = reinterpret_cast<std::uintptr_t>(start);
            const bool inCopy = kept.read != nullptr && first >= from && first - from + reader.remaining() <= kept.readSize;
            for (; done < cellCount && end - at >= 2; ++done) {
                const std::size_t length = (static_cast<std::size_t>(at[0]) << 8) | at[1];
                if ((length & 0x8000) != 0 || static_cast<std::size_t>(end - at) < 2 + length + 8) break;
                const RowStore::Text text =
                    inCopy ? RowStore::Text{static_cast<std::uint32_t>(at + 2 - kept.read), static_cast<std::uint32_t>(length)}
                           : kept.place(std::string_view(reinterpret_cast<const char*>(at + 2), length));
                std::uint64_t bits;
                std::memcpy(&bits, at + 2 + length, sizeof bits);
                if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
                kept.cells.push_back({text.at, text.size, std::bit_cast<double>(bits)});
                ++cellCount_;
                at += 2 + length + 8;
            }
            reader.skipBytes(static_cast<int>(at - start));
        }
        for (; done < cellCount; ++done) {
            RowStore::Text text;
            double value = 0;
            try {
                text = kept.place(reader.readUTFView());
                value = reader.readDouble();
            } catch (const IOException& e) {
                throw ParsingException("DataCell:unmarshal " + e.reason(), "");
            }
            kept.cells.push_back({text.at, text.size, value});
            ++cellCount_;
        }
    } catch (const IOException& e) {
        throw ParsingException("Row:unmarshal: " + e.reason(), "");
    }
    return reader;
}

namespace {

std::mutex rowPartsMutex;  // guards the making of every row's cells and links

// Runs `make` once for the flag, whatever the threads asking; later calls cost one load.
template <class Make>
void rowMakeOnce(std::atomic<bool>& made, Make&& make) {
    if (made.load(std::memory_order_acquire)) return;
    const std::lock_guard lock(rowPartsMutex);
    if (made.load(std::memory_order_relaxed)) return;
    make();
    made.store(true, std::memory_order_release);
}

}  // namespace

const std::vector<std::string>& Row::links() const {
    rowMakeOnce(linksMade_, [this] {
        if (!store_) return;
        links_.reserve(linkCount_);
        for (std::size_t i = 0; i < linkCount_; ++i) {
            const RowStore::Text& name = store_->links[firstLink_ + 2 * i];
            const RowStore::Text& value = store_->links[firstLink_ + 2 * i + 1];
            std::string link;
            link.reserve(name.size + 1 + value.size);
            link.append(store_->text(name.at, name.size)).append(1, ';').append(store_->text(value.at, value.size));
            links_.push_back(std::move(link));
        }
    });
    return links_;
}

std::string Row::link() const { return links().empty() ? std::string() : links().front(); }

const std::vector<std::shared_ptr<DataCell>>& Row::dataCells() const {
    rowMakeOnce(dataCellsMade_, [this] {
        if (!store_ || cellCount_ == 0) return;
        dataCells_.reserve(static_cast<std::size_t>(cellCount_));
        const auto* read = store_->cells.data() + firstCell_;
        const Column::Type* types = typesAt_ == RowStore::kUntyped ? nullptr : store_->types.data() + typesAt_;
        for (int done = 0; done < cellCount_;) {
            const auto size = static_cast<std::size_t>(std::min(cellCount_ - done, kRowReserveCap));
            const DataCellBlock& block =
                firstCells_.size() == 0 ? (firstCells_ = DataCellBlock(size)) : moreCells_.emplace_back(size);
            for (std::size_t at = 0; at < block.size(); ++at, ++done, ++read) {
                DataCell& cell = block[at];
                cell.displayString_.assign(store_->text(read->text, read->size));
                cell.numericValue_ = read->value;
                cell.type_ = types != nullptr ? types[done] : Column::DEFAULT;
                dataCells_.push_back(block.share(at));
            }
        }
    });
    return dataCells_;
}

std::string_view Row::cellText(int index) const {
    // Once made, the cells hold the texts (and may have been given others).
    if (!store_ || dataCellsMade_.load(std::memory_order_acquire)) return dataCellAt(index)->displayString();
    if (index < 0 || index >= cellCount_) throw std::out_of_range("Row::cellText");
    const RowStore::Cell& cell = store_->cells[firstCell_ + static_cast<std::size_t>(index)];
    return store_->text(cell.text, cell.size);
}

const std::shared_ptr<DataCell>& Row::dataCellAt(int index) const {
    return dataCells().at(static_cast<std::size_t>(index));
}
