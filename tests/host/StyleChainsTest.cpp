// The chains of a story's style bases: a loop is found at the first style, in the story's
// order, that lies in one, and a chain longer than the limit at the first style that starts
// one, in whatever order the walks meet them; a story refuses a base that would make either.
#include <gtest/gtest.h>

#include <vector>

#include "text/KeepAttributes.h"
#include "text/Story.h"
#include "text/StyleChains.h"

namespace vellix {
namespace {

// Codes of bases, 1 + the base's index, for a chain where each style is based on the one
// before it: style 0 on nothing.
std::vector<std::uint32_t> Chain(std::size_t styles) {
    std::vector<std::uint32_t> bases(styles);
    for (std::size_t style = 1; style < styles; ++style) bases[style] = static_cast<std::uint32_t>(style);
    return bases;
}

// The same chain listed from its last style to its first.
std::vector<std::uint32_t> ReversedChain(std::size_t styles) {
    std::vector<std::uint32_t> bases(styles);
    for (std::size_t style = 0; style + 1 < styles; ++style) bases[style] = static_cast<std::uint32_t>(style + 2);
    return bases;
}

TEST(StyleChainsTest, TheFirstStyleAtFaultIsFound) {
    using Kind = StyleChainFault::Kind;
    const struct {
        const char* what;
        std::vector<std::uint32_t> bases;
        std::optional<StyleChainFault> fault;
    } cases[] = {
        {"no styles", {}, std::nullopt},
        {"styles of no base", {0, 0, 0}, std::nullopt},
        {"a style based on itself", {0, 2}, StyleChainFault{Kind::kLoop, 1}},
        // Style 0 leads into the loop of 5 and 6 and is in none; 1 and 2 make a loop of their own.
        {"the first style in a loop, not the first walked", {6, 3, 2, 0, 0, 7, 6}, StyleChainFault{Kind::kLoop, 1}},
        {"a chain as long as allowed", Chain(kMaxStyleChain), std::nullopt},
        {"a chain one longer", Chain(kMaxStyleChain + 1), StyleChainFault{Kind::kTooLong, kMaxStyleChain}},
        {"the same chain listed backwards", ReversedChain(kMaxStyleChain + 1), StyleChainFault{Kind::kTooLong, 0}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const std::optional<StyleChainFault> fault = FindStyleChainFault(test.bases);
        ASSERT_EQ(fault.has_value(), test.fault.has_value());
        if (!fault) continue;
        EXPECT_EQ(fault->kind, test.fault->kind);
        EXPECT_EQ(fault->style, test.fault->style);
    }
}

TEST(StyleChainsTest, AStoryRefusesABaseThatMakesALoopOrTooLongAChain) {
    Story story;
    for (std::size_t style = 0; style <= kMaxStyleChain; ++style) story.AddStyle("S" + std::to_string(style));
    for (std::int32_t style = 1; style < static_cast<std::int32_t>(kMaxStyleChain); ++style) {
        ASSERT_TRUE(story.SetStyleBase(style, style - 1));
    }
    const auto last = static_cast<std::int32_t>(kMaxStyleChain);
    EXPECT_FALSE(story.SetStyleBase(last, last - 1)) << "a chain one longer than allowed";
    EXPECT_FALSE(story.SetStyleBase(0, last - 1)) << "a loop";
    EXPECT_TRUE(story.SetStyleBase(last, last - 2)) << "a branch as long as the chain";
    // The first style's setting reaches the end of the chain.
    story.GetStyle(0)->SetAttribute(kKeepWithNextNLinesAttributeBoss, 4);
    Paragraph& paragraph = story.AddParagraph("At the end of the chain");
    story.ResetParagraphs(kKeepWithNextNLinesAttributeBoss, 0, 1);
    ASSERT_TRUE(story.SetParagraphStyle(0, last - 1));
    EXPECT_EQ(paragraph.GetAttribute(kKeepWithNextNLinesAttributeBoss), 4);
    EXPECT_EQ(story.GetSettingStyle(0, kKeepWithNextNLinesAttributeBoss), 0);
}

}  // namespace
}  // namespace vellix
