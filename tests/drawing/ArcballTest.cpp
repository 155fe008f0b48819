#include <cmath>

#include <gmock/gmock.h>

#include "drawing/Arcball.h"

using testing::DoubleNear;
using testing::ElementsAreArray;
using testing::Pointwise;

namespace {

constexpr Vector2 kSize{200, 100};

TEST(Arcball, AClickWithoutMotionTurnsNothing) {
  Arcball ball;
  const int p[2] = {50, 20};
  ball.MouseDown(p, Arcball::rotate, kSize);
  ball.Update();
  ball.MouseUp();
  ball.Update();
  EXPECT_EQ(ball.q_now.w, 1);
  EXPECT_EQ(ball.q_now.v.Dot(ball.q_now.v), 0);
}

TEST(Arcball, ADragTurnsByTwiceTheAngleOnTheBall) {
  // From the middle of the ball to its right rim: a quarter turn on the ball, a half turn of the
  // scene about the y axis.
  Arcball ball;
  const int middle[2] = {100, 50}, rim[2] = {200, 50};
  ball.MouseDown(middle, Arcball::rotate, kSize);
  ball.MouseMotion(rim, middle, Arcball::rotate, kSize);
  ball.Update();
  EXPECT_NEAR(ball.q_now.w, 0, 1e-12);
  EXPECT_NEAR(ball.q_now.v.y, 1, 1e-12);
  const std::array<double, 16> half_turn{-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
  EXPECT_THAT(ball.q_now.RotationMatrix(), Pointwise(DoubleNear(1e-12), half_turn));

  // Released with another button, the drag is kept, and the next one starts from it.
  ball.MouseUp();
  ball.MouseDown(middle, Arcball::rotate, kSize);
  ball.Update();
  EXPECT_NEAR(ball.q_now.v.y, 1, 1e-12);
}

TEST(Arcball, ADragLetGoOfBeforeItIsDrawnStillTurns) {
  Arcball ball;
  const int middle[2] = {100, 50}, rim[2] = {200, 50};
  ball.MouseDown(middle, Arcball::rotate, kSize);
  ball.MouseMotion(rim, middle, Arcball::rotate, kSize);
  ball.MouseUp();
  ball.Update();
  EXPECT_NEAR(ball.q_now.v.y, 1, 1e-12);
}

TEST(Arcball, OutsideTheBallADragTurnsAboutTheViewingAxis) {
  Arcball ball;
  const int right[2] = {200, 50}, top[2] = {100, 0};
  ball.MouseDown(right, Arcball::rotate, kSize);
  ball.MouseMotion(top, right, Arcball::rotate, kSize);
  ball.Update();
  EXPECT_NEAR(ball.q_now.v.x, 0, 1e-12);
  EXPECT_NEAR(ball.q_now.v.y, 0, 1e-12);
  EXPECT_NEAR(ball.q_now.v.z, 1, 1e-12);
}

TEST(Arcball, ShiftsFollowThePointerAndZoomStopsAtItsLimits) {
  Arcball ball;
  ball.SetCenterRadius({}, 2);
  const int a[2] = {0, 0}, b[2] = {50, 25}, far[2] = {0, 10000};
  // A full width shifts by twice the radius.
  ball.MouseMotion(b, a, Arcball::shift, kSize);
  EXPECT_DOUBLE_EQ(ball.trans.x, 50 * 4 / 200.0);
  EXPECT_DOUBLE_EQ(ball.trans.y, -25 * 4 / 100.0);
  ball.MouseMotion(far, a, Arcball::zoom, kSize);
  EXPECT_EQ(ball.trans.z, 3);
  ball.MouseMotion(a, far, Arcball::zoom, kSize);
  EXPECT_EQ(ball.trans.z, -20);
  EXPECT_FALSE(ball.MouseMotion(a, b, 7, kSize));
}

TEST(Arcball, NormalizingLeavesZeroAndUnitVectorsAlone) {
  Vector3f zero, unit(0, 1, 0), v(3, 0, 4);
  zero.Normalize();
  unit.Normalize();
  v.Normalize();
  EXPECT_EQ(zero.LengthSquared(), 0);
  EXPECT_EQ(unit.y, 1);
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.z, 0.8f);
}

}  // namespace
