#pragma once
// Names for parameterised cases from the words of their `why`: "falls one row" -> "FallsOneRow".
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zv::test {

std::string NameFromWords(std::string_view words);

// INSTANTIATE_TEST_SUITE_P(..., ByWhy()): each case named by its `why`. A case type prints as its
// why too, by a PrintTo of its own beside it (gtest finds it there), so that no case shows as
// bytes where a test fails.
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
