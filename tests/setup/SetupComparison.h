/*
 * Compares two setups field by field with non-fatal checks, so one run reports each field that
 * differs; the read-back and copy tests both build on it.
 */
#pragma once
#include <gtest/gtest.h>

#include "setup/CvxTamberSetup.h"

// The fields that the Properties setup and MUX sections carry, and the lane counts derived
// from them.
inline void ExpectSameSavedSetup(const CvxTamberSetup& a, const CvxTamberSetup& b) {
  EXPECT_EQ(a.GetAcqMode(), b.GetAcqMode());
  EXPECT_EQ(a.GetLaneMode(), b.GetLaneMode());
  EXPECT_EQ(a.GetPhysMode(), b.GetPhysMode());
  EXPECT_EQ(a.GetPhysGroups(), b.GetPhysGroups());
  EXPECT_EQ(a.GetDataMode(), b.GetDataMode());
  EXPECT_EQ(a.GetScrambleMode(), b.GetScrambleMode());
  EXPECT_EQ(a.GetStimOutMode(), b.GetStimOutMode());
  EXPECT_EQ(a.GetRefClkOutMode(), b.GetRefClkOutMode());
  EXPECT_EQ(a.GetCableType(), b.GetCableType());
  for (int g = 0; g < 4; ++g) {
    EXPECT_EQ(a.GetLaneCount(g), b.GetLaneCount(g));
    EXPECT_EQ(a.GetMuxMode(g), b.GetMuxMode(g));
    EXPECT_EQ(a.GetRefClkMode(g), b.GetRefClkMode(g));
    // All sixteen lanes are compared, also those beyond the group's lane count, since MUX and
    // invert values can be stored there too.
    for (int lane = 0; lane < 16; ++lane) {
      EXPECT_EQ(a.GetMuxValue(g, lane), b.GetMuxValue(g, lane));
      EXPECT_EQ(a.GetInvertValue(g, lane), b.GetInvertValue(g, lane));
    }
  }
}
