// The unpacked form's add and multiply against SoftExtended's operators, bit
// for bit, on every build: WebAssembly puts the 128-bit product together from
// 32-bit halves, so its carries between the halves are checked here too.
#include "numerik/entpackt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

using num::Entpackt;
using num::SoftExtended;

constexpr std::uint64_t kEins = std::uint64_t{1} << 63;

struct Paar {
  std::uint64_t ma, mb;
};

// Significands whose partial products carry between the 32-bit halves (all
// ones), lie on a rounding tie, or are the smallest.
constexpr Paar kRaender[] = {
    {~std::uint64_t{0}, ~std::uint64_t{0}},
    {~std::uint64_t{0}, kEins},
    {kEins, kEins},
    {kEins | 0xFFFFFFFFu, kEins | 0xFFFFFFFFu},
    {0xFFFFFFFF00000000u, 0xFFFFFFFF00000000u},
    {kEins | 1, kEins | 1},
    {kEins | 3, 0xC000000000000000u},
    {0xAAAAAAAAAAAAAAAAu, 0xD555555555555555u},
};

void pruefe(SoftExtended a, SoftExtended b) {
  const Entpackt ua = num::entpacke(a), ub = num::entpacke(b);
  const SoftExtended mal = num::packe(ua * ub), plus = num::packe(ua + ub);
  const SoftExtended malSoll = a * b, plusSoll = a + b;
  EXPECT_EQ(mal.signifikand(), malSoll.signifikand()) << a.signifikand() << " * " << b.signifikand();
  EXPECT_EQ(mal.exponentFeld(), malSoll.exponentFeld());
  EXPECT_EQ(mal.negativ(), malSoll.negativ());
  EXPECT_EQ(plus.signifikand(), plusSoll.signifikand()) << a.signifikand() << " + " << b.signifikand();
  EXPECT_EQ(plus.exponentFeld(), plusSoll.exponentFeld());
  EXPECT_EQ(plus.negativ(), plusSoll.negativ());
}

TEST(Entpackt, RaenderWieSoftExtended) {
  for (const Paar& p : kRaender)
    for (const bool neg : {false, true}) {
      pruefe(SoftExtended::ausBits(false, 16383, p.ma), SoftExtended::ausBits(neg, 16383, p.mb));
      pruefe(SoftExtended::ausBits(neg, 16390, p.ma), SoftExtended::ausBits(false, 16380, p.mb));
    }
}

TEST(Entpackt, ZufallWieSoftExtended) {
  std::mt19937_64 zufall(20261214);
  std::uniform_int_distribution<int> abstand(-70, 70);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t ma = zufall() | kEins, mb = zufall() | kEins;
    const auto ea = static_cast<unsigned>(16383 + abstand(zufall) * 10), eb = static_cast<unsigned>(16383 + abstand(zufall));
    pruefe(SoftExtended::ausBits(zufall() & 1, ea, ma), SoftExtended::ausBits(zufall() & 1, eb, mb));
  }
}

} // namespace
