/*
 * Runs the engine's frame loop and the life cycle of what lives in it: components, scene objects,
 * routines and scenes. A frame advances integer tick counters, then calls components through
 * per-phase lists, with routine passes in between, and ends with deferred destroys, one queued
 * scene load or unload, and the release of dead objects. User code may add, disable or destroy
 * things from inside a callback, so lists get holes instead of shifting, and destroyed objects
 * wait in a graveyard until the stack has unwound. Exceptions from component callbacks are caught
 * and reported one by one, so a failing component does not stop the others. Create must have run
 * before the Time functions or a routine's timed waits are used, as these go through
 * Runtime::Current().
 */
#include "engine/core/time/runtime.hpp"
#include "engine/core/services/gui.hpp"

#include "engine/core/services/application.hpp"
#include "engine/core/time/clock.hpp"
#include "engine/core/services/exception_report.hpp"
#include "engine/core/input/input.hpp"
#include "engine/core/services/log.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/errors.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace engine {

namespace detail {

SceneData::~SceneData() = default;

void Suspend(RoutineState* state, Wait wait) { Runtime::Current().Suspend(state, std::move(wait)); }

// The end is fixed when the wait is built, against a clock that moves once per frame: at 5 s of
// scaled time, a wait of 2 s ends at 7 s, whatever part of the frame asks for it.
std::int64_t TimedWaitEnd(double seconds, bool realtime) {
    Runtime& rt = Runtime::Current();
    return (realtime ? rt.realtimeTicks_ : rt.timeTicks_) + Time::ToTicks(seconds);
}

bool IsLoadDone(const LoadOperation& op) noexcept { return op.isDone(); }

}  // namespace detail

namespace {

// Dereferences c, so it must not be null. typeid on the reference gives the dynamic type, hence
// the report names the derived component.
std::string Context(const Component* c, const char* step) {
    std::string text = c->name();
    text += " (";
    text += detail::TypeName(typeid(*c));
    text += ").";
    text += step;
    return text;
}

// Keeps an exception from an event handler away from the scene code that raised the event, which
// still has state to finish.
template <class F>
void GuardRaise(const char* what, F&& f) {
    try {
        f();
    } catch (...) {
        ReportException(what, std::current_exception());
    }
}

// The context string is built in the catch block, so a successful call pays nothing for it. It
// reads c after f has run; that works even if f destroyed the component, because the graveyard
// still holds it.
template <class F>
void Guard(const Component* c, const char* step, F&& f) {
    try {
        f();
    } catch (...) {
        ReportException(Context(c, step), std::current_exception(), c);
    }
}

// Parents come before their children, an order RefreshHierarchy depends on. Callers walk the
// collected list rather than the live children, which callbacks may change.
void ForEachInTree(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (const auto& child : o->children()) ForEachInTree(child.get(), out);
}

}  // namespace

Runtime* Runtime::current_ = nullptr;

// ---- root lists ----

