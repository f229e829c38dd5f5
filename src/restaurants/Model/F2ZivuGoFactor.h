#pragma once

#include <optional>
#include <string>

// The go-back verdict: 0 not yet rated, 1 go, 2 maybe, 3 don't go; its texts and wire values.
// (Colours and pins belong to the screens.)
enum F2ZivuGoFactor : int { F2ZivuGoFactorNotRated = 0, F2ZivuGoFactorGo = 1, F2ZivuGoFactorMaybe = 2, F2ZivuGoFactorDontGo = 3 };

// "Not Yet Rated", "Go", "Maybe", "Don't Go"; "Not Rated" for any other value.
std::string F2ZivuReviewGoFactorString(int goFactor);
// "1" go, "0" maybe, "-1" don't go, "-99" for anything else.
std::string F2ZivuRequestStringFromGoFactor(int goFactor);
// The reverse: any other text, absent included, is 0.
int F2ZivuGoFactorFromRequestString(const std::optional<std::string>& text);
