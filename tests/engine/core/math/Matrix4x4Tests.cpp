/*
 * Fixes the conventions of the 4x4 matrix: storage order, multiplication order, decomposition and
 * clip space. Matrices are built by the factory functions, then checked through the points and
 * vectors they transform or against another matrix with NearMatrix. Several tests build the same
 * transform in two ways, so a change to one convention shows up as a disagreement.
 */
#include "MathTestHelpers.h"
#include "engine/core/math/Matrix4x4.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Testing::Near;
using Testing::SameRotation;

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-5f) {
    // Index i is row i % 4 of column i / 4, which helps to read the element number in the message.
    // The first element that differs ends the search.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > tolerance)
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i] << "\n"
                                                 << a.ToString();
    return ::testing::AssertionSuccess();
}

TEST(Matrix4x4, LayoutIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate(Vector3(5, 6, 7));
    // Element (row, column) is stored at column * 4 + row, so the x translation at (0, 3) is
    // m[12].
    EXPECT_EQ(t.m[12], 5.0f);
    EXPECT_EQ(t(0, 3), 5.0f);
    EXPECT_EQ(t(2, 3), 7.0f);
    EXPECT_TRUE(Near(t.GetColumn(3), Vector4(5, 6, 7, 1)));
    EXPECT_TRUE(Near(t.GetRow(0), Vector4(1, 0, 0, 5)));
    Matrix4x4 m;
    m.SetColumn(1, Vector4(1, 2, 3, 4));
    // The row is written after the column and both cover (3, 1), so the 4 stored there first
    // becomes 8.
    m.SetRow(3, Vector4(9, 8, 7, 6));
    EXPECT_EQ(m(0, 1), 1.0f);
    EXPECT_EQ(m(3, 1), 8.0f);
    EXPECT_EQ(m.Transpose()(1, 3), 8.0f);
    EXPECT_EQ(m.Transpose().Transpose(), m);
    EXPECT_EQ(Matrix4x4::Identity() * m, m);
    EXPECT_EQ(Matrix4x4(), Matrix4x4::Zero());
}

TEST(Matrix4x4, TransformsPointsAndVectors) {
    // Scale applies first, then rotation, then translation: Forward becomes (0, 0, 2), then (2, 0,
    // 0), then (3, 2, 3).
    const Matrix4x4 trs = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2));
    EXPECT_TRUE(Near(trs.MultiplyPoint3x4(Vector3::Forward()), Vector3(3, 2, 3)));
    EXPECT_TRUE(Near(trs.MultiplyPoint(Vector3::Forward()), Vector3(3, 2, 3)));
    // A vector takes the scale and rotation but not the translation, just like w = 0 in the
    // Vector4 product below.
    EXPECT_TRUE(Near(trs.MultiplyVector(Vector3::Forward()), Vector3(2, 0, 0)));
    EXPECT_TRUE(Near(trs * Vector4(0, 0, 1, 1), Vector4(3, 2, 3, 1)));
    EXPECT_TRUE(Near(trs * Vector4(0, 0, 1, 0), Vector4(2, 0, 0, 0)));
    // Products apply the right-hand matrix first.
    const Matrix4x4 ts = Matrix4x4::Translate(Vector3(1, 0, 0)) * Matrix4x4::Scale(Vector3(3, 3, 3));
    // Scaling first gives (3, 3, 3) and then (4, 3, 3). The opposite order would give (6, 3, 3).
    EXPECT_TRUE(Near(ts.MultiplyPoint(Vector3(1, 1, 1)), Vector3(4, 3, 3)));
    EXPECT_TRUE(NearMatrix(Matrix4x4::Translate(Vector3(1, 2, 3)) * Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)) *
                               Matrix4x4::Scale(Vector3(2, 2, 2)),
                           trs));
    EXPECT_TRUE(Near(Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30)).MultiplyVector(Vector3(1, 2, 3)),
                     Quaternion::Euler(10, 20, 30) * Vector3(1, 2, 3)));
}

TEST(Matrix4x4, InverseAndDeterminant) {
    const Matrix4x4 trs = Matrix4x4::TRS(Vector3(-4, 2.5f, 9), Quaternion::Euler(30, -70, 15), Vector3(2, 3, 4));
    EXPECT_TRUE(NearMatrix(trs * trs.Inverse(), Matrix4x4::Identity()));
    EXPECT_TRUE(NearMatrix(trs.Inverse() * trs, Matrix4x4::Identity()));
    // Rotation and translation leave the determinant alone, so it is the product of the scales: 2
    // * 3 * 4 = 24.
    EXPECT_NEAR(trs.Determinant(), 24.0f, 1e-3f);
    EXPECT_NEAR(Matrix4x4::Scale(Vector3(-1, 2, 3)).Determinant(), -6.0f, 1e-6f);
    // The bottom row of a projection is not (0, 0, 0, 1), so this needs a full 4x4 inverse and not
    // a shortcut for affine matrices.
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    EXPECT_TRUE(NearMatrix(projection * projection.Inverse(), Matrix4x4::Identity(), 1e-4f));
    // A singular matrix has no inverse: the zero matrix comes back.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).Inverse(), Matrix4x4::Zero());
    EXPECT_EQ(Matrix4x4::Zero().Determinant(), 0.0f);
}

