#pragma once
// The world: every live object, the clock, the frame loop, screens, delayed calls and routines.
//
// One frame, in this order: pending start steps; input (taps to world colliders first, then to the user
// interface; the back key); trigger areas; the network clients' poll (HTTP and mail replies that have
// come in end their requests; the ad networks and the game services deliver their callbacks); Update of
// every active component in creation order; routines due this frame; delayed calls due; tweens; animators
// and their events; objects destroyed this frame are removed; a requested screen load; changed preferences
// are saved.
//
// While a full-screen ad shows (AdScreen.h) a step only hands the input to the ad and polls the clients:
// no game time passes and nothing of the game runs.
//
// Within a step, what falls due in the same frame runs in a fixed order: routines in the order they were
// started; delayed calls by the time they fall due, equal times in the order they were asked for (one
// asked for during the frame and due at once runs in it, after them); tweens in the order they were
// made; animators and clip players in the order they woke, each clip's events by their time.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Input.h"
#include "platform/Object.h"

namespace engine {

class TweenSystem;
class AnimationSystem;
class AdScreen;
class UISystem;

using ScreenBuilder = std::function<void(World&)>;
// A template that builds an object tree under the given parent and returns its root.
using Prefab = std::function<Object&(World&, Object* parent)>;

class World {
    friend class Object;

public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // The world the game runs in (the last one made and not yet gone).
    static World& current() {
        if (!current_) [[unlikely]]
            NoWorld();
        return *current_;
    }
    static bool exists() { return current_ != nullptr; }

    // Objects.
    Object& Create(std::string name, Object* parent = nullptr, bool active = true);
    // A copy of the original's tree under the parent: the top object's name gains "(Clone)", the others
    // keep theirs; tags, active flags and local transforms are copied, and every component is copied by
    // its copy constructor. References are not remapped: a Ref (or pointer) a component holds keeps
    // pointing where the original's did, so one that pointed into the original tree still reaches the
    // original object, not its copy; a copied button's listeners call the original receivers. A component
    // that needs the parts of its own copy finds them again in its creation step. Routines, delayed calls
    // and tweens of the original are not copied. The copies' creation steps run when the copy is
    // complete (inside a screen's builder, with the screen's), their start steps at the next frame.
    Object& Instantiate(const Object& original, Object* parent = nullptr);
    // The prefab's tree, built under the parent; creation and start steps as for a copy.
    Object& Instantiate(const Prefab& prefab, Object* parent = nullptr);
    void Destroy(Object& object);
    void Destroy(Object& object, float delaySeconds);
    void Destroy(Component& component);
    void DontDestroyOnLoad(Object& object);
    // Scene-wide search among active objects: a name, or a path whose first name may be anywhere.
    Object* Find(std::string_view path) const;
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const {
        for (auto& r : roots_)
            if (T* t = r->GetInChildren<T>()) return t;
        return nullptr;
    }
    const OwnedList<Object>& roots() const { return roots_; }
    // Where an object stands in a walk over the scene (each object before its children): its place among
    // the roots, then among its parent's children at each level down. Places compare in walk order.
    void PlaceOf(const Object& o, std::vector<size_t>& out) const;

    // Screens. A builder creates a screen's objects; when it returns, every button or scroll view listener
    // and animation event that calls a method by name is checked against the components of its target (a
    // name none of them has fails, naming the object, its components and the method), then the creation
    // steps run, then the start steps. Before the first screen of the program is built, every method the
    // code names (VELMORRA_METHOD, VELMORRA_OWN) is checked against its class's Bind.
    static void RegisterScreen(std::string name, ScreenBuilder builder);
    static bool HasScreen(std::string_view name);
    void LoadScreen(std::string name);     // at the end of this frame
    void LoadScreenNow(std::string name);  // at once (start-up and tests)
    const std::string& screenName() const { return screenName_; }

    // Clock.
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double timeSinceLevelLoad() const { return timeSinceLevelLoad_; }
    unsigned long long frameCount() const { return frameCount_; }

    // Runs one frame of the given real length.
    void Step(float unscaledSeconds);

    Input& input() { return input_; }
    TweenSystem& tweens() { return *tweens_; }
    AnimationSystem& animation() { return *animation_; }
    UISystem& ui() { return *ui_; }

    // Application life.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    void Quit();
    bool quitRequested() const { return quit_; }

