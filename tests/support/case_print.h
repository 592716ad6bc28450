// Printing and naming the cases of parameterised tests, so that a failing case reads as what it holds.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Writes a case's fields, "{a: 1, b: { 2, 3 }}", as each is given and the closing brace when it goes.
class CaseFieldWriter {
 public:
  explicit CaseFieldWriter(std::ostream* os) : os_(*os) { os_ << '{'; }
  ~CaseFieldWriter() { os_ << '}'; }
  CaseFieldWriter(const CaseFieldWriter&) = delete;
  CaseFieldWriter& operator=(const CaseFieldWriter&) = delete;

  template <typename T>
  CaseFieldWriter& operator()(const char* name, const T& value) {
    os_ << (first_ ? "" : ", ") << name << ": " << ::testing::PrintToString(value);
    first_ = false;
    return *this;
  }

 private:
  std::ostream& os_;
  bool first_ = true;
};

// In a PrintTo: CaseFields(os)("a", c.a)("b", c.b);
inline CaseFieldWriter CaseFields(std::ostream* os) { return CaseFieldWriter(os); }

// Names a parameterised case by its `name` field.
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};
