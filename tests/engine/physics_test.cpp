// Colliders, contacts and their reports, rigid bodies on the ground, queries and the broadphase.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/math.h"
#include "engine/math/random.h"
#include "engine/physics/broadphase.h"
#include "engine/physics/collider.h"
#include "engine/physics/ground_plane.h"
#include "engine/physics/narrow_phase.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

namespace {

// Speeds in the tests follow from this length: a move of 0.25 in one step is 12.5 units per
// second.
constexpr float kStep = 0.02f;  // one frame of this length runs exactly one fixed step

// One list serves all recorders, whichever engine they live in, so the tests can check the order
// of reports between objects and not just their number.
std::vector<std::string> journal;

// Writes every contact report as "<receiver> <event> <other object>".
class ContactRecorder : public Component {
 public:
  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other.gameObject().name()); }
  // A collision names the object of the other side's body where it has one, while the trigger
  // callbacks above name the object that holds the collider. A crate carried by a car is therefore
  // reported as "car" in a collision, but a bumper as "bumper" to a trigger.
  void OnCollisionEnter(const Collision& c) override {
    Note("CollisionEnter", c.gameObject->name());
    // The argument is copied so that a test can look at it after the step; exits leave it alone,
    // so it describes the latest begin.
    last = c;
  }
  void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.gameObject->name()); }
  Collision last;

 private:
  void Note(const char* what, const std::string& other) {
    journal.push_back(gameObject().name() + " " + what + " " + other);
  }
};

// Hears contacts through the callbacks it inherits.
class InheritedRecorder : public ContactRecorder {};

// Each test gets an engine of its own, and so an empty world; the journal is outside it and has to
// be emptied separately.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { journal.clear(); }

  /// The ground plane at `height` that dynamic bodies rest on (contact tests float without one).
  GroundPlane& Ground(float height = 0.0f) {
    GameObject& ground = engine.scene().CreateObject("ground");
    ground.transform().SetPosition({0, height, 0});
    return ground.AddComponent<GroundPlane>();
  }

  // The recorder is added before any collider or extra component, so a callback that a test adds
  // later runs after the line is written.
  GameObject& Object(const std::string& name, glm::vec3 position, Transform* parent = nullptr) {
    GameObject& object = engine.scene().CreateObject(name, parent);
    object.transform().SetPosition(position);
    object.AddComponent<ContactRecorder>();
    return object;
  }
  BoxCollider& Box(GameObject& object, glm::vec3 size = glm::vec3(1.0f), bool trigger = false) {
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return box;
  }
  SphereCollider& Sphere(GameObject& object, float radius = 0.5f, bool trigger = false) {
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetTrigger(trigger);
    return sphere;
  }
  // The body would be dynamic and fall, so it is made kinematic before the first step.
  Rigidbody& Kinematic(GameObject& object) {
    auto& body = object.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    return body;
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kStep);
  }
  // Handing over the list empties it, so an expectation covers just the reports since the last
  // call.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  Engine engine;
};

using Lines = std::vector<std::string>;

}  // namespace

// The car reaches 0.5 and the wall 0.25 from their centres along z, so they touch while the car is
// between -0.75 and 0.75. That lasts several steps, yet begin and end must each come once per
// side.
TEST_F(PhysicsTest, AKinematicBodyMovedByPositionReportsBeginAndEndOnceEach) {
  GameObject& car = Object("car", {0, 0, -3});
  Box(car);
  Kinematic(car);
  GameObject& wall = Object("wall", {0, 0, 0});
  Box(wall, {4, 1, 0.5f});

  Steps(1);
  EXPECT_TRUE(Take().empty());
  // Drive through the wall 0.25 units per step, the way the car moves: by setting its position.
  Lines seen;
  // Twenty-four moves of 0.25 take the car from -3 to 3, clear of the wall on both ends. Reports
  // are gathered over all steps, so a repeated begin in the middle would show.
  for (int i = 0; i < 24; ++i) {
    car.transform().Translate({0, 0, 0.25f});
    Steps(1);
    for (auto& line : Take()) seen.push_back(line);
  }
  EXPECT_EQ(seen, (Lines{"car CollisionEnter wall", "wall CollisionEnter car", "car CollisionExit wall",
                         "wall CollisionExit car"}));
}

