// The scenes of the build, by name, in build order (position = build index). A scene is a
// function that builds its objects in code. Loads are requested here and carried out by the
// frame loop at the end of the frame; the last request of a frame wins.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Trace;

using SceneBuilder = std::function<void(Engine&)>;

class SceneRegistry {
public:
    explicit SceneRegistry(Trace& trace) : trace(trace) {}

    // A second registration under the same name replaces the builder, keeping the index.
    void Register(const std::string& name, SceneBuilder build);
    bool Contains(const std::string& name) const { return IndexOf(name) >= 0; }
    int IndexOf(const std::string& name) const;
    int Count() const { return static_cast<int>(scenes.size()); }
    const std::string& NameAt(int index) const { return scenes.at(static_cast<size_t>(index)).name; }

    // Unknown names and indices are logged and ignored.
    void Load(const std::string& name);
    void Load(int buildIndex);

    const std::string& ActiveName() const { return activeName; }
    int ActiveIndex() const { return activeIndex; }
    bool HasPendingLoad() const { return pending.has_value(); }

private:
    friend class Engine;
    struct Entry {
        std::string name;
        SceneBuilder build;
    };
    std::optional<int> TakePending() { return std::exchange(pending, std::nullopt); }
    const SceneBuilder& BuilderAt(int index) const { return scenes[static_cast<size_t>(index)].build; }
    void SetActive(int index);

    Trace& trace;
    std::vector<Entry> scenes;
    std::optional<int> pending;
    std::string activeName;
    int activeIndex = -1;
};

}  // namespace engine