namespace detail {

// The slot is the raw index in items_, gaps counted, which lets Take find the object without a
// search.
void RootList::push_back(std::unique_ptr<SceneObject> object) {
    object->rootSlot_ = static_cast<int>(items_.size());
    items_.push_back(std::move(object));
}

// Leaves a gap in the middle of the list rather than shifting the later roots, whose slots
// therefore stay right. Gives null for an object that is not in this list.
std::unique_ptr<SceneObject> RootList::Take(SceneObject* object) {
    const int slot = object->rootSlot_;
    // A slot in range is not enough, as it may have been given out by another list; the entry must
    // hold this very object.
    if (slot < 0 || static_cast<std::size_t>(slot) >= items_.size() || items_[static_cast<std::size_t>(slot)].get() != object)
        return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(items_[static_cast<std::size_t>(slot)]);
    object->rootSlot_ = -1;
    ++gaps_;
    // Trailing gaps go at once, so the last entry of a non-empty list is a real root.
    // DestroyRemainingRoots works from that end.
    while (!items_.empty() && !items_.back()) {
        items_.pop_back();
        --gaps_;
    }
    // Compacting waits until gaps are more than half of the entries, which spreads its cost over
    // many removals. With 20 entries, 10 gaps are left alone and 11 are closed.
    if (gaps_ > 8 && gaps_ * 2 > items_.size()) CloseGaps();
    return owned;
}

// The position among real roots, without gaps: in [A, gap, B] the slot of B is 2 and its index is
// 1. Gives -1 for an object that is not here.
int RootList::IndexOf(const SceneObject* object) const noexcept {
    const int slot = object->rootSlot_;
    if (slot < 0 || static_cast<std::size_t>(slot) >= items_.size() || items_[static_cast<std::size_t>(slot)].get() != object)
        return -1;
    if (gaps_ == 0) return slot;
    int index = 0;
    for (int i = 0; i < slot; ++i)
        if (items_[static_cast<std::size_t>(i)]) ++index;
    return index;
}

// Gaps are closed first so that slots and indices are the same numbers below. The index is clamped
// to the list and means the final position, after the object has been taken out of its old place.
void RootList::Move(SceneObject* object, int index) {
    CloseGaps();
    const int from = IndexOf(object);
    if (from < 0) return;
    const int last = static_cast<int>(items_.size()) - 1;
    const int to = index < 0 ? 0 : (index > last ? last : index);
    if (from == to) return;
    auto moving = std::move(items_[static_cast<std::size_t>(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(moving));
    // Entries outside the span between the two places have not shifted. A move from 1 to 3
    // renumbers 1, 2 and 3.
    for (int i = std::min(from, to); i <= std::max(from, to); ++i) items_[static_cast<std::size_t>(i)]->rootSlot_ = i;
}

// Ownership of the roots passes to the caller, so their slots are reset and no longer match a
// place in this list.
RootList::Items RootList::TakeAll() {
    CloseGaps();
    for (auto& root : items_) root->rootSlot_ = -1;
    Items out = std::move(items_);
    items_.clear();
    return out;
}

// Packs the roots towards the front in their old order and rewrites their slots. Before the first
// gap an entry is moved onto itself, which unique_ptr allows since it releases before it resets.
void RootList::CloseGaps() {
    if (gaps_ == 0) return;
    std::size_t out = 0;
    for (auto& root : items_) {
        if (!root) continue;
        root->rootSlot_ = static_cast<int>(out);
        items_[out++] = std::move(root);
    }
    items_.resize(out);
    gaps_ = 0;
}

}  // namespace detail

// The quit hook looks current_ up when it is called instead of capturing the pointer, so it stays
// valid across Reset, where the runtime is deleted and replaced.
void Runtime::Create() {
    current_ = new Runtime();
    Application::SetQuitHook([] {
        if (current_) current_->RequestQuit();
    });
}

// Teardown runs while current_ still points to the old runtime, because the destroy callbacks it
// triggers may use Time or other calls that go through Runtime::Current().
void Runtime::Reset() {
    if (current_) {
        current_->Teardown();
        delete current_;
        current_ = nullptr;
    }
    GUI::Reset();
    Create();
}

// The two areas are kept apart from scenes_, so loading a scene in Single mode leaves them alone.
// The persistent area is live at once, which lets its components get their callbacks as soon as
// they are added.
Runtime::Runtime()
    : persistent_(std::make_shared<detail::SceneData>()), templates_(std::make_shared<detail::SceneData>()) {
    persistent_->name = "Persistent";
    persistent_->loaded = true;
    persistent_->live = true;
    persistent_->persistentArea = true;
    templates_->name = "Templates";
    templates_->templateArea = true;
}

Runtime::~Runtime() = default;

// Routines end before the objects do, so that their frames are gone when the owners' destroy steps
// run. Loads and destroys that those steps queue are dropped afterwards.
void Runtime::Teardown() {
    tearingDown_ = true;
    for (auto& s : routines_) {
        s->stopped = true;
        // A coroutine inside a step cannot be destroyed; it is marked as stopped here, and Resume
        // frees its frames once the step returns.
        if (!s->running) FreeFrames(*s);
    }
    routines_.clear();
    Shutdown();
    loadQueue_.clear();
    destroyQueue_.clear();
    FlushGraveyard();
}

// Works on a copy of the scene list because UnloadNow erases from the original. The persistent and
// template areas go after the scenes. A second call finds the areas empty, as happens when
// Teardown follows the real-time driver's own call.
void Runtime::Shutdown() {
    auto scenes = scenes_;
    for (auto& s : scenes) UnloadNow(s);
    for (auto* area : {persistent_.get(), templates_.get()}) {
        area->live = false;
        DestroyRemainingRoots(*area);
    }
    active_.reset();
    FlushGraveyard();
}

// ---- phase lists ----

void Runtime::AddToList(int list, Component* c) {
    // A slot of zero or more means the component is already in this list, so adding it twice has
    // no effect.
    if (c->slots_[list] >= 0) return;
    c->slots_[list] = static_cast<int>(lists_[list].size());
    lists_[list].push_back(c);
}

// Puts a null in the component's place instead of erasing it. Were A erased from [A, B, C] while a
// phase stands on it, B would slide into A's place and miss its call.
void Runtime::RemoveFromList(int list, Component* c) {
    int slot = c->slots_[list];
    if (slot < 0) return;
    lists_[list][static_cast<std::size_t>(slot)] = nullptr;
    c->slots_[list] = -1;
    ++holes_[list];
}

// Closes the holes without changing the call order. It moves entries, so it must not run while the
// same list is being walked; RunPhase calls it after its loop.
void Runtime::Compact(int list) {
    if (holes_[list] == 0) return;
    auto& l = lists_[list];
    std::size_t out = 0;
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (!l[i]) continue;
        l[i]->slots_[list] = static_cast<int>(out);
        l[out++] = l[i];
    }
    l.resize(out);
    holes_[list] = 0;
}

// A component that has not started goes to the start list alone, which keeps Update and the other
// phases from reaching it before OnStart. RunStarts calls this again afterwards to add it to the
// lists its phases_ bits ask for.
void Runtime::Register(Component* c) {
    if (!c->started_) {
        AddToList(kStartList, c);
        return;
    }
    if (c->phases_ & kPhaseUpdate) AddToList(kUpdateList, c);
    if (c->phases_ & kPhaseLateUpdate) AddToList(kLateList, c);
    if (c->phases_ & kPhaseFixedUpdate) AddToList(kFixedList, c);
}

void Runtime::Unregister(Component* c) {
    for (int list = 0; list < 4; ++list) RemoveFromList(list, c);
}

// Holes are subtracted, so the count is right in the middle of a phase too. A value other than the
// update or late-update phase counts the fixed list.
std::size_t Runtime::PhaseCount(unsigned phase) const noexcept {
    int list = phase == kPhaseUpdate ? kUpdateList : phase == kPhaseLateUpdate ? kLateList : kFixedList;
    return lists_[list].size() - holes_[list];
}

// ---- life cycle ----

void Runtime::SyncComponent(Component* c) {
    // Compares what the component should be with the callbacks it has already had, and makes the
    // missing calls. Callers change flags first and then call this, and a repeated call with
    // nothing changed does nothing.
    if (c->destroyed_) return;
    auto liveNow = [c] {
        const SceneObject* o = c->owner_;
        return !c->destroyed_ && o && !o->destroyed_ && o->activeInHierarchy_ && o->scene_ && o->scene_->live;
    };
    // The flag is set before the callback, so a nested sync from inside OnCreate does not call it
    // again.
    if (!c->created_ && liveNow()) {
        c->created_ = true;
        Guard(c, "OnCreate", [c] { c->OnCreate(); });
    }
    // Liveness is worked out afresh because OnCreate may have deactivated or destroyed the object;
    // in that case OnEnable is not called.
    bool wantEnabled = c->created_ && c->enabled_ && liveNow();
    if (wantEnabled && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        // Registration comes before the callback, so an OnEnable that throws still leaves the
        // component in its lists, and one that disables the component finds it there to remove.
        Register(c);
        Guard(c, "OnEnable", [c] { c->OnEnable(); });
    } else if (!wantEnabled && c->enabledCalled_) {
        c->enabledCalled_ = false;
        Unregister(c);
        Guard(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

// Works in three passes: flags for the whole tree, then routines, then callbacks. The first
// callback thus already sees the final activity of the entire tree.
void Runtime::RefreshHierarchy(SceneObject* object) {
    std::vector<SceneObject*> tree;
    ForEachInTree(object, tree);
    // Relies on parents coming first: an object with activeSelf_ true under an inactive parent
    // reads the parent's new flag and becomes inactive.
    for (SceneObject* o : tree) {
        bool parentActive = !o->parent_ || o->parent_->activeInHierarchy_;
        o->activeInHierarchy_ = o->activeSelf_ && parentActive;
    }
    // Routines end with their object's activity, as the per-frame calls do.
    for (SceneObject* o : tree)
        if (!o->activeInHierarchy_ || !o->isLive())
            for (const auto& c : o->components_)
                if (c->runningRoutines_ > 0) StopAllRoutines(*c);
    // Callbacks may destroy the root or an object further down. The raw pointers in the tree stay
    // usable because destroyed objects wait in the graveyard, but the refs decide whether to go
    // on.
    Ref<SceneObject> guard(object);
    for (SceneObject* o : tree) {
        Ref<SceneObject> alive(o);
        // The size is read again on each turn, as a callback may add components to the same
        // object.
        for (std::size_t i = 0; alive && i < o->components_.size(); ++i) SyncComponent(o->components_[i].get());
        if (!guard) return;
    }
}

// The pending flag keeps an object from being queued twice. Nothing is disabled or called here;
// that happens in ProcessDeferredDestroys.
void Runtime::DestroyLater(Object* object) {
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        if (o->destroyPending_) return;
        o->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c == &c->sceneObject().transform())
            throw sys::InvalidOperationException(
                "Destroying the transform of '" + c->name() + "' is not allowed; destroy the scene object instead.");
        if (c->destroyPending_) return;
        c->destroyPending_ = true;
    }
    // Outside the frame loop (set-up code, tests) the end of the next frame applies it.
    destroyQueue_.emplace_back(object);
}

void Runtime::DestroyObjectNow(SceneObject* object) {
    // Null and repeated calls do nothing, which also covers a callback that destroys its own
    // object again.
    if (!object || object->destroyed_) return;
    std::vector<SceneObject*> tree;
    ForEachInTree(object, tree);
    // Marking the whole tree first makes its components count as not live, so the SyncComponent
    // calls below take the disable path and cannot create or enable anything in it.
    for (SceneObject* o : tree) o->destroyed_ = true;
    for (SceneObject* o : tree)
        for (const auto& c : o->components_)
            if (c->runningRoutines_ > 0) StopAllRoutines(*c);
    // Disable steps, then destroy steps, each over the whole tree from the top.
    for (SceneObject* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) SyncComponent(o->components_[i].get());
    for (SceneObject* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // OnDestroy is paired with OnCreate: a component whose object was not active in a live
            // scene got neither.
            if (c->created_ && !c->destroyed_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    // The tree is collected again because the callbacks may have added children, which have to be
    // marked and unregistered as well.
    tree.clear();
    ForEachInTree(object, tree);
    for (SceneObject* o : tree) {
        o->destroyed_ = true;
        for (const auto& c : o->components_) {
            Unregister(c.get());
            c->destroyed_ = true;
            c->MarkDestroyed();
        }
        o->MarkDestroyed();
    }
    // The memory outlives this call on purpose, since the caller may be a method of an object in
    // this very tree.
    graveyard_.push_back(DetachObject(object));
}

void Runtime::DestroyComponentNow(Component* c) {
    // Null and a component already on its way out are ignored, so OnDisable and OnDestroy are not
    // repeated by a nested call.
    if (!c || c->destroyed_) return;
    if (c == &c->sceneObject().transform())
        throw sys::InvalidOperationException(
            "Destroying the transform of '" + c->name() + "' is not allowed; destroy the scene object instead.");
    if (c->runningRoutines_ > 0) StopAllRoutines(*c);
    // SyncComponent skips a component once this flag is set, which is why the disable step is
    // written out below instead of being left to it.
    c->destroyed_ = true;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Unregister(c);
        Guard(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (c->created_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    Unregister(c);
    c->MarkDestroyed();
    c->owner_->transform().MarkSubtreeChanged();
    auto& list = c->owner_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // Ownership moves to the graveyard before the entry is erased, so a component that
            // destroys itself from a callback can still return through its own code.
            graveyard_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

// Takes the last root until the list is empty, which also catches roots that destroy callbacks add
// on the way.
void Runtime::DestroyRemainingRoots(detail::SceneData& scene) {
    while (!scene.roots.empty()) {
        SceneObject* r = scene.roots.back();
        // Such a root is being destroyed further up the stack. DestroyObjectNow would return at
        // once and leave it in the list, and this loop would not end, so it is detached here.
        if (r->destroyed_) graveyard_.push_back(DetachObject(r));  // already on its way out
        else DestroyObjectNow(r);
    }
}

// Destructors may put more into the graveyard, so the list is moved out before it is cleared and
// the loop repeats until nothing is left.
void Runtime::FlushGraveyard() {
    while (!graveyard_.empty()) {
        auto dead = std::move(graveyard_);
        dead.clear();
    }
}

// Gives the owning pointer from the parent's children or the scene's roots, or null when neither
// holds the object. scene_ keeps its old value, so a caller that places the object elsewhere must
// set it.
std::unique_ptr<SceneObject> Runtime::DetachObject(SceneObject* o) {
    std::unique_ptr<SceneObject> owned;
    if (o->parent_) {
        o->parent_->transform().MarkSubtreeChanged();
        // Children lists are short; the last child is found first (teardown goes from the back).
        auto& list = o->parent_->children_;
        for (auto it = list.end(); it != list.begin();) {
            --it;
            if (it->get() == o) {
                owned = std::move(*it);
                list.erase(it);
                break;
            }
        }
    } else if (o->scene_) {
        owned = o->scene_->roots.Take(o);
    }
    o->parent_ = nullptr;
    return owned;
}

namespace {
// The assignment comes in as a callable made inside a Runtime member, so this free function needs
// no access to the field itself.
void SetSceneInTree(SceneObject* o, detail::SceneData* scene, auto& setter) {
    setter(o, scene);
    for (const auto& child : o->children()) SetSceneInTree(child.get(), scene, setter);
}
}  // namespace

// A null scene means the template area. The tree is fully placed before RefreshHierarchy runs,
// because the callbacks it makes may ask for the scene or the transform.
void Runtime::AddRoot(detail::SceneData* scene, std::unique_ptr<SceneObject> object) {
    if (!scene) scene = templates_.get();
    SceneObject* o = object.get();
    o->parent_ = nullptr;
    auto setter = [](SceneObject* x, detail::SceneData* s) { x->scene_ = s; };
    SetSceneInTree(o, scene, setter);
    scene->roots.push_back(std::move(object));
    o->transform().MarkMoved();
    o->transform().MarkSubtreeChanged();
    RefreshHierarchy(o);
}

// The parent is checked before anything is allocated. The child takes over the parent's scene and
// works out its activity from the parent's, so it is created inactive under an inactive parent.
SceneObject* Runtime::CreateChild(std::string name, SceneObject& parent) {
    if (!parent.IsAlive()) throw sys::ArgumentException("The new parent has been destroyed.", "parent");
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
    SceneObject* o = object.get();
    o->parent_ = &parent;
    o->scene_ = parent.scene_;
    parent.children_.push_back(std::move(object));
    o->transform().MarkMoved();
    o->transform().MarkSubtreeChanged();
    RefreshHierarchy(o);
    return o;
}

// A root that changes scene has to change root lists too and goes through AddRoot. For a child, or
// a root already in that scene, it is enough to set the scene pointers and sync the components.
void Runtime::MoveToScene(SceneObject* o, detail::SceneData* scene) {
    if (!scene) scene = templates_.get();
    if (!o->parent_ && o->scene_ != scene) {
        AddRoot(scene, DetachObject(o));
        return;
    }
    auto setter = [](SceneObject* x, detail::SceneData* s) { x->scene_ = s; };
    SetSceneInTree(o, scene, setter);
    RefreshHierarchy(o);
}

// While a scene builder runs, new roots go to the scene being built, even though another one may
// still be active.
detail::SceneData* Runtime::CreationTarget() { return building_ ? building_ : EnsureActiveScene(); }

// Creates a live scene named "Untitled" when none is loaded, so code that makes objects before the
// first load has a place for them.
detail::SceneData* Runtime::EnsureActiveScene() {
    if (!active_) {
        if (scenes_.empty()) {
            auto scene = std::make_shared<detail::SceneData>();
            scene->name = "Untitled";
            scene->loaded = true;
            scene->live = true;
            scenes_.push_back(scene);
        }
        active_ = scenes_.front();
    }
    return active_.get();
}

SceneObject* Runtime::PlaceCopy(std::unique_ptr<SceneObject> copy, SceneObject* parent, const Transform* original,
                                bool worldPositionStays) {
    SceneObject* raw = copy.get();
    // The copy first takes the original's world pose (kept when it goes to the root).
    Transform& t = raw->transform();
    sys::Vector3 worldPosition = original->position();
    sys::Quaternion worldRotation = original->rotation();
    sys::Vector3 worldScale = original->lossyScale();
    // Without a parent, local and world values are the same, so the world pose can be set as the
    // local one.
    if (!parent) {
        t.SetLocalPosition(worldPosition);
        t.SetLocalRotation(worldRotation);
        t.SetLocalScale(worldScale);
        AddRoot(CreationTarget(), std::move(copy));
        return raw;
    }
    raw->parent_ = parent;
    parent->children_.push_back(std::move(copy));
    t.MarkMoved();
    t.MarkSubtreeChanged();
    // Setting the world pose needs the parent link made above. Without the flag, the copy keeps
    // the local values it came with and ends up placed relative to its new parent.
    if (worldPositionStays) {
        t.SetPositionAndRotation(worldPosition, worldRotation);
        sys::Vector3 ps = parent->transform().lossyScale();
        // World scale is divided by the parent's: 6 under a parent of 2 becomes a local 3. An axis
        // on which the parent is 0 gets 0 rather than a division by zero.
        t.SetLocalScale({ps.x == 0 ? 0 : worldScale.x / ps.x, ps.y == 0 ? 0 : worldScale.y / ps.y,
                         ps.z == 0 ? 0 : worldScale.z / ps.z});
    }
    auto setter = [](SceneObject* x, detail::SceneData* s) { x->scene_ = s; };
    SetSceneInTree(raw, parent->scene_, setter);
    // Comes last so that OnCreate and OnEnable see the copy in its final pose and scene.
    RefreshHierarchy(raw);
    return raw;
}

// ---- frame ----

template <class F>
void Runtime::RunPhase(int list, const char* step, F call) {
    auto& l = lists_[list];
    // The length is taken once, so components registered during the phase wait for its next run.
    // Access is by index because such an addition may reallocate the vector.
    const std::size_t n = l.size();
    std::size_t i = 0;
    Component* current = nullptr;
    while (i < n) {
        // One try block covers a whole run of calls instead of one for each. If entry 2 of 5
        // throws, it is reported, the index steps past it, and the inner loop goes on with entry
        // 3.
        try {
            for (; i < n; ++i) {
                current = l[i];
                if (current) call(current);
            }
        } catch (...) {
            ReportException(Context(current, step), std::current_exception(), current);
            ++i;
        }
    }
    Compact(list);
}

void Runtime::RunStarts() {
    auto& l = lists_[kStartList];
    // Unlike RunPhase this reads the size on each turn, so a component enabled by another's
    // OnStart starts in the same pass.
    for (std::size_t i = 0; i < l.size(); ++i) {
        Component* c = l[i];
        if (!c) continue;
        l[i] = nullptr;
        c->slots_[kStartList] = -1;
        // Set before OnStart, so that if the callback disables and re-enables the component,
        // Register puts it into the phase lists and not back into the start list.
        c->started_ = true;
        Guard(c, "OnStart", [c] { c->OnStart(); });
        // Skipped when OnStart disabled or destroyed the component. This runs before the update
        // phase, so a component gets its first Update in the frame it starts in.
        if (c->enabledCalled_ && !c->destroyed_) Register(c);
    }
    l.clear();
    holes_[kStartList] = 0;
}

void Runtime::Frame(double deltaSeconds, double realtimeSeconds) {
    // Frames do not nest: an inner one would compact lists and flush the graveyard under the feet
    // of the outer one.
    if (inFrame_) throw sys::InvalidOperationException("A frame cannot be run from inside a frame.");
    if (quit_) return;
    inFrame_ = true;
    // Every user call inside is guarded; this catches failures of the loop itself so that the
    // next frame can still run.
    try {
        RunFrame(deltaSeconds, realtimeSeconds);
    } catch (...) {
        ReportException("Runtime.Frame", std::current_exception());
    }
    inFrame_ = false;
    // A quit asked for during the frame is carried out here, when no phase is being walked any
    // more.
    if (quitRequested_ && !quit_) DoQuit();
}

void Runtime::RunFrame(double deltaSeconds, double realtimeSeconds) {
    ++frameCount_;
    // A negative delta counts as zero, so unscaled and scaled time do not run backwards.
    std::int64_t raw = std::max<std::int64_t>(0, Time::ToTicks(deltaSeconds));
    unscaledDeltaTicks_ = raw;
    unscaledTimeTicks_ += raw;
    realtimeTicks_ = Time::ToTicks(realtimeSeconds);
    // The cap applies to scaled time, while unscaled time keeps the full length. With a cap of 0.1
    // s and a scale of 0.5, a 2 s hitch adds 2 s of unscaled and 0.05 s of scaled time. It also
    // bounds how many fixed steps one long frame can cause.
    std::int64_t capped = std::min(raw, maximumDeltaTicks_);
    deltaTicks_ = static_cast<std::int64_t>(std::llround(static_cast<double>(capped) * timeScale_));
    deltaSeconds_ = Time::ToSeconds(deltaTicks_);
    timeTicks_ += deltaTicks_;

    // 0. this frame's input, before anything reads it
    try {
        Input::BeginFrame(Time::ToSeconds(unscaledTimeTicks_));
    } catch (...) {
        ReportException("input", std::current_exception());
    }

    // 1. fixed steps
    while (fixedTimeTicks_ + fixedDeltaTicks_ <= timeTicks_) {
        // Fixed time catches up with scaled time in whole steps and carries the rest over. With a
        // step of 0.02 s, fixed time at 0 and scaled time at 0.05 s, two steps run and 0.01 s is
        // left for a later frame.
        fixedTimeTicks_ += fixedDeltaTicks_;
        inFixedStep_ = true;
        RunPhase(kFixedList, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
        // Hooks run from a copy so that one may add or remove hooks. A change made here takes
        // effect with the next step, so a hook removed by an earlier one still runs once more.
        auto hooks = fixedHooks_;
        double step = Time::ToSeconds(fixedDeltaTicks_);
        for (auto& [id, hook] : hooks) {
            try {
                hook(step);
            } catch (...) {
                ReportException("fixed-step hook", std::current_exception());
            }
        }
        inFixedStep_ = false;
        // Inside the loop, so a routine that waits for fixed steps can go on several times in a
        // frame with several steps, or not at all in a frame without one.
        RoutinePass(Pass::Fixed);
    }
    // 2..6
    RunStarts();
    RunPhase(kUpdateList, "Update", [](Component* c) { c->Update(); });
    RoutinePass(Pass::AfterUpdate);
    RunPhase(kLateList, "LateUpdate", [](Component* c) { c->LateUpdate(); });
    RoutinePass(Pass::EndOfFrame);
    // 6. (end) the immediate-mode GUI of developer overlays
    GUI::RunPass();
    // 7..8
    ProcessDeferredDestroys();
    // Placed before the flush, so that the objects of an unloaded scene are freed in the same
    // frame.
    ProgressLoads();
    FlushGraveyard();
}

void Runtime::ProcessDeferredDestroys() {
    // Destroys queued by a callback during this loop are appended and still handled in the same
    // pass. Entries whose target has died meanwhile are skipped.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* target = destroyQueue_[i].get();
        if (!target) continue;
        if (auto* o = dynamic_cast<SceneObject*>(target)) DestroyObjectNow(o);
        else if (auto* c = dynamic_cast<Component*>(target)) DestroyComponentNow(c);
    }
    destroyQueue_.clear();
}

// ---- quit, pause ----

std::vector<Ref<Component>> Runtime::AllComponents(bool enabledOnly) const {
    // Returns refs rather than pointers because the callers run callbacks while walking the
    // result, and one callback may destroy a component further along. The template area is left
    // out.
    std::vector<Ref<Component>> out;
    std::vector<SceneObject*> tree;
    auto collect = [&](const detail::SceneData& scene) {
        for (const auto& root : scene.roots) {
            tree.clear();
            ForEachInTree(root.get(), tree);
            for (SceneObject* o : tree)
                for (const auto& c : o->components_)
                    if (c->created_ && !c->destroyed_ && (!enabledOnly || c->enabledCalled_)) out.emplace_back(c.get());
        }
    };
    for (const auto& s : scenes_) collect(*s);
    collect(*persistent_);
    return out;
}

void Runtime::RequestQuit() {
    quitRequested_ = true;
    // Outside a frame there is nothing to wait for, so the quit steps run within this call.
    if (!inFrame_ && !quit_) DoQuit();
}

void Runtime::DoQuit() {
    // Set first, so that a RequestQuit made from an OnQuit callback does not start the steps
    // again. Disabled components are told as well, unlike with pause and focus.
    quit_ = true;
    for (auto& ref : AllComponents(false)) {
        Component* c = ref.get();
        if (c) Guard(c, "OnQuit", [c] { c->OnQuit(); });
    }
    try {
        Application::NotifyQuitting();
    } catch (...) {
        ReportException("Application.Quitting", std::current_exception());
    }
}

// The new state is stored before the callbacks run. The old value is not compared, so passing the
// same value twice notifies twice.
void Runtime::SetPaused(bool paused) {
    paused_ = paused;
    for (auto& ref : AllComponents(true)) {
        Component* c = ref.get();
        if (c) Guard(c, "OnPause", [c, paused] { c->OnPause(paused); });
    }
}

void Runtime::SetFocus(bool focused) {
    for (auto& ref : AllComponents(true)) {
        Component* c = ref.get();
        if (c) Guard(c, "OnFocus", [c, focused] { c->OnFocus(focused); });
    }
}

// Ids count up and are not reused, so removing a hook that is already gone cannot hit a newer one.
int Runtime::AddFixedStepHook(std::function<void(double)> hook) {
    int id = ++lastHookId_;
    fixedHooks_.emplace_back(id, std::move(hook));
    return id;
}

void Runtime::RemoveFixedStepHook(int id) {
    std::erase_if(fixedHooks_, [id](const auto& e) { return e.first == id; });
}

// ---- routines ----

RoutineHandle Runtime::StartRoutine(Behaviour& owner, Routine routine) {
    if (!owner.IsAlive())
        throw sys::InvalidOperationException("A routine cannot be started on a destroyed behaviour.");
    if (!owner.sceneObject().activeInHierarchy() || !owner.sceneObject().isLive())
        throw sys::InvalidOperationException("A routine cannot be started because the scene object '" + owner.name() +
                                             "' is inactive.");
    if (!routine) throw sys::ArgumentNullException("routine");
    auto state = std::make_shared<detail::RoutineState>();
    state->owner = &owner;
    state->context = Context(&owner, "Routine");
    // From here the state owns the coroutine frame and FreeFrames destroys it. On the throwing
    // paths above, the Routine parameter still owns the frame and cleans it up.
    auto handle = routine.Release();
    handle.promise().state = state.get();
    state->stack.push_back(handle);
    // Balanced by the decrement in FreeFrames. The count lets the destroy and deactivate paths
    // skip the search through the routine list for owners that have none.
    ++owner.runningRoutines_;
    routines_.push_back(state);
    // The first step may run to the end, so the handle returned can already be done.
    Resume(state);
    return RoutineHandle(state);
}

void Runtime::StopRoutine(Behaviour& owner, const RoutineHandle& handle) {
    auto& s = handle.state();
    // An empty handle, a routine that is over and one started by another behaviour are ignored
    // without an error.
    if (!s || s->Done() || s->owner.get() != &owner) return;
    s->stopped = true;
    if (!s->running) FreeFrames(*s);
}

void Runtime::StopAllRoutines(Component& owner) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        // Freeing a frame runs the destructors of its locals, which may start routines and grow
        // the vector. The index and the shared copy stay valid through that; finished entries are
        // left for RoutinePass to erase.
        std::shared_ptr<detail::RoutineState> s = routines_[i];
        if (s->Done() || s->owner.get() != &owner) continue;
        s->stopped = true;
        if (!s->running) FreeFrames(*s);
    }
}

std::size_t Runtime::RunningRoutineCount() const noexcept {
    std::size_t n = 0;
    for (const auto& s : routines_)
        if (!s->Done()) ++n;
    return n;
}

void Runtime::FreeFrames(detail::RoutineState& s) {
    // Innermost first: an outer frame never touches the inner one while being destroyed.
    while (!s.stack.empty()) {
        auto h = s.stack.back();
        s.stack.pop_back();
        h.destroy();
    }
    s.wait = {};
    // The owner is cleared right after, so the count goes down once even if this is called again
    // for the same state.
    if (Component* owner = s.owner.get(); owner && owner->runningRoutines_ > 0) --owner->runningRoutines_;
    s.owner = nullptr;
}

// The frame stamp makes timed and next-frame waits last until a later frame. The pass stamp keeps
// a routine that suspends during a pass from being resumed twice in it.
void Runtime::Suspend(detail::RoutineState* state, detail::Wait wait) {
    state->wait = std::move(wait);
    state->yieldFrame = frameCount_;
    state->yieldPass = passCounter_;
}

void Runtime::Resume(const std::shared_ptr<detail::RoutineState>& s) {
    // Cleared before the step, because the routine fills it again at its next co_await.
    s->wait = {};
    s->running = true;
    // The last entry is the innermost routine. When it ends, control goes straight to its parent
    // within this same call, so the stack may be shorter or longer afterwards.
    s->stack.back().resume();
    s->running = false;
    if (s->finished) {
        // The error lives in the outermost promise, and FreeFrames destroys that frame and clears
        // the owner, so everything the report needs is fetched first.
        std::exception_ptr error = s->stack.empty() ? nullptr : s->stack.front().promise().error;
        std::string context = s->context;
        Component* owner = s->owner.get();
        FreeFrames(*s);
        if (error) ReportException(context, error, owner);
    } else if (s->stopped) {
        FreeFrames(*s);
    }
}

bool Runtime::Ready(detail::RoutineState& s, Pass pass) {
    using detail::WaitKind;
    const detail::Wait& w = s.wait;
    switch (pass) {
        // Fixed and end-of-frame waits have no frame test: a routine that asks for the end of the
        // frame during Update goes on in the same frame. The pass stamp alone prevents a second
        // resume in one pass.
        case Pass::Fixed: return w.kind == WaitKind::FixedUpdate;
        case Pass::EndOfFrame: return w.kind == WaitKind::EndOfFrame;
        case Pass::AfterUpdate: break;
    }
    // A routine started in an Update of frame 10 that yields for the next frame is met by the pass
    // right after that Update; this test holds it back until frame 11.
    bool laterFrame = frameCount_ > s.yieldFrame;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return laterFrame;
        // The deadline comes on top of the frame test, so a wait of 0 seconds still lasts until
        // the next frame.
        case WaitKind::Seconds: return laterFrame && timeTicks_ >= w.until;
        case WaitKind::Realtime: return laterFrame && realtimeTicks_ >= w.until;
        // The predicate is not empty here, since a wait with an empty one counts as satisfied and
        // does not suspend.
        case WaitKind::Until: return laterFrame && w.predicate() == w.expect;
        // Loads and other routines need no later frame. If the awaited routine stands earlier in
        // the list and ends in this pass, the waiting one goes on in the same pass.
        case WaitKind::Load: return !w.load || w.load->isDone();
        case WaitKind::Routine: return !w.routine || w.routine->Done();
        case WaitKind::EndOfFrame:
        case WaitKind::FixedUpdate: return false;
    }
    return false;
}

void Runtime::RoutinePass(Pass pass) {
    const std::uint64_t id = ++passCounter_;
    // Routines started during the pass are appended behind this count; they have already had their
    // first step.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<detail::RoutineState> s = routines_[i];
        if (s->Done() || s->running || s->yieldPass >= id) continue;
        bool ready = false;
        try {
            ready = Ready(*s, pass);
        } catch (...) {
            // A throwing wait predicate ends its routine like an exception inside it.
            std::string context = s->context;
            Component* owner = s->owner.get();
            // Set by hand because the coroutine itself did not run to its end. The owner is read
            // before FreeFrames clears it.
            s->finished = true;
            FreeFrames(*s);
            ReportException(context, std::current_exception(), owner);
            continue;
        }
        if (ready) Resume(s);
    }
    // Done routines are erased after the loop, so that indices stay fixed while steps run.
    std::erase_if(routines_, [](const auto& s) { return s->Done(); });
}

// ---- scenes ----

Scene Runtime::ActiveScene() {
    EnsureActiveScene();
    return Scene(active_);
}

bool Runtime::SetActiveScene(const Scene& scene) {
    const auto& data = scene.data();
    // The persistent and template areas cannot become active. The search below also turns down a
    // scene that is not in the list of loaded ones.
    if (!data || !data->loaded || data->persistentArea || data->templateArea) return false;
    if (std::find(scenes_.begin(), scenes_.end(), data) == scenes_.end()) return false;
    active_ = data;
    return true;
}

Scene Runtime::CreateScene(const std::string& name) {
    if (name.empty()) throw sys::ArgumentException("A scene name cannot be empty.", "name");
    for (const auto& s : scenes_)
        if (s->name == name) throw sys::ArgumentException("A scene named '" + name + "' is already loaded.", "name");
    auto scene = std::make_shared<detail::SceneData>();
    scene->name = name;
    scene->loaded = true;
    scene->live = true;
    scenes_.push_back(scene);
    if (!active_) active_ = scene;
    return Scene(scene);
}

// The name is not looked up here, so an unknown scene shows up as an error on the operation when
// its turn comes.
std::shared_ptr<LoadOperation> Runtime::QueueLoad(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<LoadOperation>();
    op->kind_ = LoadOperation::Kind::Load;
    op->mode_ = mode;
    op->sceneName_ = name;
    op->requestFrame_ = frameCount_;
    loadQueue_.push_back(op);
    return op;
}

std::shared_ptr<LoadOperation> Runtime::QueueUnload(const std::string& name, std::shared_ptr<detail::SceneData> scene) {
    auto op = std::make_shared<LoadOperation>();
    op->kind_ = LoadOperation::Kind::Unload;
    op->sceneName_ = name;
    op->scene_ = Scene(std::move(scene));
    op->requestFrame_ = frameCount_;
    loadQueue_.push_back(op);
    return op;
}

void Runtime::ProgressLoads() {
    if (loadQueue_.empty()) return;
    // Of two loads asked for in frame 4, the first runs at the end of frame 5; the second is then
    // stamped with 5 and runs in frame 6.
    auto op = loadQueue_.front();
    if (op->requestFrame_ >= frameCount_) return;  // always on a later frame than asked
    // An operation that may not activate yet stays at the front with its builder not run, and
    // holds up everything queued behind it.
    if (op->kind_ == LoadOperation::Kind::Load && !op->allowActivation_) {
        op->progress_ = 0.9f;
        return;
    }
    // Removed before it runs, since the handlers it calls may queue further operations.
    loadQueue_.pop_front();
    if (op->kind_ == LoadOperation::Kind::Load) ExecuteLoad(*op);
    else ExecuteUnload(*op);
    // The next one waits for another frame: one operation at a time.
    if (!loadQueue_.empty()) loadQueue_.front()->requestFrame_ = std::max(loadQueue_.front()->requestFrame_, frameCount_);
}

// The result is stored before the handlers run, so they see the operation as done. An empty error
// means success; progress reaches 1 on failure too.
void Runtime::Finish(LoadOperation& op, std::string error) {
    op.error_ = std::move(error);
    op.done_ = true;
    op.progress_ = 1.0f;
    if (!op.error_.empty()) Logger::Log(LogType::Error, "engine.Scenes", op.error_);
    GuardRaise("LoadOperation.completed handler", [&op] { op.completed.Raise(op); });
}

void Runtime::ActivateScene(detail::SceneData* scene) {
    // SyncComponent creates and enables nothing in a scene that is not live, so the flag has to be
    // up before the trees are refreshed.
    scene->live = true;
    // Roots added meanwhile are refreshed as they are added; ones destroyed meanwhile are skipped.
    std::vector<Ref<SceneObject>> roots;
    roots.reserve(scene->roots.size());
    for (const auto& r : scene->roots) roots.emplace_back(r.get());
    for (const auto& r : roots)
        if (r) RefreshHierarchy(r.get());
}

void Runtime::ExecuteLoad(LoadOperation& op) {
    SceneBuilder builder = SceneCatalog::Find(op.sceneName_);
    // Checked before anything is unloaded, so a wrong name leaves the current scenes as they are.
    if (!builder) {
        Finish(op, "Scene '" + op.sceneName_ + "' cannot be loaded: no scene of that name is in the scene catalogue.");
        return;
    }
    if (op.mode_ == LoadSceneMode::Single) {
        // A copy, because UnloadNow erases from scenes_ during the loop.
        auto old = scenes_;
        for (auto& s : old) UnloadNow(s);
    }
    auto scene = std::make_shared<detail::SceneData>();
    scene->name = op.sceneName_;
    scene->loaded = true;
    scenes_.push_back(scene);
    detail::SceneData* previousBuilding = building_;
    // Sends roots made by the builder to the new scene through CreationTarget. The former value is
    // put back on the failure path too, as the exception is held until after that.
    building_ = scene.get();
    std::exception_ptr failure;
    try {
        builder(Scene(scene));
    } catch (...) {
        failure = std::current_exception();
    }
    building_ = previousBuilding;
    // The partly built scene is unloaded again, which destroys the roots the builder had made. In
    // Single mode the earlier scenes are already gone by then.
    if (failure) {
        ReportException("Scene '" + op.sceneName_ + "' builder", failure);
        UnloadNow(scene);
        Finish(op, "Scene '" + op.sceneName_ + "' could not be built: " + DescribeException(failure));
        return;
    }
    // Made active before its objects are activated, so what their OnCreate callbacks create lands
    // in this scene and not in an older one.
    if (op.mode_ == LoadSceneMode::Single || !active_) active_ = scene;
    ActivateScene(scene.get());
    op.scene_ = Scene(scene);
    GuardRaise("sceneLoaded handler", [&] { sceneLoaded.Raise(Scene(scene), op.mode_); });
    Finish(op, {});
}

void Runtime::ExecuteUnload(LoadOperation& op) {
    auto data = op.scene_.data();
    // Checked again at this point because the scene may have been unloaded between the request and
    // its turn in the queue.
    if (!data || !data->loaded || std::find(scenes_.begin(), scenes_.end(), data) == scenes_.end()) {
        Finish(op, "Scene '" + op.sceneName_ + "' cannot be unloaded: it is not loaded.");
        return;
    }
    if (scenes_.size() == 1) {
        Finish(op, "Scene '" + op.sceneName_ + "' cannot be unloaded: it is the last loaded scene.");
        return;
    }
    UnloadNow(data);
    Finish(op, {});
}

// The argument must not refer to an element of scenes_, since the erase below would change it
// while it is still needed; the callers pass copies. A scene that is not listed is left alone.
void Runtime::UnloadNow(const std::shared_ptr<detail::SceneData>& scene) {
    auto it = std::find(scenes_.begin(), scenes_.end(), scene);
    if (it == scenes_.end()) return;
    scenes_.erase(it);
    // Another scene takes over before the destroy steps run, so objects created by those callbacks
    // do not go to the scene that is leaving.
    if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front();
    bool wasLive = scene->live;
    scene->loaded = false;
    // Destroy steps run while the objects still count as active, then the scene stops.
    std::vector<SceneObject*> roots;
    // Pointers are copied because each destroy takes its root out of the list. One destroyed early
    // by another's callback is still held by the graveyard and is skipped. Roots added meanwhile
    // are left to DestroyRemainingRoots.
    for (const auto& r : scene->roots) roots.push_back(r.get());
    for (SceneObject* r : roots) DestroyObjectNow(r);
    DestroyRemainingRoots(*scene);
    scene->live = false;
    // A scene that did not go live, such as one whose builder threw, is removed without this
    // event.
    if (wasLive) GuardRaise("sceneUnloaded handler", [&] { sceneUnloaded.Raise(Scene(scene)); });
}

// ---- Time ----

std::int64_t Time::ToTicks(double seconds) noexcept {
    if (!(seconds == seconds)) return 0;  // NaN
    double ticks = seconds * static_cast<double>(Runtime::kTicksPerSecond);
    // Limits values outside the 64-bit range, infinities included, because llround has no defined
    // result for them. The bound lies a little under INT64_MAX, about 9.22e18.
    if (ticks >= 9.2e18) return INT64_MAX;
    if (ticks <= -9.2e18) return INT64_MIN;
    return static_cast<std::int64_t>(std::llround(ticks));
}

double Time::unscaledDeltaTime() noexcept { return ToSeconds(Runtime::Current().unscaledDeltaTicks_); }
double Time::unscaledTime() noexcept { return ToSeconds(Runtime::Current().unscaledTimeTicks_); }
double Time::fixedTime() noexcept { return ToSeconds(Runtime::Current().fixedTimeTicks_); }
double Time::fixedDeltaTime() noexcept { return Runtime::Current().fixedDeltaSeconds_; }
double Time::maximumDeltaTime() noexcept { return ToSeconds(Runtime::Current().maximumDeltaTicks_); }
double Time::realtimeSinceStartup() noexcept { return ToSeconds(Runtime::Current().realtimeTicks_); }

void Time::SetTimeScale(double scale) {
    // Written as a negated comparison so that NaN is turned down too. Zero is allowed and stops
    // scaled time, and with it fixed steps and WaitForSeconds.
    if (!(scale >= 0.0)) throw sys::ArgumentOutOfRangeException("timeScale", "The time scale cannot be negative.");
    Runtime::Current().timeScale_ = scale;
}

void Time::SetFixedDeltaTime(double seconds) {
    std::int64_t ticks = ToTicks(seconds);
    // Also rejects NaN and positive values that round to 0 ticks. The fixed-step loop in RunFrame
    // ends because this step is greater than zero.
    if (ticks <= 0) throw sys::ArgumentOutOfRangeException("fixedDeltaTime", "The fixed time step must be positive.");
    Runtime& rt = Runtime::Current();
    rt.fixedDeltaTicks_ = ticks;
    // Converted back from ticks, so the seconds reported match the step really taken and not the
    // unrounded argument.
    rt.fixedDeltaSeconds_ = ToSeconds(ticks);
}

void Time::SetMaximumDeltaTime(double seconds) {
    std::int64_t ticks = ToTicks(seconds);
    if (ticks <= 0)
        throw sys::ArgumentOutOfRangeException("maximumDeltaTime", "The maximum frame time must be positive.");
    Runtime::Current().maximumDeltaTicks_ = ticks;
}

// ---- drivers ----

void HeadlessDriver::Step(double deltaSeconds) {
    // The clock moves before the frame, so the real time the frame sees already includes this
    // step.
    now_ += deltaSeconds;
    Runtime::Current().Frame(deltaSeconds, now_);
}

int HeadlessDriver::Run(int frames) {
    int run = 0;
    // The frame in which the quit happens is still counted, and no further one is run.
    for (; run < frames && !Runtime::Current().hasQuit(); ++run) Step();
    return run;
}

std::int64_t RealtimeDriver::Run(double targetFrameRate) {
    Application::SetPlaying(true);
    const auto start = Clocks::SteadyNow();
    auto last = start;
    // Truncated to whole nanoseconds: a rate of 60 gives 16,666,666 ns. Zero or a negative rate
    // means no limit.
    const auto frameLength = targetFrameRate > 0 ? std::chrono::nanoseconds(static_cast<std::int64_t>(1e9 / targetFrameRate))
                                                 : std::chrono::nanoseconds(0);
    std::int64_t frames = 0;
    while (!Runtime::Current().hasQuit()) {
        auto frameStart = Clocks::SteadyNow();
        // Measured from one frame start to the next, so it includes the sleep. The first delta is
        // close to zero.
        double delta = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        Runtime::Current().Frame(delta, std::chrono::duration<double>(frameStart - start).count());
        ++frames;
        if (frameLength.count() > 0) {
            auto spent = Clocks::SteadyNow() - frameStart;
            // Sleeps for what is left of this frame's length. A frame that took longer goes
            // straight on, and the lost time is not made up by shortening later ones.
            if (spent < frameLength) std::this_thread::sleep_for(frameLength - spent);
        }
    }
    // Objects get their disable and destroy steps here, while the application still counts as
    // playing.
    Runtime::Current().Shutdown();
    Application::SetPlaying(false);
    return frames;
}

}  // namespace engine