TEST_F(PhysicsTest, CollisionCarriesTheOtherSideAndTheRelativeVelocity) {
  GameObject& car = Object("car", {0, 0, -2});
  Box(car);
  Rigidbody& carBody = Kinematic(car);
  GameObject& post = Object("post", {0, 0, 0});
  BoxCollider& postBox = Box(post);
  // This step fixes -2 as the position the car comes from; the velocity is then derived from the
  // distance to the next one.
  Steps(1);
  car.transform().SetPosition({0, 0, -0.9f});  // 1.1 units in one step: 55 units per second
  Steps(1);

  const Collision& atPost = post.GetComponent<ContactRecorder>()->last;
  EXPECT_EQ(atPost.gameObject, &car);
  EXPECT_EQ(atPost.rigidbody, &carBody);
  // The relative velocity is the receiver's own minus that of the other side: 0 - 55 at the post,
  // 55 - 0 at the car.
  EXPECT_NEAR(atPost.relativeVelocity.z, -55.0f, 1e-3f) << "the post is still; the car comes at it";
  EXPECT_GT(atPost.contact.normal.z, 0.9f) << "points from the car towards the post";
  const Collision& atCar = car.GetComponent<ContactRecorder>()->last;
  EXPECT_EQ(atCar.collider, &postBox);
  // The post has a collider but no body, so the collider is given and the body stays null.
  EXPECT_EQ(atCar.rigidbody, nullptr);
  EXPECT_NEAR(atCar.relativeVelocity.z, 55.0f, 1e-3f);
  // The car's front is at -0.4 and the post's near face at -0.5, so -0.45 is the middle of the
  // overlap. The tolerance of 0.06 also lets a point on either face pass.
  EXPECT_NEAR(atCar.contact.point.z, -0.45f, 0.06f);
}

// If either side is a trigger, both hear trigger callbacks, even the solid one. Two solids need at
// least one body to collide.
TEST_F(PhysicsTest, ContactKindsFollowTriggersAndBodies) {
  const struct {
    bool triggerA, bodyA, triggerB, bodyB;
    Lines expected;
  } cases[] = {
      {true, false, false, false, {"a TriggerEnter b", "b TriggerEnter a"}},  // a trigger needs no body
      {false, true, true, false, {"a TriggerEnter b", "b TriggerEnter a"}},
      {true, true, true, true, {"a TriggerEnter b", "b TriggerEnter a"}},
      {false, true, false, false, {"a CollisionEnter b", "b CollisionEnter a"}},
      {false, false, false, false, {}},  // two solids without bodies never meet
  };
  // A new engine per case keeps contacts of one case from turning up in the next.
  for (const auto& c : cases) {
    Engine local;
    journal.clear();
    auto make = [&](const char* name, bool trigger, bool body) -> GameObject& {
      GameObject& o = local.scene().CreateObject(name);
      o.AddComponent<ContactRecorder>();
      o.AddComponent<SphereCollider>().SetTrigger(trigger);
      if (body) o.AddComponent<Rigidbody>().SetKinematic(true);
      return o;
    };
    make("a", c.triggerA, c.bodyA);
    make("b", c.triggerB, c.bodyB).transform().SetPosition({0.5f, 0, 0});
    local.Frame(kStep);
    // The second frame finds the same overlap and must add nothing to the expected lines.
    local.Frame(kStep);
    EXPECT_EQ(journal, c.expected) << c.triggerA << c.bodyA << c.triggerB << c.bodyB;
  }
}

// The bumper reaches z = 1.5 and the can begins at 1. The car has no collider of its own and hears
// of the contact through its body. The can hears once, not twice, although two objects report on
// the other side.
TEST_F(PhysicsTest, AChildColliderReportsToItsObjectAndToItsBodysObject) {
  GameObject& car = Object("car", {0, 0, 0});
  Kinematic(car);
  GameObject& bumper = Object("bumper", {0, 0, 1}, &car.transform());
  SphereCollider& bumperSphere = Sphere(bumper);
  GameObject& can = Object("can", {0, 0, 1.5f});
  Sphere(can, 0.5f, true);
  // The body is known as soon as the objects are set up, before any step has run.
  EXPECT_EQ(bumperSphere.attachedRigidbody(), car.GetComponent<Rigidbody>());

  Steps(1);
  EXPECT_EQ(Take(), (Lines{"bumper TriggerEnter can", "car TriggerEnter can", "can TriggerEnter bumper"}));
}

TEST_F(PhysicsTest, AColliderMovedUnderABodyTakesItsBodyAndFollowsIt) {
  GameObject& car = Object("car", {10, 0, 0});
  Rigidbody& body = Kinematic(car);
  GameObject& crate = Object("crate", {0, 0, 0});
  BoxCollider& crateBox = Box(crate);
  GameObject& post = Object("post", {10, 0, 0});
  Box(post);
  Steps(1);
  // The car stands at the post's position but has no collider, so there is nothing to touch.
  EXPECT_TRUE(Take().empty());

  // With false the crate keeps its local position of zero, so it jumps from the origin to the car
  // at x = 10.
  crate.transform().SetParent(&car.transform(), false);  // onto the post, and now moved by the car
  Steps(1);
  EXPECT_EQ(crateBox.attachedRigidbody(), &body);
  EXPECT_EQ(Take(),
            (Lines{"crate CollisionEnter post", "car CollisionEnter post", "post CollisionEnter car"}));
  // Moving just the parent has to carry the collider along and end the contact.
  car.transform().SetPosition({30, 0, 0});
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"crate CollisionExit post", "car CollisionExit post", "post CollisionExit car"}));

  // Without the second argument the world position is kept, so the crate stays at x = 30 while the
  // car goes back without it, and the post is left alone.
  crate.transform().SetParent(nullptr);  // stays where it is, on its own again
  car.transform().SetPosition({10, 0, 0});
  Steps(1);
  EXPECT_EQ(crateBox.attachedRigidbody(), nullptr);
  EXPECT_EQ(crate.transform().position(), glm::vec3(30, 0, 0));
  EXPECT_TRUE(Take().empty());
}

