/*
 * Flattens the canvases' object trees into one list of entries in draw order, then paints that
 * list forwards and hit-tests it backwards, so what is drawn last is hit first. The layout walk
 * hands a Frame (matrix, size, alpha, flags, clip) from parent to child. Dispatch lays out first,
 * then turns mouse and touch samples into hover, press, drag and click calls, using state kept per
 * pointer id between frames. Entries hold raw pointers and are rebuilt by each layout, while
 * hovered and pressed objects are kept as handles because they must outlast it.
 */
#include "engine/ui/ui_system.h"

// Sections: lookup and registration; layout; painting; raycasts; pointer dispatch.

#include <algorithm>
#include <exception>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_outline.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// --- lookup and registration ------------------------------------------------------------------

UiSystem& UiSystem::Ensure(Engine& engine) {
    if (UiSystem* found = engine.GetSubsystem<UiSystem>()) return *found;
    return engine.AddSubsystem<UiSystem>(engine);
}

UiSystem* UiSystem::Find(Engine& engine) { return engine.GetSubsystem<UiSystem>(); }

bool IsPointerOverUi(Engine& engine, int pointerId) {
    const UiSystem* ui = UiSystem::Find(engine);
    return ui && ui->IsPointerOverUi(pointerId);
}

void UiSystem::AddCanvas(Canvas& canvas) {
    for (const auto& c : canvases) {
        // A canvas listed twice would have its tree visited and painted twice.
        if (c.Get() == &canvas) return;
    }
    canvases.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases, [&](const Handle<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void UiSystem::OnSceneUnloading(Engine&) {
    // The outgoing objects go away now: nothing may point at them any more.
    entries.clear();
    // Presses and hovers end here without up or exit calls. A finger still down is then met as a
    // new, unpressed pointer.
    pointers.clear();
}

// --- layout -----------------------------------------------------------------------------------

void UiSystem::Layout() {
    entries.clear();
    // Dead handles must go before the sort, whose comparison dereferences both sides.
    std::erase_if(canvases, [](const Handle<Canvas>& c) { return !c; });
    std::sort(canvases.begin(), canvases.end(), [](const Handle<Canvas>& a, const Handle<Canvas>& b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        // std::sort does not keep equal elements in order, so the creation number settles ties and
        // the order stays the same between layouts. The later canvas is drawn on top.
        return a->CreationNumber() < b->CreationNumber();
    });
    for (const auto& c : canvases) {
        if (c->IsActiveAndEnabled() && !c->GetObject().IsGoingAway()) LayoutCanvas(*c.Get());
    }
}

namespace {

enum : unsigned {
    kRoleRect = 1u << 0,
    kRoleOutline = 1u << 1,
    kRoleGraphic = 1u << 2,
    kRoleGroup = 1u << 3,
    kRoleCanvas = 1u << 4,
    kRoleController = 1u << 5,
    kRoleScroll = 1u << 6,
};

}  // namespace

unsigned UiSystem::RolesOf(const Component& component) {
    // typeid sees the dynamic type, so a subclass gets its own entry. A type with no role keeps
    // the 0, which also spares it the casts next time.
    auto [it, added] = componentRoles.try_emplace(std::type_index(typeid(component)), 0u);
    if (added) {
        const Component* c = &component;
        unsigned& roles = it->second;
        // A component is the first of these it can be.
        if (dynamic_cast<const UiRect*>(c)) {
            roles = kRoleRect;
        } else if (dynamic_cast<const UiOutline*>(c)) {
            // An outline is itself a UiGraphic, as Entry stores it, so it must be tested before
            // the graphic case or it would take a graphic slot.
            roles = kRoleOutline;
        } else if (dynamic_cast<const UiGraphic*>(c)) {
            roles = kRoleGraphic;
        } else if (dynamic_cast<const CanvasGroup*>(c)) {
            roles = kRoleGroup;
        } else if (dynamic_cast<const Canvas*>(c)) {
            roles = kRoleCanvas;
        }
        // These bits are added to the role found above, so one component can be both a graphic and
        // a controller, for example.
        if (dynamic_cast<const UiLayoutController*>(c)) roles |= kRoleController;
        if (dynamic_cast<const ScrollView*>(c)) roles |= kRoleScroll;
    }
    return it->second;
}

void UiSystem::LayoutCanvas(Canvas& canvas) {
    const float w = static_cast<float>(engine.screen.Width());
    const float h = static_cast<float>(engine.screen.Height());
    canvas.referenceSize = Canvas::ReferenceFor({w, h});
    const float s = Canvas::ScaleFor({w, h});
    canvas.scaleFactor = s;
    // Screen pixels divided by the scale: 1920 x 1080 at scale 2 leaves 960 x 540 reference
    // pixels.
    canvas.size = {w / s, h / s};

    Object& root = canvas.GetObject();
    const glm::vec3 centre(w * 0.5f, h * 0.5f, 0.0f);
    // A canvas under a parent keeps its own transform. Its content is still placed from the screen
    // centre, because the Frame below does not read the transform.
    if (!root.Parent()) {
        // Keeps world positions of UI objects equal to screen pixels.
        root.transform.localPosition = centre;
        root.transform.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        root.transform.localScale = {s, s, 1.0f};
    }
    Frame f;
    // The scale applies first, then the move. On a 1920 x 1080 screen at scale 2, local (100, 0)
    // lands on (960 + 200, 540).
    f.toScreen = glm::scale(glm::translate(glm::mat4(1.0f), centre), glm::vec3(s, s, 1.0f));
    f.size = canvas.size;
    f.pivot = {0.5f, 0.5f};
    f.scale = s;
    // The root's rectangle is overwritten to fill the screen at each layout, whatever anchors were
    // set on it, and Visit does not call PlaceRect for it.
    if (UiRect* r = root.GetComponent<UiRect>()) {
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
        r->pivot = f.pivot;
        r->size = f.size;
        r->toScreen = f.toScreen;
        r->screenRect = {0.0f, 0.0f, w, h};
        r->canvasScale = s;
        r->laidOut = true;
        r->writtenLocalPosition = root.transform.localPosition;
    }
    Visit(root, f, true);
}

void UiSystem::PlaceRect(UiRect& rect, const Frame& parent) {
    // Example on one axis: parent size 400 with pivot 0.5, anchors 0.25 to 0.75, own pivot 0.5.
    // The span is 200, a size delta of -20 gives size 180, and the anchor point is -0.25 * 400 +
    // 200 * 0.5 = 0, the parent's centre.
    const glm::vec2 span = (rect.anchorMax - rect.anchorMin) * parent.size;
    rect.size = span + rect.sizeDelta;
    // Local positions are relative to the parent's pivot.
    const glm::vec2 anchorPoint = (rect.anchorMin - parent.pivot) * parent.size + span * rect.pivot;
    Transform& t = rect.GetTransform();
    // Before the first layout there is no written position to compare with, so the transform's
    // starting x and y are replaced. Later, a position moved from 50 to 70 by game code adds 20 to
    // the anchored position, and the line below arrives at 70 again if nothing else changed.
    if (rect.laidOut && t.localPosition != rect.writtenLocalPosition) {
        rect.anchoredPosition += glm::vec2(t.localPosition - rect.writtenLocalPosition);
    }
    t.localPosition = glm::vec3(anchorPoint + rect.anchoredPosition, t.localPosition.z);
    // Recorded after the write, so the next pass sees a difference only if something else moved
    // the transform. This also lets PlaceRect run twice in one visit without adding a move twice.
    rect.writtenLocalPosition = t.localPosition;
    // The local matrix has to be read after the new position is stored, and the corners below
    // depend on this matrix.
    rect.toScreen = parent.toScreen * t.LocalMatrix();
    rect.canvasScale = parent.scale;
    rect.laidOut = true;

    glm::vec2 c[4];
    rect.ScreenCorners(c);
    // The box around the four corners grows with rotation: a 100 x 100 square turned by 45 degrees
    // gets one about 141 wide.
    glm::vec2 lo = c[0], hi = c[0];
    for (const glm::vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    rect.screenRect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Walks depth first and adds an object's own entries before its children's, so children are drawn
// over their parent and hit first. A hidden object cuts off its whole subtree, whose rectangles
// keep the results of their last layout.
void UiSystem::Visit(Object& object, const Frame& parent, bool canvasRoot) {
    if (!object.ActiveInHierarchy() || object.IsGoingAway()) return;

    UiRect* rect = nullptr;
    CanvasGroup* group = nullptr;
    ScrollView* clipper = nullptr;
    // The slots are fixed: a third enabled graphic or a fifth enabled controller on one object is
    // ignored.
    UiGraphic* graphics[2] = {nullptr, nullptr};
    int graphicCount = 0;
    UiOutline* outline = nullptr;
    UiLayoutController* controllers[4] = {};
    int controllerCount = 0;
    bool nestedCanvas = false;
    for (const auto& owned : object.Components()) {
        Component* c = owned.get();
        if (!c->IsAlive()) continue;
        const unsigned roles = RolesOf(*c);
        if (roles & kRoleRect) {
            if (!rect) rect = dynamic_cast<UiRect*>(c);
        } else if (roles & kRoleOutline) {
            if (!outline && c->IsEnabled()) outline = dynamic_cast<UiOutline*>(c);
        } else if (roles & kRoleGraphic) {
            if (graphicCount < 2 && c->IsEnabled()) graphics[graphicCount++] = dynamic_cast<UiGraphic*>(c);
        } else if (roles & kRoleGroup) {
            // Of several enabled groups the last one counts, whereas the first rectangle and the
            // first enabled outline win.
            if (c->IsEnabled()) group = dynamic_cast<CanvasGroup*>(c);
        } else if (roles & kRoleCanvas) {
            // Set for a disabled canvas too, so switching a nested canvas off hides its tree
            // instead of merging it into the outer canvas.
            nestedCanvas = true;
        }
        if ((roles & kRoleController) && c->IsEnabled() && controllerCount < 4) {
            controllers[controllerCount++] = dynamic_cast<UiLayoutController*>(c);
        }
        if ((roles & kRoleScroll) && c->IsEnabled()) clipper = dynamic_cast<ScrollView*>(c);
    }
    // A canvas inside another canvas's tree is a root of its own, laid out in its own order.
    if (nestedCanvas && !canvasRoot) return;

    Frame f = parent;
    if (rect) {
        // Controllers may need this rectangle's size, so it is placed before they run. They may
        // also change its size or anchors, so it is placed again before the children read it.
        if (!canvasRoot) PlaceRect(*rect, parent);
        for (int i = 0; i < controllerCount; ++i) controllers[i]->Arrange(*rect);
        if (controllerCount > 0 && !canvasRoot) PlaceRect(*rect, parent);
        f.toScreen = rect->toScreen;
        f.size = rect->size;
        f.pivot = rect->pivot;
    } else if (!canvasRoot) {
        // An object without a rectangle passes on its transform but not a size, so its children
        // anchor to the size and pivot of the nearest rectangle above.
        f.toScreen = parent.toScreen * object.transform.LocalMatrix();
    }
    if (group) {
        // Alphas multiply, so 0.5 inside 0.5 gives 0.25. The two flags can be turned off on the
        // way down but not back on by a deeper group.
        f.alpha *= group->alpha;
        f.interactable = f.interactable && group->interactable;
        f.blocks = f.blocks && group->blocksRaycasts;
    }
    if (rect) {
        rect->groupAlpha = f.alpha;
        rect->groupInteractable = f.interactable;
        rect->groupBlocksRaycasts = f.blocks;
        for (int i = 0; i < graphicCount; ++i) {
            // Interactable plays no part in the raycast flag, so an element that is not
            // interactable still stops the pointer.
            entries.push_back({rect, graphics[i], graphics[i]->raycastTarget && f.blocks, f.alpha, f.clip});
        }
        // Over the element's own graphics, and never what a pointer stops at.
        if (outline) entries.push_back({rect, outline, false, f.alpha, f.clip});
        if (clipper) {
            // Set after the element's own entries were added, so its own graphics keep the outer
            // clip and the children get the narrower one.
            Rect clip = rect->screenRect;
            if (f.clip) {
                const Rect& o = *f.clip;
                const float x0 = std::max(clip.x, o.x), y0 = std::max(clip.y, o.y);
                const float x1 = std::min(clip.x + clip.width, o.x + o.width);
                const float y1 = std::min(clip.y + clip.height, o.y + o.height);
                // Overlap of both clips: 0..100 and 60..200 give x 60, width 40. Clips that do not
                // meet, such as 0..100 and 150..250, would give -50, so the width stops at 0.
                clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
            }
            f.clip = clip;
        }
    }
    for (Object* child : object.Children()) Visit(*child, f, false);
}

// --- painting ---------------------------------------------------------------------------------

void UiSystem::ConnectRenderer() {
    // The Renderer may be added after the UI, so this is tried again at each dispatch and render
    // until it is found. The flag keeps the painter from being added twice.
    if (connected) return;
    if (Renderer* r = engine.GetSubsystem<Renderer>()) {
        r->AddPainter(this);
        connected = true;
    }
}

void UiSystem::OnRender(Engine&) {
    ConnectRenderer();
    Layout();
}

void UiSystem::Paint(DrawList& list) {
    // Objects may have changed since the last layout, so the raw pointers in the entries are
    // renewed before use.
    Layout();
    UiPaintContext context;
    if (Renderer* r = engine.GetSubsystem<Renderer>()) {
        context.textureId = [r](const Texture& t) { return r->TextureIdFor(t); };
    }
    // Points into an entry, so the entries must not change during the loop. Null means that no
    // entry has been drawn yet.
    const std::optional<Rect>* open = nullptr;
    for (const Entry& e : entries) {
        const bool sameClip = open && open->has_value() == e.clip.has_value() &&
                              (!e.clip || ((*open)->x == e.clip->x && (*open)->y == e.clip->y &&
                                           (*open)->width == e.clip->width && (*open)->height == e.clip->height));
        // Neighbouring entries with equal clips share one push. At most one clip is open at a
        // time, which is enough because each stored clip is already cut by the outer ones.
        if (!sameClip) {
            if (open && open->has_value()) list.PopClip();
            if (e.clip) list.PushClip(*e.clip);
            open = &e.clip;
        }
        context.groupAlpha = e.alpha;
        e.graphic->Paint(list, *e.rect, context);
    }
    // Closes the last clip, so that pushes and pops in the list balance.
    if (open && open->has_value()) list.PopClip();
}

const DrawList& UiSystem::BuildDrawList() {
    ownList.Clear();
    Paint(ownList);
    return ownList;
}

// --- raycasts ---------------------------------------------------------------------------------

const UiSystem::Entry* UiSystem::HitEntry(glm::vec2 p) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->raycast) continue;
        // Parts of an element scrolled out of view are not drawn and must not be hit either.
        if (it->clip && !it->clip->Contains(p)) continue;
        if (it->rect->Contains(p)) return &*it;
    }
    return nullptr;
}

Object* UiSystem::RaycastAt(glm::vec2 screenPoint) {
    Layout();
    const Entry* e = HitEntry(screenPoint);
    return e ? &e->rect->GetObject() : nullptr;
}

Object* UiSystem::PointerTargetAt(glm::vec2 screenPoint) {
    if (Object* ui = RaycastAt(screenPoint)) return ui;
    const std::optional<WorldHit> world = worldTargets.Pick(screenPoint);
    return world ? world->object : nullptr;
}

bool UiSystem::IsPointerOverUi(int pointerId) const {
    const auto it = overUiThisFrame.find(pointerId);
    // An id not seen in this frame's dispatch gives false, and find adds no entry for it.
    return it != overUiThisFrame.end() && it->second;
}

// --- pointer dispatch -------------------------------------------------------------------------

namespace {

bool HasHandler(const Object& o, auto isHandler) {
    for (const auto& c : o.Components()) {
        if (c->IsAlive() && c->IsActiveAndEnabled() && isHandler(c.get())) return true;
    }
    return false;
}

// The two plain overloads below win over this template for clicks and drags. A component that
// declines there is passed over, and FindHandler goes on to the parent.
template <class H>
bool Accepts(const H&) { return true; }
bool Accepts(const PointerClickHandler& h) { return h.HandlesClick(); }
bool Accepts(const DragHandler& h) { return h.HandlesDrag(); }

// The first object from `from` upwards with an enabled component implementing H.
template <class H>
Object* FindHandler(Object* from) {
    for (Object* o = from; o; o = o->Parent()) {
        if (HasHandler(*o, [](Component* c) {
                const H* h = dynamic_cast<H*>(c);
                return h && Accepts(*h);
            })) {
            return o;
        }
    }
    return nullptr;
}

enum class Reach { Active, EvenHidden };

// Calls `call` on every enabled H of `target`; the list is taken first, since handlers may
// add components or switch objects off. An exit also reaches an object just hidden.
template <class H, class Call>
void Send(Object* target, Call call, Reach reach = Reach::Active) {
    // Callers pass the result of a handle or a search directly, so null is normal here and does
    // nothing.
    if (!target || !target->IsAlive()) return;
    if (reach == Reach::Active && !target->ActiveInHierarchy()) return;
    std::vector<Handle<Component>> receivers;
    for (const auto& c : target->Components()) {
        if (c->IsAlive() && dynamic_cast<H*>(c.get())) receivers.emplace_back(c.get());
    }
    for (const auto& r : receivers) {
        Component* c = r.Get();
        // Checked again just before each call, since an earlier receiver may have destroyed or
        // disabled this one. For a hidden object only the component's own switch counts, as the
        // object itself is inactive.
        if (!c || !(reach == Reach::Active ? c->IsActiveAndEnabled() : c->IsEnabled())) continue;
        try {
            call(*dynamic_cast<H*>(c));
        } catch (const std::exception& e) {
            // One failing handler does not keep the others, or the rest of the dispatch, from
            // running.
            Log::Error("UI event handler on " + target->Path() + " failed: " + e.what());
        } catch (...) {
            Log::Error("UI event handler on " + target->Path() + " failed");
        }
    }
}

}  // namespace

void UiSystem::OnUiDispatch(Engine&) {
    ConnectRenderer();
    // Hit tests below use the entries, so they have to match this frame's positions.
    Layout();
    overUiThisFrame.clear();
    const InputState& input = engine.input;

    Sample mouse{kMousePointer, input.MousePosition(), input.GetMouseButtonDown(0), input.GetMouseButton(0),
                 input.GetMouseButtonUp(0), true};
    auto mouseState = pointers.find(kMousePointer);
    // A release lost between frames still ends the press.
    if (mouseState != pointers.end() && mouseState->second.pressed && !mouse.held && !mouse.down) mouse.up = true;
    Process(mouse);

    std::vector<int> seen;
    for (const Touch& t : input.Touches()) {
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        const auto known = pointers.find(t.fingerId);
        const bool pressed = known != pointers.end() && known->second.pressed;
        // A touch that began and ended within one frame reads only as ended.
        const bool down = t.phase == TouchPhase::Began || (ended && !pressed);
        // A touch that lived for one frame has both down and up set here, so a single Process call
        // runs its press, release and click.
        Process({t.fingerId, t.position, down, !ended, ended, false});
        seen.push_back(t.fingerId);
        // Erased after Process, which needs the press state for the release. A finger id used
        // again then starts fresh.
        if (ended) pointers.erase(t.fingerId);
    }
    // Touches that vanished without an end (scene change, lost device) are dropped.
    std::erase_if(pointers, [&](const auto& kv) {
        // The mouse is not in the touch list, so it is kept by its id.
        return kv.first != kMousePointer && std::find(seen.begin(), seen.end(), kv.first) == seen.end();
    });
}

void UiSystem::UpdateHover(Pointer& p, Object* hit, const PointerEvent& event, bool keep) {
    std::vector<Object*> chain;
    if (keep) {
        // The chain is the hit object and its ancestors. Moving between two children of a panel
        // therefore sends the panel neither exit nor enter. Without keep the chain is empty and
        // everything hovered gets its exit.
        for (Object* o = hit; o; o = o->Parent()) chain.push_back(o);
    }
    std::vector<Handle<Object>> still;
    for (const auto& h : p.hovered) {
        Object* o = h.Get();
        if (!o) continue;
        if (std::find(chain.begin(), chain.end(), o) == chain.end()) {
            Send<PointerExitHandler>(o, [&](PointerExitHandler& x) { x.OnPointerExit(event); }, Reach::EvenHidden);
        } else {
            still.push_back(h);
        }
    }
    // Walked from the back, so enter reaches the outermost object first and the hit object last.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Object* o = *it;
        const bool known = std::any_of(still.begin(), still.end(), [&](const Handle<Object>& h) { return h.Get() == o; });
        if (known) continue;
        still.emplace_back(o);
        Send<PointerEnterHandler>(o, [&](PointerEnterHandler& x) { x.OnPointerEnter(event); });
    }
    p.hovered = std::move(still);
}

