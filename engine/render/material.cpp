/*
 * Keeps a material's named colours in a flat list searched from the front, where a name occurs at
 * most once because SetColor overwrites an existing entry.
 */
#include "engine/render/material.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Material> Material::Create(MaterialShading shading) { return std::make_shared<Material>(shading); }

void Material::SetColor(const std::string& property, const Color& color) {
    auto it = std::find_if(colors.begin(), colors.end(), [&](const auto& p) { return p.first == property; });
    if (it != colors.end()) {
        it->second = color;
    } else {
        colors.emplace_back(property, color);
    }
}

Color Material::GetColor(const std::string& property) const {
    auto it = std::find_if(colors.begin(), colors.end(), [&](const auto& p) { return p.first == property; });
    // An unset name and a stored white read the same here; HasColor tells them apart.
    return it != colors.end() ? it->second : Color(1.0f);
}

bool Material::HasColor(const std::string& property) const {
    return std::any_of(colors.begin(), colors.end(), [&](const auto& p) { return p.first == property; });
}

}  // namespace engine
