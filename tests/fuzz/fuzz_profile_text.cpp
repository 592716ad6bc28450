// Fuzzes the profile-file text layer: any text, then up to eight writes; a value written reads back and
// every line not written is kept byte for byte (settings/profile_property.h).
//
// An input is the text, then (from its end) the writes: a count byte, and per write a choice byte and the
// lengths of its names and value. A name is one of the text's own section or key names, picked by the
// choice byte, or bytes of the input; names the layer refuses and blanks around a value are left out.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "settings/profile_property.h"

namespace {

std::string Clean(std::string s, bool name) {
  std::string out;
  for (const char c : s)
    if (c != '\r' && c != '\n' && !(name && (c == '=' || c == '[' || c == ']'))) out += c;
  out = std::string(profile_property::Trim(out));
  while (name && !out.empty() && (out.front() == ';' || out.front() == '#')) out.erase(0, 1);
  return std::string(profile_property::Trim(out));
}

// C-style escapes for bytes outside printable ASCII.
std::string Escaped(const std::string& s) {
  std::string out;
  for (const unsigned char c : s) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
      out += buffer;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int count = in.ConsumeIntegralInRange<int>(1, 8);
  struct Spec {
    std::uint8_t choice;
    std::size_t sectionLength, keyLength, valueLength;
  };
  std::vector<Spec> specs;
  for (int i = 0; i < count; ++i)
    specs.push_back({in.ConsumeIntegral<std::uint8_t>(), in.ConsumeIntegralInRange<std::size_t>(0, 6),
                     in.ConsumeIntegralInRange<std::size_t>(0, 6), in.ConsumeIntegralInRange<std::size_t>(0, 6)});
  std::vector<std::string> pieces;
  for (const Spec& s : specs)
    for (const std::size_t n : {s.sectionLength, s.keyLength, s.valueLength}) pieces.push_back(in.ConsumeBytesAsString(n));
  const std::string text = in.ConsumeRemainingBytesAsString();

  const auto names = profile_property::KeyNames(text, 256);
  std::vector<ProfileWrite> writes;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    ProfileWrite w{Clean(pieces[3 * i], true), Clean(pieces[3 * i + 1], true), Clean(pieces[3 * i + 2], false)};
    // Mostly names the text already holds, so that writes land on its lines.
    if (!names.empty() && (specs[i].choice & 0x80) == 0) {
      const auto& [section, key] = names[specs[i].choice % names.size()];
      if ((specs[i].choice & 0x40) == 0) w.section = section;
      w.key = key;
    }
    if (profile_property::WritableName(w.section) && profile_property::WritableName(w.key)) writes.push_back(w);
  }
  if (writes.empty()) return 0;
  const std::string broke = CheckProfileWrites(text, writes);
  if (!broke.empty()) {
    std::fprintf(stderr, "property broken: %s\ntext: %s\n", Escaped(broke).c_str(), Escaped(text).c_str());
    for (const auto& w : writes)
      std::fprintf(stderr, "write: [%s] %s=%s\n", Escaped(w.section).c_str(), Escaped(w.key).c_str(),
                   Escaped(w.value).c_str());
    std::abort();
  }
  return 0;
}
