// Private to catalogue/links: the red labelled button that the link panels are made of.
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace catalogue {

// A button "name" under `parent`, `size` reference pixels, with a "Label" text child.
engine::Object* AddLinkButton(engine::Engine& engine, engine::Object* parent, const std::string& name,
                              const std::string& label, glm::vec2 size, std::function<void()> onClick);

}  // namespace catalogue
