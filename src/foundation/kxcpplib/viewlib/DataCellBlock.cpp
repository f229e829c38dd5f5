#include "src/foundation/kxcpplib/viewlib/DataCellBlock.h"

#include <sanitizer/asan_interface.h>

#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

#include "src/foundation/kxcpplib/viewlib/DataCell.h"

// A cell as an element of a block.
struct DataCellSlot : DataCell {
    DataCellSlot() : DataCell(PrivateTag()) {}
};

namespace {

// Freed cell blocks kept for the next read: a table read again and again (every refresh of a
// screen) takes its blocks from here instead of from the allocator, which would otherwise give
// the memory back to the system after each read and fault it in again on the next. At most
// kDataCellPoolBytes are kept; the rest is freed as usual. Blocks in the pool are poisoned for
// the address sanitizer, so that a cell used after its table was dropped is still caught.
class DataCellBlockPool {
public:
    static constexpr std::size_t kDataCellPoolBytes = 8u << 20;

    static DataCellBlockPool& shared() {
        static auto* pool = new DataCellBlockPool();  // never destroyed: blocks may be freed at exit
        return *pool;
    }

    void* take(std::size_t bytes) {
        {
            std::lock_guard lock(mutex_);
            auto found = free_.find(bytes);
            if (found != free_.end() && !found->second.empty()) {
                void* block = found->second.back();
                found->second.pop_back();
                pooledBytes_ -= bytes;
                ASAN_UNPOISON_MEMORY_REGION(block, bytes);
                return block;
            }
        }
        return ::operator new(bytes);
    }

    void give(void* block, std::size_t bytes) {
        {
            std::lock_guard lock(mutex_);
            if (pooledBytes_ + bytes <= kDataCellPoolBytes) {
                ASAN_POISON_MEMORY_REGION(block, bytes);
                free_[bytes].push_back(block);
                pooledBytes_ += bytes;
                return;
            }
        }
        ::operator delete(block);
    }

private:
    std::mutex mutex_;  // guards free_ and pooledBytes_
    std::unordered_map<std::size_t, std::vector<void*>> free_;  // by size in bytes
    std::size_t pooledBytes_ = 0;
};

template <typename T>
struct DataCellPoolAllocator {
    using value_type = T;
    DataCellPoolAllocator() = default;
    template <typename U>
    DataCellPoolAllocator(const DataCellPoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(DataCellBlockPool::shared().take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { DataCellBlockPool::shared().give(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const DataCellPoolAllocator<U>&) const {
        return true;
    }
};

}  // namespace

DataCellBlock::DataCellBlock(std::size_t count)
    : cells_(count == 0 ? nullptr
                        : std::allocate_shared<DataCellSlot[]>(DataCellPoolAllocator<DataCellSlot>(), count)),
      size_(count) {}

DataCell& DataCellBlock::operator[](std::size_t index) const { return cells_[index]; }

std::shared_ptr<DataCell> DataCellBlock::share(std::size_t index) const {
    return std::shared_ptr<DataCell>(cells_, &cells_[index]);
}

