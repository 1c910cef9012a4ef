#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Scene.h"

namespace {

using Platform::Component;
using Platform::GameObject;
using Platform::Handle;
using Platform::HeadlessHost;

// Writes every lifecycle call into a shared journal as "<name>.<call>".
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onDestroy;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

  private:
    void Note(const std::string& call) { journal.push_back(name + "." + call); }
    std::vector<std::string>& journal;
    std::string name;
};

using Journal = std::vector<std::string>;

TEST(SceneLifecycle, CallsRunInOrderAcrossFramesAndDestruction) {
    Journal journal;  // outlives the host, whose teardown still reports OnDestroy
    HeadlessHost host;
    GameObject& object = host.Scene().CreateObject("A");
    Recorder& a = object.AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));

    host.Step();
    host.Step();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));

    journal.clear();
    host.Scene().Destroy(object);
    Handle<Recorder> handle = a;
    EXPECT_TRUE(handle) << "destruction waits for the end of the frame";
    host.Step();
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnDestroy"})) << "no Update in the frame it is destroyed";
    EXPECT_FALSE(handle);
    EXPECT_EQ(host.Scene().ObjectCount(), 0u);
}

TEST(SceneLifecycle, ObjectsCreatedAndDestroyedDuringUpdate) {
    Journal journal;  // outlives the host, whose teardown still reports OnDestroy
    HeadlessHost host;
    Handle<GameObject> spawned;
    Recorder& spawner = host.Scene().CreateObject("Spawner").AddComponent<Recorder>(journal, "s");
    spawner.onUpdate = [&](Recorder& self) {
        if (spawned) return;
        GameObject& child = self.scene().CreateObject("Child");
        child.AddComponent<Recorder>(journal, "c");
        spawned = child;
    };
    Recorder& victim = host.Scene().CreateObject("Victim").AddComponent<Recorder>(journal, "v");
    victim.onUpdate = [&](Recorder& self) { self.scene().Destroy(self.gameObject()); };
    host.Step();
    EXPECT_EQ(journal,
              (Journal{"s.Awake", "s.OnEnable", "v.Awake", "v.OnEnable", "s.Start", "v.Start", "s.Update",
                       "c.Awake", "c.OnEnable", "v.Update", "v.OnDisable", "v.OnDestroy"}))
        << "a component created during Update first updates in the next frame";
    journal.clear();
    host.Step();
    EXPECT_EQ(journal, (Journal{"c.Start", "s.Update", "c.Update"}));
    EXPECT_TRUE(spawned);
}

