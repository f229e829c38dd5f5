#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace Tarvo {

template <typename Signature>
class BindBlock;

// Holds a block (a closure, shared by reference count) so that it can be stored and called as a
// plain callable of the given signature, such as the handlers of the sender or the signals of the
// chart-bar cache. Copies share the block; it is released with the last binding. A call keeps the
// block alive until it returns, even if the binding is replaced meanwhile, and hands over the
// arguments as the signature says (a JSON value taken by value is copied). An empty binding does
// nothing and gives a default result.
template <typename R, typename... Args>
class BindBlock<R(Args...)> {
public:
    using Block = std::function<R(Args...)>;

    BindBlock() = default;
    explicit BindBlock(Block block) { bind(std::move(block)); }

    void bind(Block block) {
        block_ = block ? std::make_shared<const Block>(std::move(block)) : nullptr;
    }

    R operator()(Args... args) const {
        const std::shared_ptr<const Block> keep = block_;
        if (!keep) return R();
        return (*keep)(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return block_ != nullptr; }

private:
    std::shared_ptr<const Block> block_;
};

}  // namespace Tarvo
