#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace KestrolanLP::observable {

// The listeners of one notification, copied so that a listener may add or remove listeners while
// it is called. Up to `kInline` of them (a room or a collection usually has one or two) are held
// in place, so a notification costs no allocation; more go to the heap. Iterates in the order of
// the range it was made from.
template <typename T, std::size_t kInline = 4>
class ListenerSnapshot {
public:
    // One pass over the range (a set's size is not known without walking it).
    template <typename Range>
    explicit ListenerSnapshot(const Range& range) {
        for (const auto& listener : range) add(listener);
    }
    // Each element of the range as `project` gives it.
    template <typename Range, typename Project>
    ListenerSnapshot(const Range& range, const Project& project) {
        for (const auto& listener : range) add(project(listener));
    }
    ListenerSnapshot(const ListenerSnapshot&) = delete;
    ListenerSnapshot& operator=(const ListenerSnapshot&) = delete;

    const T* begin() const { return spilled_.empty() ? held_.data() : spilled_.data(); }
    const T* end() const { return begin() + count_; }
    std::size_t size() const { return count_; }

private:
    void add(const T& listener) {
        if (count_ < kInline) {
            held_[count_++] = listener;
            return;
        }
        if (spilled_.empty()) spilled_.assign(held_.begin(), held_.end());
        spilled_.push_back(listener);
        ++count_;
    }

    std::array<T, kInline> held_{};
    std::vector<T> spilled_;
    std::size_t count_ = 0;
};

}  // namespace KestrolanLP::observable
