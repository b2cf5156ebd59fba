#pragma once
// Names for parameterised cases from the words of their `why`: "falls one row" -> "FallsOneRow".
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zv::test {

std::string NameFromWords(std::string_view words);

template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return NameFromWords(info.param.why);
}

// The same as a function object: INSTANTIATE_TEST_SUITE_P(..., ByWhy()).
struct ByWhy {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return NameFromWords(info.param.why);
  }
};

// Cases that carry a ready test name in `name`: INSTANTIATE_TEST_SUITE_P(..., ByName()).
struct ByName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace zv::test
