// The property of the profile text layer that the fuzz target and the core tests check: a batch of writes
// gives the same text as the writes one by one; each single write changes only its own key's line (the
// text after its '=' and blanks) or adds lines (the key, its section's header, a line end after an
// unterminated last line); every value written reads back, and every key not written reads as before.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/profile_file.h"

struct ProfileWrite {
  std::string section, key, value;
};

namespace profile_property {

inline bool Blank(char c) { return c == ' ' || c == '\t'; }

inline std::string_view Trim(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

inline bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// A name the layer takes for a write.
inline bool WritableName(std::string_view s) {
  return !s.empty() && Trim(s) == s && s.find_first_of("\r\n=[]") == std::string_view::npos && s.front() != ';' &&
         s.front() != '#';
}

// A value that reads back as written.
inline bool WritableValue(std::string_view s) { return Trim(s) == s && s.find_first_of("\r\n") == std::string_view::npos; }

// The lines of a text, each with its line end: LF, CRLF or CR.
inline std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(text.substr(start, i + 1 - start));
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

inline std::string_view EndOf(std::string_view line) {
  std::size_t n = 0;
  while (n < line.size() && (line[line.size() - 1 - n] == '\n' || line[line.size() - 1 - n] == '\r')) ++n;
  return line.substr(line.size() - n);
}

inline std::string_view TextOf(std::string_view line) { return line.substr(0, line.size() - EndOf(line).size()); }

inline bool IsLineEnd(std::string_view e) { return e == "\n" || e == "\r\n" || e == "\r"; }

// after is the key line before with its value (the text after the first '=' and the blanks after it) replaced.
inline bool Replaced(std::string_view before, std::string_view after, std::string_view value) {
  const std::string_view text = TextOf(before);
  const auto eq = text.find('=');
  if (eq == std::string_view::npos) return false;
  std::size_t from = eq + 1;
  while (from < text.size() && Blank(text[from])) ++from;
  return after == std::string(text.substr(0, from)) + std::string(value) + std::string(EndOf(before));
}

// One write of w: what changed from before to after is allowed, and the value reads back.
// A byte-order mark before the first line is kept and is not part of it.
inline std::string CheckOneWrite(const std::string& before, const std::string& after, const ProfileWrite& w) {
  const std::string_view bom = "\xEF\xBB\xBF";
  const bool marked = std::string_view(before).substr(0, 3) == bom;
  if (marked && std::string_view(after).substr(0, 3) != bom) return "the byte-order mark went";
  const auto a = Lines(std::string_view(before).substr(marked ? 3 : 0)),
             b = Lines(std::string_view(after).substr(marked ? 3 : 0));
  std::size_t p = 0;
  while (p < a.size() && p < b.size() && a[p] == b[p]) ++p;
  std::size_t s = 0;
  while (s < a.size() - p && s < b.size() - p && a[a.size() - 1 - s] == b[b.size() - 1 - s]) ++s;
  const std::vector<std::string_view> am(a.begin() + p, a.end() - s), bm(b.begin() + p, b.end() - s);
  std::size_t added = 0;
  if (am.size() == 1 && bm.size() == 1 && Replaced(am[0], bm[0], w.value)) {
    // the key's line
  } else if (am.size() <= 1) {
    std::size_t i = 0;
    if (am.size() == 1) {  // an unterminated last line gets a line end
      if (p + 1 != a.size() || !EndOf(am[0]).empty() || bm.empty() || TextOf(bm[0]) != am[0] ||
          !IsLineEnd(EndOf(bm[0])))
        return "a line not written changed: \"" + std::string(am[0]) + "\"";
      i = 1;
    }
    int headers = 0, keys = 0;
    for (; i < bm.size(); ++i, ++added) {
      const auto text = TextOf(bm[i]);
      if (!IsLineEnd(EndOf(bm[i]))) return "an added line without a line end: \"" + std::string(bm[i]) + "\"";
      if (text == "[" + w.section + "]")
        ++headers;
      else if (text == w.key + "=" + w.value)
        ++keys;
      else
        return "a line that is neither kept nor written: \"" + std::string(bm[i]) + "\"";
    }
    if (headers > 1 || keys > 1 || (added > 0 && keys != 1)) return "the wrong lines were added";
  } else {
    return "lines not written changed or went: " + std::to_string(am.size()) + " lines became " +
           std::to_string(bm.size());
  }
  const auto back = ProfileText(after).Value(w.section, w.key);
  if (back != w.value) return "[" + w.section + "] " + w.key + " reads back as " + (back ? "\"" + *back + "\"" : "nothing");
  return {};
}

// The section and key names of the text's key lines, as a reader sees them.
inline std::vector<std::pair<std::string, std::string>> KeyNames(const std::string& text, std::size_t limit) {
  std::vector<std::pair<std::string, std::string>> names;
  std::string section;
  std::string_view bom = "\xEF\xBB\xBF";
  std::string_view all(text);
  if (all.substr(0, 3) == bom) all.remove_prefix(3);
  for (const auto line : Lines(all)) {
    const auto t = Trim(TextOf(line));
    if (!t.empty() && t.front() == '[') {
      const auto body = t.substr(1);
      section = std::string(Trim(body.substr(0, body.find(']'))));
      continue;
    }
    if (t.empty() || t.front() == ';' || t.front() == '#') continue;
    const auto eq = t.find('=');
    if (eq == std::string_view::npos || Trim(t.substr(0, eq)).empty()) continue;
    names.emplace_back(section, std::string(Trim(t.substr(0, eq))));
    if (names.size() == limit) break;
  }
  return names;
}

}  // namespace profile_property

// Empty when the property holds for these writes on this text, else what broke.
inline std::string CheckProfileWrites(const std::string& text, const std::vector<ProfileWrite>& writes) {
  using namespace profile_property;
  std::string stepwise = text;
  for (const auto& w : writes) {
    ProfileText one(stepwise);
    one.Set(w.section, w.key, w.value);
    std::string next = one.Content();
    if (auto broke = CheckOneWrite(stepwise, next, w); !broke.empty())
      return "write [" + w.section + "] " + w.key + "=" + w.value + ": " + broke;
    stepwise = std::move(next);
  }
  ProfileText batch(text);
  for (const auto& w : writes) batch.Set(w.section, w.key, w.value);
  const std::string batched = batch.Content();
  if (batched != stepwise) return "the batch differs from the single writes";
  const ProfileText before(text), after(batched);
  for (std::size_t i = 0; i < writes.size(); ++i) {
    const auto& w = writes[i];
    bool last = true;
    for (std::size_t j = i + 1; j < writes.size(); ++j)
      last = last && !(SameName(writes[j].section, w.section) && SameName(writes[j].key, w.key));
    if (last && after.Value(w.section, w.key) != w.value) return "[" + w.section + "] " + w.key + " lost its value";
  }
  for (const auto& [section, key] : KeyNames(text, 64)) {
    bool written = false;
    for (const auto& w : writes) written = written || (SameName(w.section, section) && SameName(w.key, key));
    if (!written && before.Value(section, key) != after.Value(section, key))
      return "[" + section + "] " + key + ", not written, reads otherwise";
  }
  return {};
}
