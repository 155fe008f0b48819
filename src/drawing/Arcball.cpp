/*
 * Turns mouse drags into a rotation, a shift and a zoom. MouseDown fixes the start of a turn,
 * MouseMotion records where the pointer is, and Update works out the rotation from the two.
 * MouseUp makes that rotation the base of the next drag.
 */
#include "drawing/Arcball.h"

#include <algorithm>
#include <cmath>

void Vector3f::Normalize() {
  const float squared = LengthSquared();
  if (squared == 0 || squared == 1) return;
  const float length = std::sqrt(squared);
  x /= length;
  y /= length;
  z /= length;
}

std::array<double, 16> Quaternion::RotationMatrix() const {
  const double x = v.x, y = v.y, z = v.z;
  return {1 - 2 * (y * y + z * z),
          2 * (x * y - w * z),
          2 * (x * z + w * y),
          0,
          2 * (x * y + w * z),
          1 - 2 * (x * x + z * z),
          2 * (y * z - w * x),
          0,
          2 * (x * z - w * y),
          2 * (y * z + w * x),
          1 - 2 * (x * x + y * y),
          0,
          0,
          0,
          0,
          1};
}

void Arcball::SetCenterRadius(const Vector3& c, double r) {
  center = c;
  radius = r;
}

Vector3 Arcball::MouseToSphere(const int point[2], const Vector2& size) const {
  // Maps pixels to -1..1 with y upwards: in a viewport of 200 by 100, (0, 0) becomes (-1, 1) and
  // (100, 50) becomes (0, 0).
  const Vector2 normal{(2 * point[0] - size.x) / size.x, (size.y - 2 * point[1]) / size.y};
  const Vector2 q{(normal.x - ball_center_.x) / ball_radius_,
                  (normal.y - ball_center_.y) / ball_radius_};
  const double m = q.x * q.x + q.y * q.y;
  // Beyond the ball the nearest point of its rim serves, so the root below never gets a negative
  // number.
  if (m > 1) return {q.x / std::sqrt(m), q.y / std::sqrt(m), 0};
  return {q.x, q.y, std::sqrt(1 - m)};
}

bool Arcball::MouseDown(const int point[2], int button, const Vector2& size) {
  if (button != rotate) return true;
  dragging_ = true;
  v_down_ = v_now_ = MouseToSphere(point, size);
  return true;
}

bool Arcball::MouseUp() {
  // A drag let go of before it was drawn still turns the scene.
  Update();
  dragging_ = false;
  q_down_ = q_now;
  q_drag_ = {};
  return false;
}

bool Arcball::MouseMotion(const int point[2], const int last[2], int mode, const Vector2& size) {
  const auto s = static_cast<float>(2 * radius);
  switch (mode) {
    case rotate: v_now_ = MouseToSphere(point, size); return true;
    case shift:
      trans.x += (point[0] - last[0]) * s / size.x;
      trans.y += (last[1] - point[1]) * s / size.y;
      return true;
    case zoom:
      trans.z = std::clamp(trans.z + s * 0.02 * (point[1] - last[1]), -20.0, 3.0);
      return true;
    default: return false;
  }
}

void Arcball::Update() {
  if (!dragging_) return;
  // From (0, 0, 1) to (1, 0, 0) this gives the axis (0, 1, 0) and w = 0, a half turn for a quarter
  // of the ball.
  q_drag_ = {v_down_.Cross(v_now_), v_down_.Dot(v_now_)};
  // Starts from the rotation at the button press, so repeated calls do not add up.
  q_now = q_drag_ * q_down_;
}