// The nearest enabled body up the chain of parents counts. The answer has to change when a body is
// added, disabled or enabled again, though the collider itself is not touched.
TEST_F(PhysicsTest, AColliderTakesTheNearestBodyAsBodiesComeAndGo) {
  GameObject& truck = Object("truck", {0, 0, 0});
  GameObject& trailer = Object("trailer", {0, 0, 0}, &truck.transform());
  GameObject& load = Object("load", {0, 0, 0}, &trailer.transform());
  BoxCollider& box = Box(load);
  Steps(1);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  Rigidbody& outer = Kinematic(truck);
  // No step lies between adding the body and this check, so the attachment may not wait for one.
  EXPECT_EQ(box.attachedRigidbody(), &outer);
  Rigidbody& inner = Kinematic(trailer);
  EXPECT_EQ(box.attachedRigidbody(), &inner) << "the nearer one";
  Steps(1);
  inner.SetEnabled(false);
  EXPECT_EQ(box.attachedRigidbody(), &outer) << "back to the outer one";
  outer.SetEnabled(false);
  Steps(1);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  inner.SetEnabled(true);
  Steps(1);
  EXPECT_EQ(box.attachedRigidbody(), &inner);
}

TEST_F(PhysicsTest, ReportsReachListenersAddedLaterOrInheritedAndSkipTheRest) {
  GameObject& quiet = engine.scene().CreateObject("quiet");
  Box(quiet, glm::vec3(1.0f), true);
  GameObject& ball = engine.scene().CreateObject("ball");
  ball.transform().SetPosition({0, 0, 0.5f});
  Sphere(ball);
  Kinematic(ball);
  // This class overrides no callback itself, so a check of the component's own class alone would
  // miss that it listens.
  ball.AddComponent<InheritedRecorder>();
  EXPECT_FALSE(quiet.hearsContacts());
  EXPECT_TRUE(ball.hearsContacts());

  Steps(1);
  EXPECT_EQ(Take(), (Lines{"ball TriggerEnter quiet"}));
  // The listener arrives after the begin, so it gets the end without ever having heard the begin.
  quiet.AddComponent<ContactRecorder>();  // during the contact: it hears the end
  ball.transform().SetPosition({0, 0, 5});
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"quiet TriggerExit ball", "ball TriggerExit quiet"}));
}

// Both ways of removing an object must drop its contact at once and silently, also for the car
// that remains. Just the deactivated object can come back, and its pair then counts as new.
TEST_F(PhysicsTest, DeactivationAndDestructionDropThePairWithoutExit) {
  for (bool destroy : {false, true}) {
    Engine local;
    journal.clear();
    GameObject& car = local.scene().CreateObject("car");
    car.AddComponent<ContactRecorder>();
    car.AddComponent<BoxCollider>();
    car.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& zombie = local.scene().CreateObject("zombie");
    zombie.transform().SetPosition({0.5f, 0, 0});
    zombie.AddComponent<ContactRecorder>();
    zombie.AddComponent<SphereCollider>().SetTrigger(true);
    local.Frame(kStep);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(local.physics().contactCount(), 1u);
    journal.clear();

    if (destroy)
      local.scene().Destroy(zombie);
    else
      zombie.SetActive(false);
    for (int i = 0; i < 3; ++i) local.Frame(kStep);
    EXPECT_TRUE(journal.empty()) << "no exit when " << (destroy ? "destroyed" : "deactivated");
    EXPECT_EQ(local.physics().contactCount(), 0u);
    // A destroyed object must not be used through its reference any more, so the rest is for the
    // deactivated one.
    if (destroy) continue;

    zombie.SetActive(true);
    local.Frame(kStep);
    EXPECT_EQ(journal, (Lines{"car TriggerEnter zombie", "zombie TriggerEnter car"})) << "a fresh enter";
  }
}

// The object is destroyed while the step is still handing out reports about it. The other reports
// must still arrive, and the pairs must not linger in later steps.
TEST_F(PhysicsTest, ACallbackThatDestroysTheOtherObjectMidReportIsSafe) {
  struct Eater : Component {
    void OnTriggerEnter(Collider& other) override {
      ++eaten;
      // The recorder was added to the eater first, so its line with the name is written before
      // this runs.
      scene().Destroy(other.gameObject());
    }
    int eaten = 0;
  };
  GameObject& eater = Object("eater", {0, 0, 0});
  auto& eats = eater.AddComponent<Eater>();
  // With radius 2 the trigger covers all three pieces, at x = 0, 0.5 and 1, in a single step.
  Sphere(eater, 2.0f, true);
  Kinematic(eater);
  for (int i = 0; i < 3; ++i)
    Sphere(Object("food" + std::to_string(i), {0.5f * static_cast<float>(i), 0, 0}));

  Steps(1);
  EXPECT_EQ(Take(),
            (Lines{"eater TriggerEnter food0", "eater TriggerEnter food1", "eater TriggerEnter food2"}))
      << "a destroyed object hears nothing more";
  EXPECT_EQ(eats.eaten, 3);
  EXPECT_EQ(engine.scene().Find("food0"), nullptr);
  Steps(2);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(engine.physics().contactCount(), 0u);
}

