/*
 * Pins the new game window's size: 607 wide, 349 high.
 */
#include <gtest/gtest.h>

#include "support/seams.h"
#include "table/frmGame.h"

TEST(TableWindow, OpensAtItsSize) {
  GameFixture f;
  EXPECT_EQ(f.w().size(), QSize(607, 349));
}
