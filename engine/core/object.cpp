/*
 * Maintains the object tree: parent pointers, ordered child lists and the cached active flag.
 * Objects without a parent use the engine's root list as their sibling list, so ordering and
 * detaching work the same at both levels. Reparenting, activation and attaching update the state
 * here first, then notify the engine.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

Object::Object(Engine& engine, std::string name) : name(std::move(name)), engine(engine) {}
Object::~Object() = default;

Object& Object::Root() {
    Object* o = this;
    while (o->parent) o = o->parent;
    return *o;
}

bool Object::IsPersistent() const {
    const Object* o = this;
    while (o->parent) o = o->parent;
    return o->persistent;
}

Object* Object::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children[static_cast<size_t>(index)];
}

Object* Object::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    // Without a slash, substr takes the whole text, so "Play" is a single step, while "Menu/Play"
    // looks for "Menu" here and passes "Play" on.
    const std::string_view first = path.substr(0, slash);
    for (Object* child : children) {
        if (child->IsAlive() && child->name == first) {
            if (slash == std::string_view::npos) return child;
            // The search commits to the first living match: if two children are named "Menu" and
            // only the second holds "Play", the result is null.
            return child->FindChild(path.substr(slash + 1));
        }
    }
    return nullptr;
}

bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* o = parent; o; o = o->parent) {
        if (o == &ancestor) return true;
    }
    return false;
}

std::string Object::Path() const { return parent ? parent->Path() + "/" + name : name; }

int Object::SiblingIndex() const {
    const auto& siblings = parent ? parent->children : engine.roots;
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
    auto& siblings = parent ? parent->children : engine.roots;
    std::erase(siblings, this);
    // The range is taken after removal. Moving A to 2 in [A, B, C] leaves [B, C] and inserts at
    // the end, and an index of 9 gives the same result.
    const auto at = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + at, this);
}

// Leaves the object in no sibling list, so the caller must insert it into one afterwards.
void Object::DetachFromParent() {
    std::erase(parent ? parent->children : engine.roots, this);
    parent = nullptr;
}

void Object::SetParent(Object* newParent, bool keepWorldPosition) {
    if (newParent == parent) return;
    // A cycle would make the loops and recursion that climb through parents run forever.
    if (newParent == this || (newParent && newParent->IsChildOf(*this))) {
        Log::Error("Object '" + name + "' can't become a child of itself or of its own children");
        return;
    }
    // The world pose must be read before the links change, because it depends on the old parent.
    // Scale is not carried over.
    const glm::vec3 worldPosition = transform.Position();
    const glm::quat worldRotation = transform.Rotation();
    Object* oldParent = parent;
    DetachFromParent();
    parent = newParent;
    (newParent ? newParent->children : engine.roots).push_back(this);
    if (keepWorldPosition) {
        transform.SetPosition(worldPosition);
        transform.SetRotation(worldRotation);
    }
    engine.Reparented(*this, oldParent);
}

void Object::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    const bool was = activeInHierarchy;
    RefreshActiveInHierarchy();
    // Under an inactive parent, switching activeSelf leaves the effective flag false, so the
    // engine hears nothing.
    if (was != activeInHierarchy) engine.OnActiveChanged(*this, activeInHierarchy);
}

void Object::RefreshActiveInHierarchy() {
    // Reads the parent's cached flag instead of climbing to the root, so parents must be refreshed
    // before their children.
    activeInHierarchy = activeSelf && (!parent || parent->activeInHierarchy);
}

void Object::Attach(std::unique_ptr<Component> component) {
    component->owner = this;
    // The reference stays valid after the move, since only the owning pointer changes hands.
    Component& ref = *component;
    components.push_back(std::move(component));
    engine.OnAttached(*this, ref);
}

}  // namespace engine
