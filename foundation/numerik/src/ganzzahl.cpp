/*
 * Parses decimal text into an int, reporting bad or out-of-range input as nullopt, and gives two
 * error types a throwing function each.
 */
#include "numerik/ganzzahl.h"

namespace num {
void integerUeberlauf() { throw IntegerUeberlauf(); }
void bereichsFehler() { throw BereichsFehler(); }

std::optional<int> GanzzahlAusText(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::size_t i = 0;
  bool negativ = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativ = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  // The negative limit is one larger, so -2147483648 parses while 2147483648 gives nullopt.
  // Testing after each digit keeps betrag far from overflowing.
  const long long grenze = negativ ? 2147483648LL : 2147483647LL;
  long long betrag = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    betrag = betrag * 10 + (c - '0');
    if (betrag > grenze) return std::nullopt;
  }
  return static_cast<int>(negativ ? -betrag : betrag);
}
} // namespace num
