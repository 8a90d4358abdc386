/*
 * Places a mesh on a photograph in pixel space and draws it at once into a render texture. Ratio
 * gives the factor that makes the mesh as wide as the photograph, Position uses that factor to
 * turn an anchor into a centre point, and Draw takes a point and a scale. No state is kept between
 * calls, but Draw changes the active target and the matrix and has to restore both before it
 * returns.
 */
#include "src/photo/presets/PhotoOverlay.h"

#include "engine/core/Transform.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"

namespace PelkPhoto::Presets {

using Engine::UI::TextAnchor;

Engine::Vector3 PhotoOverlay::Position(TextAnchor anchor, int width, int height, float meshWidth, float meshHeight,
                                       float ratio, float scale, float paddingX, float paddingY) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // Half the drawn size, because anchors place the mesh's centre. For a photograph 1024 wide, a
    // mesh 2 wide, ratio 512 and scale 0.5, a is 256; with 51 pixels of padding, left is 307 and
    // right is 717.
    const float a = meshWidth * ratio * scale * 0.5f;
    const float c = meshHeight * ratio * scale * 0.5f;
    const float left = paddingX + a;
    const float centre = w * 0.5f;
    const float right = w - a - paddingX;
    // y grows upwards, so the upper row is measured down from the height.
    const float upper = h - c - paddingY;
    const float middle = h * 0.5f;
    const float lower = paddingY + c;
    switch (anchor) {
        case TextAnchor::UpperLeft:
            return {left, upper, 0.0f};
        case TextAnchor::UpperCenter:
            return {centre, upper, 0.0f};
        case TextAnchor::UpperRight:
            return {right, upper, 0.0f};
        case TextAnchor::MiddleLeft:
            return {left, middle, 0.0f};
        case TextAnchor::MiddleCenter:
            return {centre, middle, 0.0f};
        case TextAnchor::MiddleRight:
            return {right, middle, 0.0f};
        case TextAnchor::LowerLeft:
            return {left, lower, 0.0f};
        case TextAnchor::LowerCenter:
            return {centre, lower, 0.0f};
        case TextAnchor::LowerRight:
            return {right, lower, 0.0f};
    }
    return {0.0f, 0.0f, 0.0f};
}

float PhotoOverlay::Ratio(int photoWidth, float meshWidth) {
    // The test avoids a division by zero; a width of 4 in a 1024 pixel photograph gives 256.
    return meshWidth > 0.0f ? static_cast<float>(photoWidth) / meshWidth : 0.0f;
}

void PhotoOverlay::Draw(Engine::RenderTexture* texture, Engine::Transform* cameraTransform, const Engine::Mesh& mesh,
                        Engine::Material& material, const Engine::Vector3& position, float scale) {
    // The previous target comes back afterwards: inside a camera's post-render that is the camera's own.
    Engine::RenderTexture::PushActive(texture);
    Engine::GL::PushMatrix();
    // DrawMeshNow is given no material, so the pass has to be set before it.
    material.SetPass(0);
    Engine::GL::LoadPixelMatrix();
    // Only the centre goes through the camera transform. Rotation stays identity, so a turned
    // camera moves the mesh without turning it.
    const Engine::Vector3 placed = cameraTransform ? cameraTransform->TransformPoint(position) : position;
    Engine::Graphics::DrawMeshNow(
        &mesh, Engine::Matrix4x4::TRS(placed, Engine::Quaternion::Identity(), Engine::Vector3(scale, scale, scale)));
    Engine::GL::PopMatrix();
    Engine::RenderTexture::PopActive();
}

} // namespace PelkPhoto::Presets
