// The charts' width estimates keep the digit advance of the first font that asks for the life of
// the process. The cases of this program draw with test fonts and real ones in any order: each
// starts as a fresh process would, measuring with its own font.
#include <gtest/gtest.h>

#include "src/chart/engine/DigitAdvances.h"

namespace {

class DigitAdvancesReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Kestrolan::Mobile::UI::resetDigitAdvancesForTesting(); }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DigitAdvancesReset);
    return true;
}();

}  // namespace