// Components of one object are told in the order they were added. Once the first one deactivates
// the object, the recorder after it must not be called, while the car has its reports from all
// three cans.
TEST_F(PhysicsTest, ACallbackThatDeactivatesItsObjectEndsThatReport) {
  struct Hider : Component {
    void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
  };
  GameObject& car = Object("car", {0, 0, 0});
  Box(car, {1, 1, 4});
  Kinematic(car);
  for (int i = 0; i < 3; ++i) {
    GameObject& can = engine.scene().CreateObject("can" + std::to_string(i));
    // The cans stand at z = -1, 0 and 1, within the car's box, which reaches from -2 to 2.
    can.transform().SetPosition({0, 0, static_cast<float>(i) - 1.0f});
    can.AddComponent<Hider>();  // before the recorder, so the recorder never hears it
    can.AddComponent<ContactRecorder>();
    Sphere(can, 0.3f, true);
  }
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"car TriggerEnter can0", "car TriggerEnter can1", "car TriggerEnter can2"}));
  // The cans still exist but are inactive, and Find does not return inactive objects.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(engine.scene().Find("can" + std::to_string(i)), nullptr) << "hidden";
  Steps(2);
  EXPECT_TRUE(Take().empty());
}

// Neither object has a body or moves, so a world that looked just at moving things would miss the
// change of size.
TEST_F(PhysicsTest, StaticTriggersKeepTheirContactAndNoticeChangesOfSize) {
  GameObject& marker = Object("marker", {0, 0, 0});
  BoxCollider& box = Box(marker, glm::vec3(1.0f), true);
  // The marker reaches x = 0.5 and the rock begins at 0.4, an overlap of 0.1.
  Box(Object("rock", {0.9f, 0, 0}));
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"marker TriggerEnter rock", "rock TriggerEnter marker"}));
  Steps(5);
  EXPECT_TRUE(Take().empty()) << "an unchanged pair neither ends nor begins again";
  // The marker now ends at 0.25, which leaves a gap of 0.15 without either object having moved.
  box.SetSize(glm::vec3(0.5f));
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"marker TriggerExit rock", "rock TriggerExit marker"}));
}

// The near side of the ball is at z = 1.3. Turned, the bar reaches z = 2 and touches; at half
// scale it reaches 1 and does not; moved to z = 1 it reaches 2 again.
TEST_F(PhysicsTest, AVolumeFollowsItsObjectWhenItMovesTurnsAndScales) {
  GameObject& bar = Object("bar", {0, 0, 0});
  Box(bar, {4.0f, 0.2f, 0.2f});  // along x
  Kinematic(bar);
  Sphere(Object("ball", {0, 0, 1.5f}), 0.2f);
  const struct {
    const char* change;
    glm::vec3 position, degrees, scale;
    bool touching;
  } cases[] = {
      {"still", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, false},
      {"turned along z", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, true},
      {"scaled to half", {0, 0, 0}, {0, 90, 0}, {0.5f, 1, 0.5f}, false},
      {"moved closer", {0, 0, 1}, {0, 90, 0}, {0.5f, 1, 0.5f}, true},
  };
  for (const auto& c : cases) {
    // Position, rotation and scale are all set for each case, so a row describes the full state
    // and not a change to the row before.
    bar.transform().SetPosition(c.position);
    bar.transform().SetEulerAngles(c.degrees);
    bar.transform().SetLocalScale(c.scale);
    Steps(1);
    EXPECT_EQ(engine.physics().contactCount(), c.touching ? 1u : 0u) << c.change;
  }
}

TEST_F(PhysicsTest, RotatedBoxAgainstSphereUsesTheOrientedBox) {
  // A unit cube turned 45 degrees about y reaches 0.707 along x and z, but only 0.5 along the
  // diagonal between; its axis-aligned box would wrongly touch the spheres placed there.
  const struct {
    glm::vec3 sphere;
    bool touching;
  } cases[] = {
      {{1.0f, 0, 0}, true},         // towards a corner: 0.707 + 0.3
      {{1.1f, 0, 0}, false},        //
      {{0.55f, 0, 0.55f}, true},    // towards a face: 0.778 from the centre, face at 0.5
      {{0.62f, 0, 0.62f}, false},   // 0.877 from the centre: inside the AABB, outside the box
      {{0.6f, 0.6f, 0.6f}, false},  // near the AABB corner
      {{0.0f, 0.75f, 0.0f}, true},  // on top
  };
  GameObject& box = Object("box", {0, 0, 0});
  box.transform().SetEulerAngles({0, 45, 0});
  Box(box);
  Kinematic(box);
  GameObject& ball = Object("ball", {10, 0, 0});
  Sphere(ball, 0.3f);
  for (const auto& c : cases) {
    ball.transform().SetPosition(c.sphere);
    Steps(1);
    EXPECT_EQ(engine.physics().contactCount(), c.touching ? 1u : 0u)
        << c.sphere.x << " " << c.sphere.y << " " << c.sphere.z;
    // The ball is taken away for one step so that the next case begins without a contact left from
    // this one.
    ball.transform().SetPosition({10, 0, 0});
    Steps(1);
    journal.clear();
  }
}

