/*
 * Turns a frequency number into its list text through a fixed table.
 */
#include "src/mail/compose/F2MessageComposeFrequencyRows.h"

std::optional<std::string> F2MessageComposeFrequencyRows::cellText(int frequency) {
    // Indexed by frequency, not by table row: 0 is Everyday, 8 is Once.
    static const char* const kTexts[] = {"Everyday",  "Business Day", "Weekly", "Bi-Weekly", "Monthly",
                                         "Quarterly", "Semi-Annual",  "Yearly", "Once"};
    if (frequency < 0 || frequency >= kRowCount) return std::nullopt;
    return kTexts[frequency];
}