    // Used by components.
    void AddInvoke(Component& c, std::string method, double delay, double rate);
    void CancelInvokes(const Component& c, std::string_view method, bool all);
    bool HasInvoke(const Component& c, std::string_view method, bool all) const;
    RoutineHandle StartRoutine(Component& owner, Routine routine, std::string name);
    void StopRoutines(const Component& owner, std::string_view name, bool all);
    void StopRoutine(const RoutineHandle& handle);
    // The routine whose step is running now, if any.
    RoutineState* runningRoutine() const { return running_; }

    // A listener by name added outside a screen's building fails at once when the receiver's components
    // have no such method (one added while building is checked with the screen).
    void CheckListener(const Component& caller, const Object& receiver, MethodName method) const;

    // Engine internals.
    void OnAttached(Component& c);
    void OnActiveChanged(Object& root, bool nowActive);
    void SetComponentEnabled(Component& c, bool enabled);
    unsigned long long NextSeq() { return ++seq_; }
    bool building() const { return buildDepth_ > 0; }

private:
    [[noreturn]] static void NoWorld();
    static inline World* current_ = nullptr;

    struct Invocation {
        Ref<Component> target;
        std::string method;
        double due;
        double rate;  // < 0: once
        unsigned long long seq;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Ref<Object> object;
        double due;
    };

    void BeginBuild();
    void EndBuild(bool runStartsNow);
    void Activate(Object& o);
    void Deactivate(Object& o);
    void AwakeAndEnable(Component& c);
    // Marks whether the component's OnEnable is the last of its enable steps delivered.
    void SetEnableDelivered(Component& c, bool delivered);
    void RunStarts();
    // A frame while a full-screen ad holds the game: its input goes to the ad, the clients are polled.
    void StepHeld(AdScreen& ads);
    void RunUpdates();
    // Puts the component in the list of per-frame steps, or takes it out, as its state now asks.
    void Relist(Component& c);
    void Unlist(Component& c);
    void RunRoutines();
    void RunInvokes();
    void Resume(RoutineState& s);
    void FinishRoutine(RoutineState& s);
    void StopRoutinesOfInactive();
    void RemoveDestroyed();
    // The disable and destroy steps of the tree's components, which it lists in the given list.
    void TearDown(Object& o, std::vector<Component*>& comps);
    void CollectComponents(Object& o, std::vector<Component*>& out);
    void Unlink(Object& o, std::unique_ptr<Object>* keep);
    void DoLoadScreen(const std::string& name);
    // Fails when some method named in the program's code is not bound by its class (checked once).
    static void CheckNamedMethods();
    // Fails, naming each, when a button listener or animation event of the objects there calls a method
    // by a name that no component of its target has.
    void CheckNamedCalls() const;
    // Every object of the world by its name, active or not, so that a search by name looks at few: for
    // each name one object of that name, the key being that object's own name, and through it the others
    // (the chain of Object::Rest::sameNameNext). Once the world is going, the index is gone.
    void Named(Object& o);
    void Unnamed(Object& o);
    // The index itself: an open table of the first objects of the names, each beside the hash of its
    // name, looked up by linear probing from the place the hash gives; kept at most half full.
    class NameIndex {
    public:
        explicit NameIndex(size_t names);
        // The first object of that name, or null.
        Object* Find(std::string_view name) const;
        // Puts the object in as the first of its name when the name is new and gives null; otherwise
        // gives the first of the name, leaving the table as it was.
        Object* Insert(Object& o);
        // The first of `first`'s name becomes `next` (of the same name), or the name leaves when null.
        void Replace(const Object& first, Object* next);
        void Clear();

    private:
        struct Slot {
            Object* first = nullptr;  // null: empty
            std::uint64_t hash = 0;
        };
        static std::uint64_t Hash(std::string_view name);
        size_t Home(std::uint64_t hash) const { return static_cast<size_t>(hash >> shift_); }
        size_t PlaceOf(std::string_view name, std::uint64_t hash) const;
        void Grow();
        std::vector<Slot> slots_;
        size_t used_ = 0;
        int shift_ = 64;  // 64 minus the log of the table's size
    };
    // (Room for the names of a big screen from the start.)
    NameIndex byName_{512};
    bool unindexed_ = false;

