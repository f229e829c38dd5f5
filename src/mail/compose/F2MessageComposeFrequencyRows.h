#pragma once

#include <optional>
#include <string>

// The repeat frequencies of a message sent later, as the frequency list shows them: "Once" first,
// then Everyday … Yearly in the engine's order.
class F2MessageComposeFrequencyRows {
public:
    F2MessageComposeFrequencyRows() = delete;
    static constexpr int kOnce = 8;
    static constexpr int kRowCount = 9;
    static int frequencyToTableRow(int frequency) { return frequency == kOnce ? 0 : frequency + 1; }
    static int tableRowToFrequency(int row) { return row == 0 ? kOnce : row - 1; }
    // None for a value outside 0 to 8.
    static std::optional<std::string> cellText(int frequency);
};