// The shapes are tested directly, without a world. Most come in pairs a little nearer and a little
// farther than the limit: the capsule reaches y = 0.75, so a box starting at 0.7 touches and one
// at 0.8 does not; the crossed capsules have radii adding up to 0.45, at distances of 0.4 and 0.5.
TEST(NarrowPhaseTest, ShapePairs) {
  const glm::mat3 identity(1.0f);
  const glm::mat3 turned = glm::mat3_cast(math::Euler({0, 45, 0}));
  const WorldShape unitBox = WorldShape::Box({0, 0, 0}, identity, glm::vec3(0.5f));
  // Its corner is at x = 0.707, just past the near face at 0.7 of the box at 1.2. Along the
  // diagonal its face is at 0.5, while the nearest corner of the diagonal box is 0.636 from the
  // centre, so that pair misses.
  const WorldShape turnedBox = WorldShape::Box({0, 0, 0}, turned, glm::vec3(0.5f));
  const WorldShape upright = WorldShape::Capsule({0, -0.5f, 0}, {0, 0.5f, 0}, 0.25f);
  const struct {
    const char* what;
    WorldShape a, b;
    bool overlap;
  } cases[] = {
      {"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.5f, 0, 0}, 0.5f), true},
      {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.6f, 0, 0}, 0.5f), false},
      {"boxes side by side", unitBox, WorldShape::Box({1.0f, 0, 0}, identity, glm::vec3(0.5f)), true},
      {"boxes apart", unitBox, WorldShape::Box({1.01f, 0, 0}, identity, glm::vec3(0.5f)), false},
      {"turned box corner into a box", turnedBox, WorldShape::Box({1.2f, 0, 0}, identity, glm::vec3(0.5f)),
       true},
      {"turned box misses a diagonal box", turnedBox,
       WorldShape::Box({0.95f, 0, 0.95f}, identity, glm::vec3(0.5f)), false},
      {"capsule end on a box", upright, WorldShape::Box({0, 1.2f, 0}, identity, glm::vec3(0.5f)), true},
      {"capsule end above a box", upright, WorldShape::Box({0, 1.3f, 0}, identity, glm::vec3(0.5f)), false},
      {"capsule side at a turned box", upright, WorldShape::Box({0.9f, 0.3f, 0}, turned, glm::vec3(0.5f)),
       true},
      {"capsule side near a turned box", upright, WorldShape::Box({1.0f, 0.3f, 0}, turned, glm::vec3(0.5f)),
       false},
      {"capsule on a sphere", upright, WorldShape::Sphere({0.5f, 0.4f, 0}, 0.3f), true},
      {"capsule past a sphere", upright, WorldShape::Sphere({0.3f, 1.0f, 0}, 0.3f), false},
      {"crossed capsules", upright, WorldShape::Capsule({-1, 0, 0.4f}, {1, 0, 0.4f}, 0.2f), true},
      {"crossed capsules apart", upright, WorldShape::Capsule({-1, 0, 0.5f}, {1, 0, 0.5f}, 0.2f), false},
  };
  for (const auto& c : cases) {
    ContactPoint contact;
    EXPECT_EQ(narrow_phase::Overlap(c.a, c.b, &contact), c.overlap) << c.what;
    // Swapping the shapes must not change the verdict, and the contact may be left out with a null
    // pointer.
    EXPECT_EQ(narrow_phase::Overlap(c.b, c.a, nullptr), c.overlap) << c.what << " (swapped)";
    if (c.overlap) {
      // The normal has to point from b towards a, so it may not lean against the line from b's
      // centre to a's. The small tolerance allows for rounding where the two are at right angles.
      EXPECT_GE(glm::dot(contact.normal, c.a.center - c.b.center), -1e-5f) << c.what;
    }
  }
}

TEST(NarrowPhaseTest, ContactNormalPointsFromTheSecondShapeTowardsTheFirst) {
  ContactPoint contact;
  const WorldShape box = WorldShape::Box({0, 0, 0}, glm::mat3(1.0f), glm::vec3(0.5f));
  ASSERT_TRUE(narrow_phase::Overlap(WorldShape::Sphere({0, 0.7f, 0}, 0.3f), box, &contact));
  EXPECT_NEAR(contact.normal.y, 1.0f, 1e-5f);
  // The sphere's lowest point is at 0.4 and the box's top at 0.5, so the separation is -0.1:
  // negative means overlap. The contact point lies on the box's surface.
  EXPECT_NEAR(contact.separation, -0.1f, 1e-5f);
  EXPECT_NEAR(contact.point.y, 0.5f, 1e-5f);
  // With the arguments swapped the normal must turn around too.
  ASSERT_TRUE(narrow_phase::Overlap(box, WorldShape::Sphere({0, 0.7f, 0}, 0.3f), &contact));
  EXPECT_NEAR(contact.normal.y, -1.0f, 1e-5f);
}