void UiSystem::OnObjectGoingAway(Engine&, Object& object) {
    for (auto& [id, p] : pointers) {
        PointerEvent ev;
        ev.pointerId = id;
        ev.position = p.position;
        ev.pressPosition = p.pressPosition;
        ev.canvasScale = p.scale;
        for (auto it = p.hovered.begin(); it != p.hovered.end(); ++it) {
            if (it->Get() != &object) continue;
            // Taken off the list before the call, so the later hover update cannot send a second
            // exit. The loop must end afterwards, as erasing invalidates the iterator.
            p.hovered.erase(it);
            Send<PointerExitHandler>(&object, [&](PointerExitHandler& x) { x.OnPointerExit(ev); }, Reach::EvenHidden);
            break;
        }
        // Only the click is given up. The press itself lasts until release, so a drag target that
        // is still there keeps getting its events.
        if (p.pressHit.Get() == &object || p.clickTarget.Get() == &object) p.clickTarget.Reset();
    }
}

void UiSystem::ForgetHiddenPress(Pointer& p) {
    const auto hidden = [](const Handle<Object>& h) { return h && !h->ActiveInHierarchy(); };
    // The click target can be an ancestor of the pressed element, so both are checked. Showing the
    // object again does not bring the click back, because the target is set only on a press.
    if (hidden(p.pressHit) || hidden(p.clickTarget)) p.clickTarget.Reset();
}

