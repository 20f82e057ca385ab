// Names the cases of a parameterised test after their `name` field.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace vellix::test {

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

}  // namespace vellix::test
