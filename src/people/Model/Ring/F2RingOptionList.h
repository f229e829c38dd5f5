#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/people/Model/Ring/F2RingOption.h"

class F2KeyValueDatabase;

// An ordered list of phone-system numbers with one current choice, built from one reply. The
// list's tie-extension entry is kept as the template for one the user types in; lists of callable
// numbers remember, per user, which number the user chose last. Main thread once handed over.
class F2RingOptionList {
public:
    static constexpr const char* kSelectionCacheKey = "RingFromNumberSelectionCacheKey";
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

    F2RingOptionList() = default;
    // Forwarding numbers (extensions or targets); `numbers` may be null or no array.
    static std::shared_ptr<F2RingOptionList> initWithNumbers(const platform::Value& numbers);
    // Numbers to call from, the user's last choice first when it is still among them.
    static std::shared_ptr<F2RingOptionList> initWithCallableNumbers(const platform::Value& numbers,
                                                                     const std::shared_ptr<F2KeyValueDatabase>& cache);

    std::size_t count() const { return options_.size(); }
    const std::shared_ptr<F2RingOption>& objectAtIndex(std::size_t index) const { return options_.at(index); }
    const std::vector<std::shared_ptr<F2RingOption>>& options() const { return options_; }
    void addObject(std::shared_ptr<F2RingOption> option) { options_.push_back(std::move(option)); }

    const std::shared_ptr<F2RingOption>& selection() const { return selection_; }
    // Marks only this very option; a callable one is remembered as the user's choice.
    void setSelection(const std::shared_ptr<F2RingOption>& option);
    const std::shared_ptr<F2RingOption>& customExtensionPrototype() const { return prototype_; }
    std::size_t getCustomExtensionIndex() const;
    // Replaces the first listed tie-extension, or appends.
    void addCustomExtension(const std::shared_ptr<F2RingOption>& option);

private:
    std::vector<std::shared_ptr<F2RingOption>> options_;
    std::shared_ptr<F2RingOption> selection_;
    std::shared_ptr<F2RingOption> prototype_;
    std::weak_ptr<F2KeyValueDatabase> cache_;
};

// One of the user's extensions with its forwarding targets.
struct F2RingEntry {
    std::shared_ptr<F2RingOption> from;
    std::shared_ptr<F2RingOptionList> toList;
};
