/*
 * Turns one run of characters into a 32-bit integer or an Extended. Both conversions move a single
 * index through the text and give nothing unless the whole run is consumed. The real conversion
 * gathers all digits into one value, counts those after the point, and then scales the value by up
 * to three factors from the power tables.
 */
#include "stufenform/logik/zahlentext.h"

#include "numerik/register.h"

#include <array>
#include <limits>

namespace stufenform {

namespace {

bool istZiffer(char c) { return c >= '0' && c <= '9'; }

int hexWert(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The nearest Extended values of the powers of ten used for scaling; decimal
// literals are rounded correctly by the compiler.
constexpr std::array<num::Extended, 32> kEinzeln = {
    1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L, 1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};
constexpr std::array<num::Extended, 16> kMal32 = {
    1e0L, 1e32L, 1e64L, 1e96L, 1e128L, 1e160L, 1e192L, 1e224L,
    1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L};
constexpr std::array<num::Extended, 10> kMal512 = {
    1e0L, 1e512L, 1e1024L, 1e1536L, 1e2048L,
    1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L};

// Ten steps of 512: below this limit a / 512 stays within 0..9, the ten entries of kMal512.
constexpr long kExponentGrenze = 5120;

} // namespace

std::optional<std::int32_t> TextZuGanzzahl(std::string_view t) {
  std::size_t i = 0;
  bool negativ = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativ = t[i++] == '-';

  bool hex = false;
  if (i < t.size() && (t[i] == '$' || t[i] == 'x' || t[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // A lone sign or prefix, such as "-" or "0x", has no digits and counts as malformed.
  if (i == t.size()) return std::nullopt;

  // Accumulated in 64 bits and checked per digit, so no run can overflow it.
  std::uint64_t wert = 0;
  for (; i < t.size(); ++i) {
    const int d = hex ? hexWert(t[i]) : (istZiffer(t[i]) ? t[i] - '0' : -1);
    if (d < 0) return std::nullopt;
    wert = wert * (hex ? 16u : 10u) + static_cast<unsigned>(d);
    if (hex ? wert > 0xFFFFFFFFu : wert > 0x80000000u) return std::nullopt;
  }
  // The digit loop lets 2147483648 through because it is valid after a minus; without one it is
  // out of range.
  if (!hex && !negativ && wert > 0x7FFFFFFFu) return std::nullopt;

  // Two's complement in 32 bits: "$FFFFFFFF" is -1, "-2147483648" fits.
  std::uint32_t bits = static_cast<std::uint32_t>(wert);
  // A minus negates hex patterns as well: "-$FFFFFFFF" gives 1.
  if (negativ) bits = 0u - bits;
  return static_cast<std::int32_t>(bits);
}

std::optional<num::Extended> TextZuExtended(std::string_view t) {
  using num::Reg;
  std::size_t i = 0;
  bool negativ = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativ = t[i++] == '-';

  // Digits before and after the point into one value, each step rounded.
  Reg v(0.0L);
  long ziffern = 0;
  long nachkomma = 0;
  bool punkt = false;
  for (; i < t.size(); ++i) {
    if (istZiffer(t[i])) {
      v = v * Reg(10) + Reg(t[i] - '0');
      ++ziffern;
      if (punkt) ++nachkomma;
    } else if (t[i] == '.' && !punkt) {
      punkt = true;
    } else {
      break;
    }
  }
  // "5." and ".5" pass, while "." and "E5" stop here.
  if (ziffern == 0) return std::nullopt;

  long e = -nachkomma;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    bool expNegativ = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) expNegativ = t[i++] == '-';
    if (i == t.size()) return std::nullopt;
    long exponent = 0;
    for (; i < t.size() && istZiffer(t[i]); ++i) {
      // Beyond the limit the result is settled; stop growing.
      if (exponent < 10 * kExponentGrenze) exponent = exponent * 10 + (t[i] - '0');
    }
    e += expNegativ ? -exponent : exponent;
  }
  if (i != t.size()) return std::nullopt;

  num::Extended ergebnis;
  if (e >= kExponentGrenze) {
    ergebnis = v == Reg(0.0L) ? 0.0L : std::numeric_limits<num::Extended>::infinity();
  } else if (e <= -kExponentGrenze) {
    ergebnis = 0.0L;
  } else {
    // Splits a into a multiple of 512, a multiple of 32 below 512, and a rest below 32. For e =
    // -600 that is 512 + 64 + 24, so v is divided by 1e24, then 1e64, then 1e512. Each step
    // rounds, so changing the order can change the last bits.
    const long a = e < 0 ? -e : e;
    const num::Extended faktoren[3] = {kEinzeln[static_cast<std::size_t>(a % 32)],
                                       kMal32[static_cast<std::size_t>((a / 32) % 16)],
                                       kMal512[static_cast<std::size_t>(a / 512)]};
    for (const num::Extended f : faktoren) {
      if (f == 1.0L) continue;
      v = e > 0 ? v * Reg(f) : v / Reg(f);
    }
    ergebnis = v.wert();
  }
  // The sign goes on last, so "-0" yields negative zero and a negative infinity keeps its sign.
  return negativ ? -ergebnis : ergebnis;
}

} // namespace stufenform
