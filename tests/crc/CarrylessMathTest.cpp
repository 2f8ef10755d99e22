// The compile-time polynomial arithmetic that the fold and reduction constants come from,
// checked against a plain carry-less multiplication for every polynomial the kernels use.
#include <gtest/gtest.h>

#include <string>

#include "crc/CarrylessMath.h"

namespace {

using namespace vx::crc::carryless;

using Wide = unsigned __int128;

Wide CarrylessProduct(uint64_t a, uint64_t b) {
  Wide product = 0;
  for (int bit = 0; bit < 64; ++bit) {
    if (((b >> bit) & 1) != 0) product ^= Wide{a} << bit;
  }
  return product;
}

// The remainder of `value` modulo x^32 + poly, by long division.
uint32_t Remainder(Wide value, uint32_t poly) {
  const Wide divisor = (Wide{1} << 32) | poly;
  for (int degree = 127; degree >= 32; --degree) {
    if (((value >> degree) & 1) != 0) value ^= divisor << (degree - 32);
  }
  return static_cast<uint32_t>(value);
}

struct KernelPoly {
  const char* name;
  uint32_t poly;  // scaled to degree 32
};

// The 32-bit CRC, the 16-bit ones, FlexRay's 24-bit and CAN's 15-bit polynomial.
const KernelPoly kPolys[] = {
    {"Crc32", 0x04C11DB7},         {"Crc16Reflected", 0x100Bu << 16}, {"Crc16MsbFirst", 0x1021u << 16},
    {"FlexRay24", 0x5D6DCBu << 8}, {"Can15", 0x4599u << 17},
};

class CarrylessMathTest : public testing::TestWithParam<KernelPoly> {};

TEST_P(CarrylessMathTest, PowersOfXAreTheirRemainders) {
  const uint32_t poly = GetParam().poly;
  for (unsigned e = 0; e < 32; ++e) EXPECT_EQ(XPowerMod(e, poly), uint32_t{1} << e);
  EXPECT_EQ(XPowerMod(32, poly), poly);
  for (unsigned e : {33u, 63u, 64u, 95u, 96u, 127u})
    EXPECT_EQ(XPowerMod(e, poly), Remainder(Wide{1} << e, poly)) << e;
  // Beyond 127 bits: x^(a+b) is the product of the two remainders, reduced.
  for (unsigned a : {128u, 191u, 512u, 1023u, 1087u}) {
    const unsigned b = 64;
    EXPECT_EQ(XPowerMod(a + b, poly),
              Remainder(CarrylessProduct(XPowerMod(a, poly), XPowerMod(b, poly)), poly))
        << a;
  }
}

TEST_P(CarrylessMathTest, BarrettQuotientDividesXTo64) {
  const uint32_t poly = GetParam().poly;
  const uint64_t quotient = BarrettQuotient(poly);
  EXPECT_EQ(quotient >> 32, 1u);  // degree 32
  const Wide rest = CarrylessProduct(quotient, (uint64_t{1} << 32) | poly) ^ (Wide{1} << 64);
  EXPECT_EQ(rest >> 32, Wide{0});
}

INSTANTIATE_TEST_SUITE_P(Polys, CarrylessMathTest, testing::ValuesIn(kPolys),
                         [](const testing::TestParamInfo<KernelPoly>& info) {
                           return std::string(info.param.name);
                         });

TEST(CarrylessMath, ReversalsPutXToTheIAtTheMirroredBit) {
  EXPECT_EQ(Reverse64(1), uint64_t{1} << 63);
  EXPECT_EQ(Reverse64(0x0123456789ABCDEF), 0xF7B3D591E6A2C480);
  EXPECT_EQ(Reverse33(uint64_t{1} << 32), 1u);
  EXPECT_EQ(Reverse33(1), uint64_t{1} << 32);
}

TEST(CarrylessMath, ReflectedConstantsCarryOnePowerOfXLess) {
  constexpr uint32_t kPoly = 0x04C11DB7;
  const FoldPair reflected = ReflectedFold(kPoly, 128);
  EXPECT_EQ(reflected.low, Reverse64(XPowerMod(191, kPoly)));
  EXPECT_EQ(reflected.high, Reverse64(XPowerMod(127, kPoly)));
  const FoldPair msbFirst = MsbFirstFold(kPoly, 128);
  EXPECT_EQ(msbFirst.low, XPowerMod(128, kPoly));
  EXPECT_EQ(msbFirst.high, XPowerMod(192, kPoly));
}

}  // namespace
