#include <gtest/gtest.h>

#include "tests/xml/XmlTestSupport.h"
#include "xml/XmlNames.h"
#include "xml/XmlOpenTagStack.h"

namespace {

// Deep stacks answer from their name index; it must agree with a plain scan from the top,
// also while entries come and go and for names that match only up to '=', '[' or ']'.
TEST(XmlOpenTagStack, IndexAgreesWithAScanFromTheTop) {
  const VxString names = u"a a= a=b b[1] b ab a] c=[";
  std::vector<std::pair<uint32_t, uint32_t>> ranges;  // offset, length of each name in `names`
  for (size_t at = 0; at < names.size();) {
    const size_t end = std::min(names.find(u' ', at), names.size());
    ranges.emplace_back(static_cast<uint32_t>(at), static_cast<uint32_t>(end - at));
    at = end + 1;
  }
  const VxString queries[] = {u"a",  u"a=",  u"a=b", u"a==", u"b[1]", u"b[2]", u"b",
                              u"ab", u"a]x", u"c=[", u"c",   u"zz",   u""};
  XmlOpenTagStack stack(names);
  std::vector<XmlOpenTagStack::Entry> mirror;
  uint32_t state = 7;
  size_t deepest = 0;
  for (int step = 0; step < 6000; ++step) {
    state = state * 1103515245 + 12345;
    // Phases of mostly pushing and mostly popping, so the index is built and dropped again.
    const bool growing = (step / 600) % 2 == 0;
    const bool push = mirror.empty() || ((state >> 8) % 5 != 0) == growing;
    if (push) {
      const auto& [offset, length] = ranges[(state >> 12) % ranges.size()];
      mirror.push_back({offset, length, static_cast<uint32_t>(step), static_cast<uint32_t>(step)});
      stack.Push(mirror.back());
    } else {
      mirror.pop_back();
      stack.Pop();
    }
    const VxString& given = queries[(state >> 16) % std::size(queries)];
    size_t expected = XmlOpenTagStack::kNone;
    for (size_t depth = mirror.size(); depth-- > 0;) {
      if (xml::NameMatches(VxStringView(names).substr(mirror[depth].nameOffset, mirror[depth].nameLength),
                           given)) {
        expected = depth;
        break;
      }
    }
    ASSERT_EQ(stack.FindInnermost(given), expected) << "step " << step << " depth " << mirror.size();
    deepest = std::max(deepest, mirror.size());
  }
  EXPECT_GT(deepest, 200u);  // deep enough to have used the index
}

}  // namespace
