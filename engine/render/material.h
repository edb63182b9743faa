// How a MeshRenderer colours its triangles: named colour properties ("_Color" tints
// everything; "_TopColor", "_LeftColor", "_FrontColor" colour the faces of a box by their
// normals), a main texture with offset and scale, and the shading kind (MaterialShading, in
// draw_list.h). The render device applies all of them in its shader.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

class Material {
public:
    explicit Material(MaterialShading shading = MaterialShading::Unlit) : shading(shading) {}

    static std::shared_ptr<Material> Create(MaterialShading shading = MaterialShading::Unlit);
    // A copy with its own properties, so changing it leaves the original alone.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    void SetColor(const std::string& property, const Color& color);
    // An unset property reads as opaque white.
    Color GetColor(const std::string& property) const;
    bool HasColor(const std::string& property) const;
    // The "_Color" property.
    Color MainColor() const { return GetColor("_Color"); }

    MaterialShading shading;
    std::shared_ptr<Texture> mainTexture;  // none: untextured
    glm::vec2 mainTextureOffset{0.0f};     // added to the scaled texture coordinates
    glm::vec2 mainTextureScale{1.0f};

    // Texture coordinates as drawn: uv × scale + offset.
    glm::vec2 TransformUv(glm::vec2 uv) const { return uv * mainTextureScale + mainTextureOffset; }

private:
    std::vector<std::pair<std::string, Color>> colors;
};

}  // namespace engine