TEST_F(PhysicsTest, ADynamicBodyFallsAndRestsOnTheGround) {
  Ground();
  GameObject& crate = Object("crate", {0, 5, 0});
  Box(crate, {1, 1, 1});
  Rigidbody& body = crate.AddComponent<Rigidbody>();
  // Ten steps are 0.2 seconds, in which gravity brings the crate to almost 2 units per second and
  // about 0.2 units down.
  Steps(10);
  EXPECT_LT(crate.transform().position().y, 4.9f);
  EXPECT_LT(body.velocity.y, -1.0f);
  // The fall of 4.5 units takes about one second, so three are enough to land and settle.
  Steps(150);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 1e-3f) << "its bottom on y = 0";
  EXPECT_FLOAT_EQ(body.velocity.y, 0.0f);
  EXPECT_TRUE(body.isGrounded());
  Steps(50);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 1e-3f) << "stays at rest";
}

// Where there are several planes, the highest enabled one holds the body. The first is turned off
// through its component and the second through its object, and both must count as gone.
TEST_F(PhysicsTest, BodiesRestOnTheHighestEnabledGroundAndFallWithoutOne) {
  GameObject& crate = Object("crate", {0, 5, 0});
  Box(crate, {1, 1, 1});
  crate.AddComponent<Rigidbody>();
  GroundPlane& low = Ground(0.0f);
  GroundPlane& high = Ground(2.0f);
  Steps(150);
  EXPECT_NEAR(crate.transform().position().y, 2.5f, 1e-3f) << "on the higher plane";
  // The crate is at rest at this point, so it also has to start falling again.
  high.SetEnabled(false);
  Steps(150);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 1e-3f) << "down to the one left";
  low.gameObject().SetActive(false);
  Steps(20);
  EXPECT_LT(crate.transform().position().y, 0.0f) << "nothing holds it";
}

TEST_F(PhysicsTest, ABodyLiftedOutOfTheGroundMeetsWhatIsAboveInTheSameStep) {
  // Half sunk, the crate's top is at 0.5; lifted onto the ground it reaches 1.0 and the trigger.
  Ground();
  GameObject& crate = Object("crate", {0, 0, 0});
  Box(crate, {1, 1, 1});
  crate.AddComponent<Rigidbody>();
  GameObject& gate = Object("gate", {0, 0.9f, 0});
  Sphere(gate, 0.05f, true);
  // A single step has to do both: lift the crate out of the ground and then look for contacts at
  // the new height. With the old position the top at 0.5 would stay below the gate, which begins
  // at 0.85.
  Steps(1);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 1e-3f);
  EXPECT_EQ(Take(), (Lines{"crate TriggerEnter gate", "gate TriggerEnter crate"}));
}

// An impulse is divided by the mass, so 4 on a mass of 2 gives a speed of 2; a velocity change
// ignores the mass and gives 4.
TEST_F(PhysicsTest, AnImpulseMovesABodyByItsMass) {
  Ground();
  const struct {
    float mass;
    ForceMode mode;
    float speed;  // right after the push
  } cases[] = {
      {1.0f, ForceMode::kImpulse, 4.0f},
      {2.0f, ForceMode::kImpulse, 2.0f},
      {2.0f, ForceMode::kVelocityChange, 4.0f},
  };
  std::vector<float> slid;
  for (const auto& c : cases) {
    GameObject& crate = Object("crate", {0, 0.5f, 0});
    Box(crate);
    auto& body = crate.AddComponent<Rigidbody>();
    body.mass = c.mass;
    body.AddForce({4, 0, 0}, c.mode);
    // The speed changes within AddForce, before any step has run.
    EXPECT_FLOAT_EQ(body.velocity.x, c.speed);
    Steps(150);
    EXPECT_FLOAT_EQ(body.velocity.x, 0.0f) << "friction stops it";
    slid.push_back(crate.transform().position().x);
    // The next crate starts from the same spot, so this one must be out of the way.
    crate.SetActive(false);
  }
  // Sliding friction takes 0.6 g of speed per second: v^2 / (2 * 0.6 * 9.81), within a step.
  EXPECT_NEAR(slid[0], 16.0f / 11.772f, 0.1f);
  // Half the speed gives a quarter of the distance: about 0.34 units against 1.36.
  EXPECT_NEAR(slid[1], 4.0f / 11.772f, 0.05f);
  // The mass has no part in the sliding: the body of mass 2 slides just as far as that of mass 1
  // at equal speed.
  EXPECT_FLOAT_EQ(slid[2], slid[0]);
}

