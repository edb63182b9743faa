/*
 * Runs the game frame by frame and looks after its objects, components, subsystems and scene
 * changes. Objects made inside a build wait until the outermost build ends, then get their
 * creation and enabled hooks, parents before children; outside a build the hooks run as each
 * component is attached. A component next gets its first-frame hook, and only then the per-step
 * and per-frame ones, while it is live. Destroying has two halves: DestroyNow runs the hooks and
 * expires the object, and ReleaseDestroyed later frees the memory, so pointers held by a loop in
 * mid-frame stay valid.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/sequence_scheduler.h"

namespace engine {
namespace {
constexpr int kMaxPhysicsStepsPerFrame = 8;
// Lets a step run when rounding leaves the accumulator a hair short of a full step; without it
// that step would slip to the next frame.
constexpr double kStepTolerance = 1e-6;
}  // namespace

Engine::Engine(std::shared_ptr<SettingsStore> settingsStore, std::unique_ptr<Backend> platform)
    : settings(std::move(settingsStore)),
      backend(std::move(platform)),
      scheduler(std::make_unique<SequenceScheduler>(*this)) {
    assert(settings && "the engine needs a settings store");
    if (!backend) throw std::invalid_argument("the engine needs a backend");
    backend->Attach(*this);
}

Engine::~Engine() {
    // Objects go first (their going-away hooks may still use subsystems), then subsystems.
    for (Object* root : std::vector<Object*>(roots)) DestroyNow(*root);
    ReleaseDestroyed();
    // DestroyComponentNow calls the scheduler, so it can go only after the objects.
    scheduler.reset();
    while (!subsystems.empty()) subsystems.pop_back();
}

// --- objects ----------------------------------------------------------------------------

Object* Engine::CreateObject(std::string name, Object* parent) {
    objects.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object* made = objects.back().get();
    roots.push_back(made);
    if (Building()) {
        // Marked before SetParent, so that a change of active state caused by the parent runs no
        // hooks while the build is open.
        made->awaitingCreation = true;
        awaitingCreation.push_back(made);
    }
    if (parent) made->SetParent(parent);
    return made;
}

Object* Engine::Instantiate(const Template& make) { return Instantiate(make, nullptr); }

Object* Engine::Instantiate(const Template& make, Object* parent) {
    // The build stays open across SetParent, so creation hooks already see the object under its
    // parent.
    BeginBuild();
    Object* root = make ? make(*this) : nullptr;
    if (root && parent) root->SetParent(parent);
    EndBuild();
    if (!root) Log::Error("A template built no object");
    return root;
}

Object* Engine::Instantiate(const Template& make, const glm::vec3& position, const glm::quat& rotation,
                            Object* parent) {
    BeginBuild();
    Object* root = make ? make(*this) : nullptr;
    if (root) {
        if (parent) root->SetParent(parent);
        // Set before the build closes, so OnCreate and OnEnabled find the requested position and
        // rotation, not the template's.
        root->transform.SetPosition(position);
        root->transform.SetRotation(rotation);
    }
    EndBuild();
    if (!root) Log::Error("A template built no object");
    return root;
}

void Engine::BeginBuild() { ++buildDepth; }

void Engine::EndBuild() {
    // A nested build leaves its objects to the outer one: a template used inside a scene builder
    // takes the depth from 2 to 1 and returns here, and the hooks run when the builder's own
    // EndBuild reaches 0.
    if (--buildDepth > 0) return;
    std::vector<Object*> built;
    // The list is emptied first, so a hook that instantiates something fills a fresh list and
    // doesn't disturb the loop below.
    built.swap(awaitingCreation);
    for (Object* o : built) {
        // An object already reached through its parent has lost the mark, so it isn't handled
        // twice.
        if (!o->awaitingCreation || o->goingAway) continue;
        if (o->parent && o->parent->awaitingCreation) continue;  // its parent's pass reaches it
        RunCreationHooks(*o);
    }
}

void Engine::RunCreationHooks(Object& object) {
    object.awaitingCreation = false;
    // An inactive object only loses its mark here; its components get OnCreate from
    // OnActiveChanged when it first becomes active.
    if (object.activeInHierarchy) {
        // Index loop: a hook may add components to its own object.
        for (size_t i = 0; i < object.components.size(); ++i) {
            Component& c = *object.components[i];
            if (!c.IsAlive()) continue;
            CreateComponent(c);
            if (c.enabled && object.activeInHierarchy) EnableComponent(c);
        }
    }
    for (Object* child : std::vector<Object*>(object.children)) {
        if (child->awaitingCreation && !child->goingAway) RunCreationHooks(*child);
    }
}

void Engine::CreateComponent(Component& c) {
    if (c.created || c.goingAway) return;
    // Set before the hook, so a hook that switches its own object off and on can't run OnCreate a
    // second time.
    c.created = true;
    c.OnCreate();
}

void Engine::EnableComponent(Component& c) {
    // `live` keeps the two hooks in pairs: OnEnabled runs only while it is false and OnDisabled
    // only while it is true, whichever path led here.
    if (c.live || c.goingAway || !c.IsAlive()) return;
    c.live = true;
    c.OnEnabled();
}

void Engine::DisableComponent(Component& c) {
    if (!c.live) return;
    c.live = false;
    c.OnDisabled();
}

void Engine::Register(Component* component) {
    components.push_back(component);
    // Queued even when the object is inactive or still being built; RunFirstFrameHooks keeps it
    // waiting until it is live.
    pendingStart.emplace_back(component);
}

void Engine::OnAttached(Object& object, Component& component) {
    Register(&component);
    // During a build RunCreationHooks does this work later, and for an inactive object
    // OnActiveChanged does.
    if (object.awaitingCreation || object.goingAway || !object.activeInHierarchy) return;
    CreateComponent(component);
    if (component.enabled && object.activeInHierarchy) EnableComponent(component);
}

// Expects the object's own activeInHierarchy to be up to date already; the children's are
// refreshed below.
void Engine::OnActiveChanged(Object& object, bool nowActive) {
    if (!object.awaitingCreation && !object.goingAway) {
        for (size_t i = 0; i < object.components.size(); ++i) {
            Component& c = *object.components[i];
            if (!c.IsAlive()) continue;
            if (nowActive) {
                CreateComponent(c);
                // The active state is read again because OnCreate may have switched the object
                // off.
                if (c.enabled && object.activeInHierarchy) EnableComponent(c);
            } else {
                DisableComponent(c);
                // Deactivating an object stops its sequences but leaves its delayed calls, which
                // are dropped only on destruction. Disabling a single component through
                // OnComponentEnabledChanged stops neither.
                scheduler->StopAll(c);
            }
        }
    }
    for (Object* child : std::vector<Object*>(object.children)) {
        const bool was = child->activeInHierarchy;
        child->RefreshActiveInHierarchy();
        // A child that is switched off itself doesn't change along with its parent, so its whole
        // branch is left alone.
        if (was != child->activeInHierarchy) OnActiveChanged(*child, child->activeInHierarchy);
    }
}

void Engine::OnComponentEnabledChanged(Component& c) {
    Object& object = *c.owner;
    if (object.awaitingCreation || object.goingAway || !object.activeInHierarchy) return;
    if (c.enabled) {
        CreateComponent(c);
        EnableComponent(c);
    } else {
        DisableComponent(c);
    }
}

void Engine::Reparented(Object& object, Object*) {
    const bool was = object.activeInHierarchy;
    object.RefreshActiveInHierarchy();
    if (was != object.activeInHierarchy) OnActiveChanged(object, object.activeInHierarchy);
}

void Engine::Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    // Without a delay, -1.0 makes the entry due at the next cleanup. A delay of 2 asked for at
    // game time 10 is stored as 12 and applied in the first cleanup where game time has reached
    // 12.
    const double due = delaySeconds > 0.0f ? time.GameTime() + delaySeconds : -1.0;
    pendingDestroys.push_back({Handle<Object>(object), {}, due});
}

void Engine::Destroy(Component* component, float delaySeconds) {
    if (!component || !component->IsAlive()) return;
    const double due = delaySeconds > 0.0f ? time.GameTime() + delaySeconds : -1.0;
    pendingDestroys.push_back({{}, Handle<Component>(component), due});
}

void Engine::MarkPersistent(Object* object) {
    // The mark goes on the root because LoadScene looks at roots only, so the whole tree around
    // the object is kept.
    if (object && object->IsAlive()) object->Root().persistent = true;
}

void Engine::DestroyNow(Object& object) {
    if (object.goingAway) return;
    // Subsystems are told first, while the object still has its components, children and parent.
    ForEachSubsystem([&](Subsystem& s) { s.OnObjectGoingAway(*this, object); });
    // Set before any component hook runs, so a hook that leads back to this object returns at once
    // instead of recursing.
    object.goingAway = true;
    for (Object* child : std::vector<Object*>(object.children)) DestroyNow(*child);
    for (size_t i = 0; i < object.components.size(); ++i) DestroyComponentNow(*object.components[i]);
    object.DetachFromParent();
    object.Expire();
    releaseNeeded = true;
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.goingAway) return;
    c.goingAway = true;
    DisableComponent(c);
    // A component that never had OnCreate, such as one on an object that was never active, gets no
    // OnGoingAway either.
    if (c.created) c.OnGoingAway();
    scheduler->StopAll(c);
    scheduler->DropCalls(c);
    c.Expire();
    releaseNeeded = true;
}

void Engine::ApplyPendingDestroys() {
    // Going-away hooks may ask for more destroys; those due now are applied in the same pass.
    bool applied = true;
    while (applied) {
        applied = false;
        std::vector<PendingDestroy> due;
        const double now = time.GameTime();
        // Entries still in the future move to the front in their old order, and the due ones are
        // taken off the end before any hook runs, because hooks may add to pendingDestroys.
        auto split = std::stable_partition(pendingDestroys.begin(), pendingDestroys.end(),
                                           [now](const PendingDestroy& p) { return p.dueGameTime > now; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(pendingDestroys.end()));
        pendingDestroys.erase(split, pendingDestroys.end());
        for (auto& p : due) {
            if (Object* o = p.object.Get()) {
                DestroyNow(*o);
                applied = true;
            } else if (Component* c = p.component.Get()) {
                DestroyComponentNow(*c);
                applied = true;
            }
        }
    }
    // Drops delayed entries whose target has meanwhile been destroyed some other way.
    std::erase_if(pendingDestroys, [](const PendingDestroy& p) { return !p.object && !p.component; });
}

void Engine::ReleaseDestroyed() {
    if (!releaseNeeded) return;
    releaseNeeded = false;
    // These lists hold no ownership and are filtered by asking each component whether it is alive,
    // so they must be cleared before the components are freed below.
    std::erase_if(components, [](Component* c) { return !c->IsAlive(); });
    std::erase_if(pendingStart, [](const Handle<Component>& h) { return !h; });
    for (auto& o : objects) {
        // Objects going away are skipped, as their components are freed with them; this is for
        // components destroyed singly on a surviving object.
        if (!o->goingAway) {
            std::erase_if(o->components, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
        }
    }
    std::erase_if(objects, [](const std::unique_ptr<Object>& o) { return o->goingAway; });
}

// --- lookups ----------------------------------------------------------------------------

namespace {
template <class Match>
Object* FindDepthFirst(const std::vector<Object*>& level, const Match& match) {
    for (Object* o : level) {
        // An inactive object hides its whole branch from the search.
        if (!o->IsAlive() || !o->ActiveInHierarchy()) continue;
        if (match(*o)) return o;
        if (Object* found = FindDepthFirst(o->Children(), match)) return found;
    }
    return nullptr;
}
template <class Match>
void CollectDepthFirst(const std::vector<Object*>& level, const Match& match, std::vector<Object*>& found) {
    for (Object* o : level) {
        if (!o->IsAlive() || !o->ActiveInHierarchy()) continue;
        if (match(*o)) found.push_back(o);
        CollectDepthFirst(o->Children(), match, found);
    }
}
}  // namespace

Object* Engine::Find(std::string_view name) const {
    return FindDepthFirst(roots, [&](const Object& o) { return o.name == name; });
}

Object* Engine::FindByPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // For "Menu/Panel/Ok" the root must be named "Menu" and FindChild gets "Panel/Ok". When
    // several roots share the name, the next is tried if the child isn't found. Unlike Find, this
    // doesn't skip inactive roots.
    for (Object* root : roots) {
        if (!root->IsAlive() || root->name != first) continue;
        if (slash == std::string_view::npos) return root;
        if (Object* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Object* Engine::FindWithTag(std::string_view tag) const {
    return FindDepthFirst(roots, [&](const Object& o) { return o.tag == tag; });
}

std::vector<Object*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    CollectDepthFirst(roots, [&](const Object& o) { return o.tag == tag; }, found);
    return found;
}

// --- scenes -----------------------------------------------------------------------------

void Engine::Boot(const std::string& sceneName) {
    const int index = scenes.IndexOf(sceneName);
    if (index < 0) {
        Log::Error("Scene '" + sceneName + "' couldn't be loaded because it is not in the build");
        return;
    }
    LoadScene(index);
}

void Engine::ApplyPendingSceneLoad() {
    if (auto index = scenes.TakePending()) LoadScene(*index);
}

void Engine::LoadScene(int index) {
    ForEachSubsystem([&](Subsystem& s) { s.OnSceneUnloading(*this); });
    for (Object* root : std::vector<Object*>(roots)) {
        // Destroyed roots expire here, but their memory is kept until ReleaseDestroyed.
        if (!root->persistent) DestroyNow(*root);
    }
    scenes.SetActive(index);
    // One build around the whole scene means creation hooks run only when all of its objects
    // exist, and OnSceneBuilt comes after those hooks.
    BeginBuild();
    scenes.BuilderAt(index)(*this);
    EndBuild();
    ForEachSubsystem([&](Subsystem& s) { s.OnSceneBuilt(*this); });
}

// --- the frame --------------------------------------------------------------------------

template <class Hook>
void Engine::ForEachSubsystem(Hook hook) {
    // By index: a hook may add a subsystem (it runs from the next frame on).
    const size_t count = subsystems.size();
    for (size_t i = 0; i < count; ++i) hook(*subsystems[i]);
}

template <class Hook>
void Engine::ForEachRunning(Hook hook) {
    // Components added during the loop wait for their first-frame hook; none is freed mid-frame.
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        if (c->started && c->live && c->owner->activeInHierarchy && c->IsAlive()) hook(*c);
    }
}

void Engine::RunFirstFrameHooks() {
    std::vector<Handle<Component>> due;
    // Taking the list first means a component added by one of these hooks waits for the next
    // frame.
    due.swap(pendingStart);
    for (auto& handle : due) {
        Component* c = handle.Get();
        if (!c || c->started) continue;
        if (c->live && c->owner->activeInHierarchy) {
            c->started = true;
            c->OnFirstFrame();
        } else {
            // Not live yet, so it is tried again each frame until it is enabled or destroyed.
            pendingStart.push_back(handle);
        }
    }
}

void Engine::RunPhysics() {
    const float step = time.FixedDeltaTime();
    // Time left over carries to later frames: with a step of 0.02 s, a frame of 0.05 s runs two
    // steps and keeps 0.01 s. A delta of 1 s stops at eight steps, and the remaining 0.84 s is cut
    // to 0.02 s.
    physicsAccumulator += time.DeltaTime();
    int steps = 0;
    while (physicsAccumulator + kStepTolerance >= step && steps < kMaxPhysicsStepsPerFrame) {
        ForEachRunning([](Component& c) { c.OnPhysicsStep(); });
        ForEachSubsystem([&](Subsystem& s) { s.OnPhysicsStep(*this, step); });
        physicsAccumulator -= step;
        ++steps;
    }
    // After a long stall, drop what the step cap left over rather than spiral.
    if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator = std::min(physicsAccumulator, static_cast<double>(step));
}

void Engine::RunFrame() {
    phase = Phase::Input;
    input.BeginFrame();
    // Queued events go in before the backend's own events of the same frame.
    for (const InputEvent& e : queuedInput) input.Apply(e);
    queuedInput.clear();
    // The current frame still runs to its end; RunFrames checks the flag before starting another.
    if (!backend->PollEvents(input)) quitRequested = true;
    time.Advance(backend->FrameSeconds());
    ForEachSubsystem([&](Subsystem& s) { s.OnFrameBegin(*this); });

    phase = Phase::FirstFrame;
    RunFirstFrameHooks();
    phase = Phase::Physics;
    RunPhysics();
    phase = Phase::UiDispatch;
    ForEachSubsystem([&](Subsystem& s) { s.OnUiDispatch(*this); });
    phase = Phase::Frame;
    ForEachRunning([](Component& c) { c.OnFrame(); });
    phase = Phase::Sequences;
    scheduler->ResumeDue();
    scheduler->RunDueCalls();
    phase = Phase::AfterFrame;
    ForEachRunning([](Component& c) { c.OnAfterFrame(); });
    phase = Phase::Render;
    ForEachSubsystem([&](Subsystem& s) { s.OnRender(*this); });
    phase = Phase::EndOfFrame;
    scheduler->ResumeEndOfFrame();

    phase = Phase::Cleanup;
    // Requested destroys come before the scene change, and memory is released after both, so one
    // pass frees what either of them destroyed.
    ApplyPendingDestroys();
    ApplyPendingSceneLoad();
    ForEachSubsystem([&](Subsystem& s) { s.OnFrameEnd(*this); });
    ReleaseDestroyed();
    scheduler->Compact();
    phase = Phase::Idle;
    backend->EndFrame(*this);
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested; ++i) RunFrame();
}

}  // namespace engine
