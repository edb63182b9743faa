// An object of a scene: name, tag, active flag, transform, children and an ordered list of
// components. Objects are made by the Engine (CreateObject, Instantiate, scene loads) and
// owned by it; hold a Handle<Object> to keep a reference across frames.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Engine;

class Object : public Trackable {
public:
    Object(Engine& engine, std::string name);
    ~Object() override;

    std::string name;
    std::string tag = "Untagged";
    Transform transform{*this};

    Engine& GetEngine() const { return engine; }

    bool ActiveSelf() const { return activeSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    Object* Parent() const { return parent; }
    Object& Root();
    const std::vector<Object*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Object* Child(int index) const;
    // Child by name; a path "a/b/c" walks down several levels. Inactive children count.
    Object* FindChild(std::string_view path) const;
    // Keeps the local values (the object moves with its new parent), or the world ones.
    void SetParent(Object* newParent, bool keepWorldPosition = false);
    bool IsChildOf(const Object& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Path of names from the root, "Canvas/Menu/Play".
    std::string Path() const;

    bool IsPersistent() const;
    bool IsGoingAway() const { return goingAway; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (c->IsAlive()) {
                if (auto* match = dynamic_cast<T*>(c.get())) return match;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components) {
            if (c->IsAlive()) {
                if (auto* match = dynamic_cast<T*>(c.get())) found.push_back(match);
            }
        }
        return found;
    }
    // This object first, then its children depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Object* child : children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Engine;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (T* c : GetComponents<T>()) found.push_back(c);
        for (Object* child : children) child->CollectInChildren<T>(found, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    void DetachFromParent();

    Engine& engine;
    Object* parent = nullptr;
    std::vector<Object*> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool persistent = false;
    bool awaitingCreation = false;  // built inside a scene load or a template, hooks not run yet
    bool goingAway = false;
};

}  // namespace engine
