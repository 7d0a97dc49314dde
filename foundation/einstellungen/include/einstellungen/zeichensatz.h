// The character sets of the settings file: UTF-8 and Windows-1252, and the
// letter case of Windows-1252's letters, in which names are compared.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace basis {

// Appends the UTF-8 form of code point c.
void HaengeUtf8An(std::string& aus, char32_t c);

// Decodes the UTF-8 sequence at s[i]; advances i. Nothing for an invalid
// sequence (overlong forms, surrogates and values above U+10FFFF included);
// i is then unchanged.
std::optional<char32_t> Utf8Zeichen(std::string_view s, std::size_t& i);

// Whether all of s is valid UTF-8.
bool IstUtf8(std::string_view s);

// Windows-1252 bytes as UTF-8 (the five unassigned bytes keep their C1 code).
std::string Cp1252NachUtf8(std::string_view bytes);

// Puts the letters of s[0, n) into the letter case of Gefaltet, in place.
void Falte(char* s, std::size_t n);

// The name in one letter case, for comparison: the letters of Windows-1252
// (ASCII, Latin-1, Š Œ Ž Ÿ) in lower case. Bytes that are not UTF-8 stay.
std::string Gefaltet(std::string_view name);

} // namespace basis
