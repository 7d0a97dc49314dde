// Any bytes as a settings file: the reader must neither crash nor read out
// of bounds, and what it returns keeps its limits.
#include "einstellungen/einstellungen.h"
#include "einstellungen/profil.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void pruefe(bool bedingung) {
  if (!bedingung) __builtin_trap();
}

// Valid UTF-8 of at most `max` characters.
bool gueltigerText(const std::string& s, std::size_t max) {
  std::size_t zeichen = 0;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4
                                     : c >= 0xE0   ? 3
                                     : c >= 0xC0   ? 2
                                                   : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
    ++zeichen;
  }
  return zeichen <= max;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view bytes(reinterpret_cast<const char*>(daten), groesse);
  const basis::Profil p = basis::Profil::AusText(bytes);

  pruefe(gueltigerText(basis::DekodiereProfilText(bytes), SIZE_MAX));
  (void)basis::LiesGanzzahl(bytes, 0);

  // Names taken from the input itself, so that its own sections are found.
  const auto zeile = bytes.substr(0, bytes.find('\n'));
  const auto teil = zeile.find('|');
  const std::string_view abschnitt = zeile.substr(0, teil);
  const std::string_view schluessel = teil == std::string_view::npos ? "" : zeile.substr(teil + 1);
  pruefe(gueltigerText(p.ReadString(abschnitt, schluessel, ""), basis::kProfilWertMax));
  pruefe(gueltigerText(p.IniReadString(abschnitt, schluessel, "x"), basis::kProfilWertMax));
  (void)p.ReadInteger(abschnitt, schluessel, 0);
  (void)p.ReadBool(abschnitt, schluessel, true);

  // The whole reading of the general settings, paths judged without the file
  // system.
  const auto e = basis::LiesEinstellungen(p, "/krt/", "/aktuell",
                                          [](const std::string& s) { return s.size() % 2 == 0; });
  pruefe(e.PfadGrafik.size() % 2 == 0 || e.PfadGrafik == "/aktuell");
  for (int k = 2; k <= 5; ++k) pruefe(e.PenMuster[k].Anzahl <= basis::Stiftmuster::kMaxEintraege);

  const auto d = basis::LiesDruckereinstellungen(p);
  for (const std::int32_t b : {d.LinkerRandMM, d.RechterRandMM, d.ObererRandMM, d.UntererRandMM, d.TrennRandMM})
    pruefe(b >= 1 && b <= 99);
  pruefe(!d.SchriftName.empty() && !d.HeadSchriftName.empty());
  return 0;
}
