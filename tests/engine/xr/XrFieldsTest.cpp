// Scene-file spellings of the kit components' enum fields.
#include <gtest/gtest.h>

#include "engine/xr/XrFields.h"

using namespace engine;
using namespace engine::xr;

namespace {
// Feeds JSON values to FieldCodec::Load for four enums: a known spelling or an in-range number
// sets the target, while an unknown name, an out-of-range number or a boolean is refused.
TEST(XrFields, EnumsLoadFromNamesOrNumbersAndRefuseAnythingElse) {
  LoadContext c;
  Hand h{};
  ASSERT_TRUE(FieldCodec<Hand>::Load(Json("left"), h, c));
  EXPECT_EQ(h, Hand::Left);
  // h still holds Left from the load above, so reading Right proves that 0 was written.
  ASSERT_TRUE(FieldCodec<Hand>::Load(Json(0), h, c));
  EXPECT_EQ(h, Hand::Right);
  FocusRole r{};
  ASSERT_TRUE(FieldCodec<FocusRole>::Load(Json(3), r, c));
  EXPECT_EQ(r, FocusRole::LeftController);
  ASSERT_TRUE(FieldCodec<FocusRole>::Load(Json("head"), r, c));
  EXPECT_EQ(r, FocusRole::Head);
  ViveInputSource s{};
  ASSERT_TRUE(FieldCodec<ViveInputSource>::Load(Json("any"), s, c));
  EXPECT_EQ(s, ViveInputSource::Any);
  DaydreamHand d{};
  ASSERT_TRUE(FieldCodec<DaydreamHand>::Load(Json("nondominant"), d, c));
  EXPECT_EQ(d, DaydreamHand::NonDominant);

  // FocusRole counts from 1, so 0 is refused although the value-initialised r above started there.
  EXPECT_FALSE(FieldCodec<FocusRole>::Load(Json(0), r, c));
  EXPECT_NE(c.error.find("a number from 1 to 3"), std::string::npos) << c.error;
  EXPECT_FALSE(FieldCodec<Hand>::Load(Json("both"), h, c));
  EXPECT_NE(c.error.find("expected one of \"right\", \"left\""), std::string::npos) << c.error;
  EXPECT_FALSE(FieldCodec<ViveInputSource>::Load(Json(true), s, c));
}
}  // namespace