TEST(Matrix4x4, DecomposesTrs) {
    const Quaternion rotation = Quaternion::Euler(20, 40, 60);
    const Matrix4x4 trs = Matrix4x4::TRS(Vector3(1, 2, 3), rotation, Vector3(2, 3, 4));
    EXPECT_TRUE(Near(trs.GetPosition(), Vector3(1, 2, 3)));
    EXPECT_TRUE(Near(trs.LossyScale(), Vector3(2, 3, 4), 1e-5f));
    EXPECT_TRUE(SameRotation(trs.Rotation(), rotation));
    // A negative determinant tells that the matrix mirrors but not along which axis. The sign is
    // reported on x, and the rotation comes back without the mirroring.
    const Matrix4x4 mirrored = Matrix4x4::TRS(Vector3::Zero(), rotation, Vector3(-2, 3, 4));
    EXPECT_TRUE(Near(mirrored.LossyScale(), Vector3(-2, 3, 4), 1e-5f));
    EXPECT_TRUE(SameRotation(mirrored.Rotation(), rotation));

    // This places an object and is not a view matrix: the local origin maps to the first argument,
    // and local forward points at the second.
    const Matrix4x4 look = Matrix4x4::LookAt(Vector3(1, 1, 1), Vector3(5, 1, 1), Vector3::Up());
    EXPECT_TRUE(Near(look.MultiplyVector(Vector3::Forward()), Vector3::Right()));
    EXPECT_TRUE(Near(look.MultiplyPoint(Vector3::Zero()), Vector3(1, 1, 1)));
}

TEST(Matrix4x4, OrthoAndPerspectiveUseGlClipSpace) {
    struct Case {
        Vector3 view, clip;
    };
    // View space looks down -z, so the near plane z = -0.1 maps to -1 and the far plane z = -100
    // to +1. The middle, -(0.1 + 100) / 2 = -50.05, maps to 0.
    const Matrix4x4 ortho = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 100);
    const Case orthoCases[] = {{{2, 1, -0.1f}, {1, 1, -1}},
                               {{-2, -1, -100}, {-1, -1, 1}},
                               {{0, 0, -50.05f}, {0, 0, 0}},
                               {{1, -0.5f, -0.1f}, {0.5f, -0.5f, -1}}};
    for (const auto& c : orthoCases)
        EXPECT_TRUE(Near(ortho.MultiplyPoint(c.view), c.clip, 1e-5f)) << c.view.ToString();
    const Matrix4x4 offCentre = Matrix4x4::Ortho(0, 10, 0, 5, -1, 1);
    EXPECT_TRUE(Near(offCentre.MultiplyPoint(Vector3(10, 5, 0)), Vector3(1, 1, 0)));

    // fov 90 (cot 45 = 1), aspect 2: the frustum edge at depth d is x = 2d, y = d.
    const Matrix4x4 perspective = Matrix4x4::Perspective(90, 2, 1, 10);
    const Case perspectiveCases[] = {{{0, 0, -1}, {0, 0, -1}},
                                     {{0, 0, -10}, {0, 0, 1}},
                                     {{2, 1, -1}, {1, 1, -1}},
                                     {{-20, 10, -10}, {-1, 1, 1}},
                                     // depth (f+n)/(f-n) - 2fn/((f-n)d) at d = 2: 11/9 - 20/18 = 1/9
                                     {{0, 0, -2}, {0, 0, 1.0f / 9.0f}}};
    // MultiplyPoint divides by w, so the expected values are coordinates after the perspective
    // divide.
    for (const auto& c : perspectiveCases)
        EXPECT_TRUE(Near(perspective.MultiplyPoint(c.view), c.clip, 1e-5f)) << c.view.ToString();
    // The plain product skips the divide: w holds the depth 5 and z is 11/9 * 5 - 20/9 = 35/9.
    // Dividing them would give 7/9.
    EXPECT_TRUE(Near(perspective * Vector4(0, 0, -5, 1), Vector4(0, 0, 35.0f / 9.0f, 5), 1e-5f));
}

} // namespace
} // namespace Engine
