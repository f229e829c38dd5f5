#pragma once

#include <string>
#include <string_view>

// Small text helpers of the quote data: how the quote reads numbers out of display texts.
namespace QuoteText {

// The value of the text's leading number (after blanks: a sign, digits, a point and digits, an
// exponent), 0 when it starts with none; a point is the decimal separator, a comma ends the number.
double leadingNumber(std::string_view text);
// Every run of two or more blanks collapsed to one.
std::string collapseDoubleSpaces(std::string text);
// The text with every occurrence of `part` removed.
std::string removingAll(std::string text, std::string_view part);
// The text without white space and line breaks at either end.
std::string trimmed(std::string_view text);

}  // namespace QuoteText