TEST_F(PhysicsTest, AForceActsOverOneStepAndKinematicBodiesIgnoreIt) {
  GameObject& a = Object("a", {0, 0, 0});
  auto& pushed = a.AddComponent<Rigidbody>();
  // Without gravity and ground the push is the one thing that moves the body.
  pushed.useGravity = false;
  pushed.mass = 2.0f;
  pushed.AddForce({10, 0, 0});
  GameObject& b = Object("b", {0, 0, 5});
  Rigidbody& still = Kinematic(b);
  still.AddForce({10, 0, 0}, ForceMode::kImpulse);
  Steps(1);
  // Force divided by mass, times the step: 10 / 2 * 0.02 is a speed of 0.1.
  EXPECT_NEAR(pushed.velocity.x, 10.0f / 2.0f * kStep, 1e-6f);
  // The new speed already counts in the same step, so the body has moved 0.1 * 0.02 = 0.002 units.
  EXPECT_NEAR(a.transform().position().x, pushed.velocity.x * kStep, 1e-6f);
  EXPECT_EQ(b.transform().position(), glm::vec3(0, 0, 5));
  EXPECT_EQ(still.velocity, glm::vec3(0.0f));
}

TEST_F(PhysicsTest, SwitchingKinematicStopsAndRestartsTheFall) {
  GameObject& crate = Object("crate", {0, 10, 0});
  Box(crate);
  auto& body = crate.AddComponent<Rigidbody>();
  Steps(5);
  const float falling = crate.transform().position().y;
  EXPECT_LT(falling, 10.0f);
  body.SetKinematic(true);
  Steps(5);
  // Exact equality is meant: a kinematic body may not drift at all.
  EXPECT_EQ(crate.transform().position().y, falling) << "kinematic: gravity no longer moves it";
  body.SetKinematic(false);
  Steps(5);
  EXPECT_LT(crate.transform().position().y, falling);
}

// The height at rest comes from the collider: a box of size 1 puts the centre 0.5 above the
// ground.
TEST_F(PhysicsTest, AKinematicBodyMadeDynamicFallsOntoTheGroundOnItsColliders) {
  Ground();
  GameObject& zombie = Object("zombie", {0, 3, 0});
  Box(zombie);
  Rigidbody& body = Kinematic(zombie);
  Steps(5);
  EXPECT_EQ(zombie.transform().position().y, 3.0f);
  body.SetKinematic(false);
  // Repeating the same setting must not register the body a second time, which the count below
  // would show.
  body.SetKinematic(false);
  EXPECT_EQ(engine.physics().bodyCount(), 1u);
  Steps(150);
  EXPECT_NEAR(zombie.transform().position().y, 0.5f, 1e-4f) << "its box rests on the ground";
  EXPECT_TRUE(body.isGrounded());
}

TEST_F(PhysicsTest, MovePositionMovesAKinematicBodyAtTheNextStep) {
  GameObject& car = Object("car", {0, 0, -5});
  Box(car);
  Rigidbody& body = Kinematic(car);
  GameObject& post = Object("post", {0, 0, 0});
  Box(post);
  Steps(1);
  // The target is kept until the step, so the move of 4.2 units counts as motion during it, with a
  // speed of 4.2 / 0.02 = 210.
  body.MovePosition({0, 0, -0.8f});
  EXPECT_EQ(car.transform().position(), glm::vec3(0, 0, -5)) << "not before the step";
  Steps(1);
  EXPECT_EQ(car.transform().position(), glm::vec3(0, 0, -0.8f));
  EXPECT_EQ(Take(), (Lines{"car CollisionEnter post", "post CollisionEnter car"}));
  EXPECT_NEAR(car.GetComponent<ContactRecorder>()->last.relativeVelocity.z, 4.2f / kStep, 1e-2f);
}

