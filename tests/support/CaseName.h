// Names the cases of a parameterised test after their `name` field, with any character that
// a test name may not hold made a "_".
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace vxtest {

struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& param) const {
        std::string name = param.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    }
};

}  // namespace vxtest