TEST(SceneLifecycle, BuildScopeWakesAfterEveryFieldIsSet) {
    Journal journal;  // outlives the host, whose teardown still reports OnDestroy
    HeadlessHost host;
    struct Linked : Component {
        Handle<Component> partner;
        bool sawPartner = false;
        void Awake() override { sawPartner = static_cast<bool>(partner); }
    };
    Linked* linked = nullptr;
    {
        auto build = host.Scene().BeginBuild();
        GameObject& object = host.Scene().CreateObject("Linked");
        linked = &object.AddComponent<Linked>();
        linked->partner = object.AddComponent<Recorder>(journal, "p");
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_TRUE(linked->sawPartner);
    EXPECT_EQ(journal, (Journal{"p.Awake", "p.OnEnable"}));
}

TEST(SceneLifecycle, ActivationCascadesThroughChildren) {
    Journal journal;  // outlives the host, whose teardown still reports OnDestroy
    HeadlessHost host;
    GameObject& parent = host.Scene().CreateObject("Parent");
    GameObject& child = host.Scene().CreateObject("Child", parent);
    child.AddComponent<Recorder>(journal, "c");
    host.Step();
    journal.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    host.Step();
    parent.SetActive(true);
    host.Step();
    EXPECT_EQ(journal, (Journal{"c.OnDisable", "c.OnEnable", "c.Update"}));
}

TEST(SceneLifecycle, InactiveObjectWakesOnFirstActivation) {
    Journal journal;  // outlives the host, whose teardown still reports OnDestroy
    HeadlessHost host;
    GameObject& object = host.Scene().CreateObject("Later");
    object.SetActive(false);
    object.AddComponent<Recorder>(journal, "l");
    host.Step();
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    host.Step();
    EXPECT_EQ(journal, (Journal{"l.Awake", "l.OnEnable", "l.Start", "l.Update"}));
}

TEST(SceneLifecycle, DisabledComponentSkipsUpdateButKeepsItsPlace) {
    Journal journal;  // outlives the host, whose teardown still reports OnDestroy
    HeadlessHost host;
    Recorder& r = host.Scene().CreateObject("R").AddComponent<Recorder>(journal, "r");
    r.SetEnabled(false);
    host.Step();
    r.SetEnabled(true);
    host.Step();
    EXPECT_EQ(journal,
              (Journal{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST(SceneLifecycle, DestroyingParentTakesTheSubtreeAndEmptiesEveryHandle) {
    Journal journal;  // outlives the host, whose teardown still reports OnDestroy
    HeadlessHost host;
    GameObject& parent = host.Scene().CreateObject("Parent");
    GameObject& child = host.Scene().CreateObject("Child", parent);
    Handle<Recorder> parentPart = parent.AddComponent<Recorder>(journal, "p");
    Handle<Recorder> childPart = child.AddComponent<Recorder>(journal, "c");
    Handle<GameObject> childObject = child;
    Handle<Platform::Transform> childTransform = child.transform();
    host.Step();
    journal.clear();
    host.Scene().Destroy(parent);
    EXPECT_TRUE(child.IsBeingDestroyed());
    EXPECT_EQ(host.Scene().FindFirstObjectOfType<Recorder>(), nullptr);
    host.Step();
    EXPECT_EQ(journal, (Journal{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(parentPart);
    EXPECT_FALSE(childPart);
    EXPECT_FALSE(childObject);
    EXPECT_FALSE(childTransform);
    EXPECT_THROW(childPart->gameObject(), std::logic_error);
}

TEST(SceneLifecycle, DestroyInsideOnDestroyIsHandledInTheSameFrame) {
    Journal journal;  // outlives the host, whose teardown still reports OnDestroy
    HeadlessHost host;
    GameObject& first = host.Scene().CreateObject("First");
    GameObject& second = host.Scene().CreateObject("Second");
    Handle<GameObject> secondHandle = second;
    first.AddComponent<Recorder>(journal, "f").onDestroy = [&](Recorder& self) {
        self.scene().Destroy(second);
    };
    second.AddComponent<Recorder>(journal, "s");
    host.Scene().Destroy(first);
    host.Step();
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(host.Scene().ObjectCount(), 0u);
}

TEST(SceneLifecycle, OnDestroyStillReachesItsNeighbours) {
    Journal journal;
    HeadlessHost host;
    GameObject& object = host.Scene().CreateObject("Button");
    Recorder& first = object.AddComponent<Recorder>(journal, "first");
    object.AddComponent<Recorder>(journal, "second");
    bool reached = false;
    first.onDestroy = [&](Recorder& self) {
        const auto parts = self.gameObject().GetComponents<Recorder>();
        reached = parts.size() == 2 && parts[1] != nullptr;
    };
    host.Scene().Destroy(object);
    host.Step();
    EXPECT_TRUE(reached);
}

TEST(SceneLifecycle, RemovingOneComponentKeepsTheObject) {
    Journal journal;  // outlives the host, whose teardown still reports OnDestroy
    HeadlessHost host;
    GameObject& object = host.Scene().CreateObject("O");
    Recorder& doomed = object.AddComponent<Recorder>(journal, "d");
    Handle<Recorder> handle = doomed;
    host.Scene().Destroy(doomed);
    EXPECT_EQ(object.GetComponent<Recorder>(), &doomed) << "still there until the end of the frame";
    host.Step();
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(handle);
    EXPECT_EQ(object.ComponentCount(), 0u);
    EXPECT_EQ(host.Scene().ObjectCount(), 1u);
}

TEST(SceneLifecycle, FindFirstObjectOfTypeSkipsInactiveObjects) {
    Journal journal;  // outlives the host, whose teardown still reports OnDestroy
    HeadlessHost host;
    GameObject& hidden = host.Scene().CreateObject("Hidden");
    hidden.AddComponent<Recorder>(journal, "h");
    hidden.SetActive(false);
    GameObject& shown = host.Scene().CreateObject("Shown");
    Recorder& visible = shown.AddComponent<Recorder>(journal, "v");
    EXPECT_EQ(host.Scene().FindFirstObjectOfType<Recorder>(), &visible);
    EXPECT_EQ(host.Scene().FindFirstObjectOfType<Platform::Component>(), &visible);
    EXPECT_EQ(host.Scene().Find("Hidden"), nullptr);
    EXPECT_EQ(host.Scene().Find("Shown"), &shown);
}

TEST(SceneLifecycle, LoadKeepsOnlyObjectsMarkedToStay) {
    Journal journal;  // outlives the host, whose teardown still reports OnDestroy
    HeadlessHost host;
    GameObject& services = host.Scene().CreateObject("Services");
    host.Scene().KeepAcrossLoads(services);
    Handle<GameObject> kept = services;
    Handle<GameObject> dropped = host.Scene().CreateObject("Menu");
    host.Runtime().LoadScene("Game", [&](Platform::Scene& scene) {
        scene.CreateObject("Board").AddComponent<Recorder>(journal, "b");
        EXPECT_TRUE(journal.empty()) << "the load wakes its components once it is built";
    });
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(host.Scene().name(), "Game");
    EXPECT_EQ(journal, (Journal{"b.Awake", "b.OnEnable"}));
}

TEST(SceneLifecycle, PauseReachesActiveComponents) {
    Journal journal;  // outlives the host, whose teardown still reports OnDestroy
    HeadlessHost host;
    host.Scene().CreateObject("P").AddComponent<Recorder>(journal, "p");
    journal.clear();
    host.Runtime().SetApplicationPaused(true);
    host.Runtime().SetApplicationPaused(true);
    host.Runtime().SetApplicationPaused(false);
    EXPECT_EQ(journal, (Journal{"p.Pause", "p.Resume"}));
}

}  // namespace