    OwnedList<Object> roots_;
    // A component in a list kept in creation order, by its number; one that leaves the list is emptied
    // in place (null) until the list is closed up.
    struct Numbered {
        unsigned long long seq;
        Component* component;
    };
    // The place of the component of that number in such a list, or where it would go.
    static std::vector<Numbered>::iterator PlaceIn(std::vector<Numbered>& list, unsigned long long seq);
    // Every component. The list is closed up once half of it is empty.
    std::vector<Numbered> components_;
    size_t componentsGone_ = 0;
    void Forget(Component& c);
    // The components whose per-frame step runs: started, enabled, on an active object; creation order.
    // One that leaves is emptied in place and the list closed up after the frame's walk; one that comes
    // back into a walk behind its place waits for the next frame, as one it meets ahead runs in this one.
    // Their numbers lie in a list of their own, in the same places, so that the walk reads only the
    // components.
    std::vector<Component*> runners_;
    std::vector<unsigned long long> runnerSeqs_;
    // The place in the list of the runner that comes in with that number, or where it would go.
    size_t RunnerPlace(unsigned long long seq) const;
    bool walking_ = false;              // the frame's walk over the list is on
    bool runnersMoved_ = false;         // one came in during the walk
    std::vector<size_t> walkArrivals_;  // where they came in, in turn
    bool runnersLeft_ = false;          // some entry is empty
    struct ActiveChange {
        std::vector<Object*> changed, stack;
        std::vector<Component*> comps;
    };
    ActiveChange activeChange_;  // the lists of a change of active state, kept for their room
    std::vector<Component*> buildQueue_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> queueSpare_;  // the room of a queue worked through, for the next
    int buildDepth_ = 0;
    std::vector<Object*> destroyQueue_;
    size_t destroyingCount_ = 0;  // the objects marked as destroying that are not gone yet
    std::vector<Component*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Invocation> invokes_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    // Beside each routine, in the same places, what the frame loop reads of it every frame, so that a
    // frame passes over waiting routines without visiting them.
    // (A wait for game seconds is over once its wake time below has come; a wait for real seconds reads
    // its end in the routine.)
    struct RoutineWait {
        // The frame it last went on in, or ended in: at most once a frame, and not after its end.
        unsigned long long lastFrame = 0;
        Wait::Kind kind = Wait::Kind::None;
        bool done = false;
    };
    std::vector<RoutineWait> routineWaits_;
    // Beside them, the game time from which each is looked at: its wait's end when it waits for game
    // seconds, minus infinity for the other waits (looked at every frame), infinity once it is done. The
    // list is filled up with infinity to a whole number of blocks of eight.
    std::vector<double> routineWake_;
    // For each block of eight routines, a time no later than any of their wake times, so that a frame
    // passes over a block whose routines all wait without reading their wake times: set to the earliest
    // when the frame's walk has passed over the block and when the lists are closed up, and lowered to
    // minus infinity when a routine comes into the block or while the walk is in it.
    std::vector<double> routineBlockWake_;
    RoutineState* running_ = nullptr;
    bool sweepRoutines_ = false;  // some routine is done: the lists are compacted after the frame's step

    std::string screenName_;
    std::string pendingScreen_;
    bool screenPending_ = false;

    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    double time_ = 0, unscaledTime_ = 0, timeSinceLevelLoad_ = 0;
    unsigned long long frameCount_ = 0;
    unsigned long long seq_ = 0;

    Input input_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<UISystem> ui_;
    unsigned long long savedRevision_ = 0;
    bool paused_ = false;
    bool quit_ = false;
    World* previous_ = nullptr;
};

// The clock of the current world, as the game reads it.
struct Time {
    static float deltaTime() { return World::current().deltaTime(); }
    static float unscaledDeltaTime() { return World::current().unscaledDeltaTime(); }
    static float timeScale() { return World::current().timeScale(); }
    static void SetTimeScale(float s) { World::current().SetTimeScale(s); }
    static double time() { return World::current().time(); }
    static double timeSinceLevelLoad() { return World::current().timeSinceLevelLoad(); }
    static unsigned long long frameCount() { return World::current().frameCount(); }
};

// Scene-wide search in the current world.
inline Object* Find(std::string_view path) { return World::current().Find(path); }
// The component of this type on the object found by path; null when either is missing.
template <class T>
T* FindComponent(std::string_view path) {
    Object* o = Find(path);
    return o ? o->Get<T>() : nullptr;
}

}  // namespace engine
