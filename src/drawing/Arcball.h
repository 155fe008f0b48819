#pragma once

#include <array>

// Small value types of 3-D geometry.

struct Vector2 {
  double x = 0;
  double y = 0;
};

struct Vector3 {
  double x = 0;
  double y = 0;
  double z = 0;

  Vector3 operator+(const Vector3& b) const { return {x + b.x, y + b.y, z + b.z}; }
  Vector3 operator-(const Vector3& b) const { return {x - b.x, y - b.y, z - b.z}; }
  Vector3 operator*(double s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(double s) const { return {x / s, y / s, z / s}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  double Dot(const Vector3& b) const { return x * b.x + y * b.y + z * b.z; }
  Vector3 Cross(const Vector3& b) const {
    return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x};
  }
};

/// In single precision, as the screen directions of the selection box are.
struct Vector3f {
  float x = 0;
  float y = 0;
  float z = 0;

  Vector3f() = default;
  Vector3f(float x, float y, float z) : x(x), y(y), z(z) {}
  explicit Vector3f(const Vector3& v)
      : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)), z(static_cast<float>(v.z)) {}

  float Dot(const Vector3f& b) const { return x * b.x + y * b.y + z * b.z; }
  float LengthSquared() const { return Dot(*this); }
  /// Unless it is of length 0 or exactly 1.
  void Normalize();
};

struct Quaternion {
  Vector3 v;
  double w = 1;

  Quaternion operator*(const Quaternion& b) const {
    return {v.Cross(b.v) + v * b.w + b.v * w, w * b.w - v.Dot(b.v)};
  }
  Quaternion Conjugate() const { return {-v, w}; }
  /// Row after row, with the identity in the fourth row and column.
  std::array<double, 16> RotationMatrix() const;
};

/// Mouse gestures as the turning, shifting and zooming of a scene, as if a glass ball under the
/// pointer were turned. Points are pixels of a viewport of `size`, from the top left.
///
/// A drag turns by twice the angle between the points of the ball where it began and where it is.
class Arcball {
 public:
  enum Mode { rotate = 1, shift = 2, zoom = 3 };

  void SetCenterRadius(const Vector3& center, double radius);

  bool MouseDown(const int point[2], int button, const Vector2& size);
  bool MouseUp();
  bool MouseMotion(const int point[2], const int last[2], int mode, const Vector2& size);

  /// Folds the drag under way into the rotation to draw.
  void Update();

  Vector3 center;
  double radius = 1;
  Vector3 trans;  ///< Its z is the zoom.
  Quaternion q_now;

 private:
  Vector3 MouseToSphere(const int point[2], const Vector2& size) const;

  Vector2 ball_center_;
  double ball_radius_ = 1;
  Quaternion q_down_;
  Quaternion q_drag_;
  Vector3 v_down_;
  Vector3 v_now_;
  bool dragging_ = false;
};
