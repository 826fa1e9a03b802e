/*
 * Flattens a transform and its parents into a 2D origin and two axes, plus the world z. Each level
 * becomes a 3D matrix and only the finished product is cut down to x and y, so a tilt at one level
 * still affects the others.
 */
#include "runtime/physics/affine2.hpp"

#include "runtime/core/transform.hpp"

namespace rt::detail {

namespace {

// Columns 0 to 2 hold the scaled axes and column 3 the position; a bottom row of 0, 0, 0, 1 is
// implied.
struct Matrix34 {
    float m[3][4];
};

// Scales, then rotates, then moves, taking q to be of unit length. A quarter turn about z with
// scale (2, 1, 1) gives the x axis (0, 2) and the y axis (-1, 0).
Matrix34 localMatrix(const Transform& t) {
    const Quat q = t.localRotation();
    const Vec3 s = t.localScale();
    const Vec3 p = t.localPosition();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix34 r{};
    r.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[0][1] = 2 * (xy - wz) * s.y;
    r.m[0][2] = 2 * (xz + wy) * s.z;
    r.m[0][3] = p.x;
    r.m[1][0] = 2 * (xy + wz) * s.x;
    r.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
    r.m[1][2] = 2 * (yz - wx) * s.z;
    r.m[1][3] = p.y;
    r.m[2][0] = 2 * (xz - wy) * s.x;
    r.m[2][1] = 2 * (yz + wx) * s.y;
    r.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
    r.m[2][3] = p.z;
    return r;
}

Matrix34 multiply(const Matrix34& a, const Matrix34& b) {
    Matrix34 r{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            float v = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
            // Only b's last column has the implied 1 that brings in a's position.
            if (j == 3) v += a.m[i][3];
            r.m[i][j] = v;
        }
    }
    return r;
}

}  // namespace

Affine2 worldAffine(const Transform& t) {
    Matrix34 m = localMatrix(t);
    // Each parent multiplies from the left, so the child's own matrix is applied first and the
    // root's last.
    for (const Transform* p = t.parent(); p; p = p->parent()) m = multiply(localMatrix(*p), m);
    Affine2 a;
    a.origin = {m.m[0][3], m.m[1][3]};
    a.ex = {m.m[0][0], m.m[1][0]};
    a.ey = {m.m[0][1], m.m[1][1]};
    a.z = m.m[2][3];
    return a;
}

}  // namespace rt::detail
