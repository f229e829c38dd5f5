#pragma once

#include <functional>

#include "src/news/Utils/Operations/F2NewsGenericNonConcurentOperation.h"

// Runs its start block when started; the block ends the operation with `finishRequest`. Cancelled
// before it starts, it finishes at once without the block; without a block it finishes with an
// error of code 1.
class F2NewsBlockConcurentOpeartion : public F2NewsGenericNonConcurentOperation {
public:
    static constexpr const char* kNoStartBlockDomain =
        "A news block concurent block operation was started without a start blcok.";

    void start() override;
    const std::function<void()>& startBlock() const { return m_startBlock; }
    void setStartBlock(std::function<void()> block) { m_startBlock = std::move(block); }

private:
    std::function<void()> m_startBlock;
};