// The scale of 2 applies to the box's offset and size alike: the centre is at y = 2 + 0.5 * 2 = 3,
// and half of the scaled size is (1, 2, 3).
TEST_F(PhysicsTest, BoundsAndClosestPoint) {
  GameObject& o = Object("o", {1, 2, 3});
  o.transform().SetLocalScale({2, 2, 2});
  BoxCollider& box = Box(o, {1, 2, 3});
  box.SetCenter({0, 0.5f, 0});
  const Bounds b = box.bounds();
  EXPECT_EQ(b.center, glm::vec3(1, 3, 3));
  EXPECT_EQ(b.extents, glm::vec3(1, 2, 3));
  // A point outside is clamped on each axis separately: x goes from 10 to the box's edge at 2,
  // while y and z lie within and stay.
  EXPECT_EQ(box.ClosestPointOnBounds({10, 3, 3}), glm::vec3(2, 3, 3));
  EXPECT_EQ(box.ClosestPointOnBounds({1, 3, 4}), glm::vec3(1, 3, 4)) << "inside";

  auto& capsule = Object("c", {0, 0, 0}).AddComponent<CapsuleCollider>();
  // Direction 2 lays the capsule along z, so its half length of 1 appears there and the radius of
  // 0.5 on the other two axes.
  capsule.SetDirection(2);
  EXPECT_EQ(capsule.bounds().extents, glm::vec3(0.5f, 0.5f, 1.0f));
}

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderAndOverlapSphereFindsAll) {
  Box(Object("near", {0, 0, 5}));
  Sphere(Object("far", {0, 0, 10}));
  Sphere(Object("ghost", {0, 0, 2}), 0.5f, true);
  GameObject& turned = Object("turned", {3, 0, 0});
  turned.transform().SetEulerAngles({0, 45, 0});
  Box(turned);

  RaycastHit hit;
  // Triggers are found unless the last argument turns them off, so the ghost at z = 2 comes before
  // the box.
  ASSERT_TRUE(engine.physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "ghost");
  // The direction has length 2, yet the distance is in world units: the box's front at 5 - 0.5 =
  // 4.5.
  ASSERT_TRUE(engine.physics().Raycast({0, 0, 0}, {0, 0, 2}, 100.0f, hit, false));
  EXPECT_EQ(hit.collider->gameObject().name(), "near");
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  EXPECT_EQ(hit.normal, glm::vec3(0, 0, -1));
  EXPECT_FALSE(engine.physics().Raycast({0, 0, 0}, {0, 0, 1}, 4.0f, hit, false)) << "beyond maxDistance";
  ASSERT_TRUE(engine.physics().Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, hit));
  EXPECT_NEAR(hit.distance, 3.0f - 0.7071f, 1e-4f) << "the turned cube's corner";
  // The ray starts at the centre of the far sphere, and a collider it starts in is not hit;
  // nothing else lies beyond.
  EXPECT_FALSE(engine.physics().Raycast({0, 0, 10}, {0, 0, 1}, 100.0f, hit)) << "starts inside";

  std::vector<Collider*> found;
  // The ghost ends at 2.5 and the near box begins at 4.5, both 1.0 away from 3.5 and so within
  // 1.1. From 3.7 the distances are 1.2 and 0.8, and a radius of 0.9 reaches the box alone.
  EXPECT_EQ(engine.physics().OverlapSphere({0, 0, 3.5f}, 1.1f, found), 2);
  EXPECT_EQ(engine.physics().OverlapSphere({0, 0, 3.5f}, 1.1f, found, false), 1) << "no trigger";
  ASSERT_EQ(engine.physics().OverlapSphere({0, 0, 3.7f}, 0.9f, found), 1);
  EXPECT_EQ(found[0]->gameObject().name(), "near");
}

// Crowded and sparse sets lead the grid to different cell sizes, which change between rounds.
class BroadphaseTest : public testing::TestWithParam<float> {};

// The result is compared with a plain test of every box against every other, over three rounds
// with changing positions. The fixed seed makes the boxes the same on each run.
TEST_P(BroadphaseTest, FindsExactlyTheTouchingPairsOnce) {
  Random::Seed(7);
  const float halfWidth = GetParam();
  struct Box {
    glm::vec3 min, max;
  };
  std::vector<Box> boxes;
  for (int i = 0; i < 600; ++i) {
    const glm::vec3 c(Random::Range(-halfWidth, halfWidth), Random::Range(0.0f, 2.0f),
                      Random::Range(0.0f, 100.0f));
    glm::vec3 half(Random::Range(0.1f, 1.0f), Random::Range(0.1f, 1.0f), Random::Range(0.1f, 1.0f));
    if (i % 50 == 0) half = {3.0f, 1.0f, 60.0f};  // a few long boxes span too many cells for the grid
    boxes.push_back({c - half, c + half});
  }
  // One broadphase serves all rounds, so anything that survived Clear would show up as a wrong
  // pair in the second or third.
  Broadphase broadphase;
  for (int round = 0; round < 3; ++round) {
    // Two boxes in three move each round.
    broadphase.Clear();
    for (uint32_t i = 0; i < boxes.size(); ++i) {
      if (i % 3 != 0) {
        // The same shift goes to both corners, so a box moves without changing its size.
        const glm::vec3 shift(Random::Range(-0.5f, 0.5f), 0.0f, Random::Range(-0.5f, 0.5f));
        boxes[i].min += shift;
        boxes[i].max += shift;
      }
      broadphase.Add(i, boxes[i].min, boxes[i].max);
    }
    std::vector<Broadphase::Pair> pairs;
    broadphase.FindPairs(pairs);
    std::vector<std::pair<uint32_t, uint32_t>> got, expected;
    // The pairs are taken as they come, so the broadphase has to put the smaller index first, as
    // the expected list does.
    for (auto p : pairs) got.push_back({p.a, p.b});
    for (uint32_t i = 0; i < boxes.size(); ++i)
      for (uint32_t j = i + 1; j < boxes.size(); ++j) {
        const Box &a = boxes[i], &b = boxes[j];
        // Boxes that just share a face count as touching, since the comparison includes equality.
        if (glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max)))
          expected.push_back({i, j});
      }
    // The expected list is already in order from its loops, so sorting the other is enough. A pair
    // found twice would make the lists differ.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected) << "round " << round;
    // This keeps the comparison from passing on lists that are empty or nearly so.
    EXPECT_GT(expected.size(), 30u);
  }
}

// These are half widths: the same 600 boxes spread over 4, 20 or 80 units across, always 100 long.
INSTANTIATE_TEST_SUITE_P(RoadWidths, BroadphaseTest, testing::Values(2.0f, 10.0f, 40.0f));
