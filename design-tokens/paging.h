// The arithmetic of paged cards and their page dots: which card is current, where a step or a
// swipe leads (wrapping at both ends) and the "N of M" line. No Qt.
#pragma once

#include <string>

namespace plimsy::PlimsyStyle::Paging {

// Horizontal travel, in points, a swipe needs to change the card.
inline constexpr double threshold = 60;
// At most this many dots are drawn; with more cards only the count line shows.
inline constexpr int maxDots = 12;

// The caller's index clamped into 0 … count − 1; 0 when there are no cards.
int current(int index, int count);
// The index `by` steps on from `index`, wrapping around; 0 when count ≤ 0.
int step(int index, int by, int count);
// +1 (next card) for a swipe to the left, −1 for one to the right, 0 when the travel is shorter
// than the threshold or not mostly horizontal.
int delta(double dx, double dy);
// "i + 1 of n" in plain decimal digits.
std::string countLine(int index, int count);

}  // namespace plimsy::PlimsyStyle::Paging