void UiSystem::Process(const Sample& s) {
    // Must be read before the next line creates the entry. Otherwise a first sample at (300, 200)
    // would report a movement of that size from the origin.
    const bool fresh = pointers.find(s.id) == pointers.end();
    Pointer& p = pointers[s.id];
    const glm::vec2 delta = fresh ? glm::vec2(0.0f) : s.position - p.position;
    p.position = s.position;

    const bool covered = engine.pointerBlockers.Covers(s.position, Layer());
    // Decided only at the press. Sliding off an overlay therefore stays blocked until release,
    // while a UI press that slides under an overlay loses its hit but keeps its drag.
    if (s.down) p.overlayPress = covered;
    const bool blocked = covered || p.overlayPress;
    const Entry* hitEntry = blocked ? nullptr : HitEntry(s.position);
    Object* hit = hitEntry ? &hitEntry->rect->GetObject() : nullptr;
    overUiThisFrame[s.id] = blocked || hit != nullptr;
    std::optional<WorldHit> worldHit;
    // The world is asked when the UI gave no hit, except while a press that began on the UI is
    // held. A new press is always free to reach it.
    if (!blocked && !hit && !(p.pressed && p.uiPress && !s.down)) {
        worldHit = worldTargets.Pick(s.position);
        if (worldHit) hit = worldHit->object;
    }
    if (p.pressed) ForgetHiddenPress(p);

    PointerEvent ev;
    ev.pointerId = s.id;
    ev.position = s.position;
    ev.delta = delta;
    ev.pressPosition = p.pressPosition;
    ev.canvasScale = p.scale;
    ev.hitObject = hit;
    if (worldHit) ev.worldPosition = worldHit->point;

    // Runs before the press, so enter comes before down. A touch's release sample is neither down
    // nor held, so its exits go out here, ahead of the up call.
    UpdateHover(p, hit, ev, s.hovers || s.down || s.held);

    // The hover update above already ran without a hit, so elements left behind have had their
    // exits before this returns.
    if (p.overlayPress) {
        if (s.up) p.overlayPress = false;
        return;
    }
    if (s.down) {
        p.pressed = true;
        p.uiPress = hitEntry != nullptr;
        p.dragging = false;
        p.pressPosition = s.position;
        // World objects have no canvas, so their drag threshold is in plain screen pixels.
        p.scale = hitEntry ? hitEntry->rect->CanvasScale() : 1.0f;
        p.pressHit = hit;
        // The three searches are separate and may end at different objects: a button can take the
        // click while a list above it takes the drag. The results are kept, so a drag goes on
        // after the pointer leaves the element.
        p.downTarget = FindHandler<PointerDownHandler>(hit);
        p.clickTarget = FindHandler<PointerClickHandler>(hit);
        p.dragTarget = FindHandler<DragHandler>(hit);
        // The event was filled from the previous press, so both fields are renewed before it is
        // sent.
        ev.pressPosition = p.pressPosition;
        ev.canvasScale = p.scale;
        Send<PointerDownHandler>(p.downTarget.Get(), [&](PointerDownHandler& h) { h.OnPointerDown(ev); });
    } else if (p.pressed && delta != glm::vec2(0.0f)) {
        // Measured from the press point, not from the last sample: threshold 10 at scale 2 needs
        // 20 screen pixels. Begin and the first drag call share one event, whose delta covers just
        // this sample.
        if (!p.dragging && p.dragTarget &&
            glm::length(s.position - p.pressPosition) >= dragThreshold * p.scale) {
            p.dragging = true;
            Send<DragHandler>(p.dragTarget.Get(), [&](DragHandler& h) { h.OnBeginDrag(ev); });
        }
        if (p.dragging) Send<DragHandler>(p.dragTarget.Get(), [&](DragHandler& h) { h.OnDrag(ev); });
    }

    if (s.up && p.pressed) {
        // Searched from the pressed object, so it hears of the release even when the pointer has
        // moved elsewhere.
        Send<PointerUpHandler>(FindHandler<PointerUpHandler>(p.pressHit.Get()),
                               [&](PointerUpHandler& h) { h.OnPointerUp(ev); });
        // Compares click targets, not hit objects, so pressing a button's icon and releasing on
        // its label still clicks. A press that became a drag gives no click.
        if (!p.dragging && p.clickTarget && FindHandler<PointerClickHandler>(hit) == p.clickTarget.Get()) {
            Send<PointerClickHandler>(p.clickTarget.Get(), [&](PointerClickHandler& h) { h.OnPointerClick(ev); });
        }
        if (p.dragging) Send<DragHandler>(p.dragTarget.Get(), [&](DragHandler& h) { h.OnEndDrag(ev); });
        // Send catches what handlers throw, so this reset is reached and no press stays stuck.
        p.pressed = false;
        p.dragging = false;
        p.pressHit.Reset();
        p.downTarget.Reset();
        p.clickTarget.Reset();
        p.dragTarget.Reset();
        // Needed for a touch that went down and up in one sample, since its down flag kept the
        // hover alive above.
        if (!s.hovers) UpdateHover(p, nullptr, ev, false);
    }
}

}  // namespace engine
