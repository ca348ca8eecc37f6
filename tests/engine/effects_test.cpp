// Trails and particle systems, simulated headless by the render step.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/math/math.h"
#include "engine/math/random.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_world.h"
#include "engine/render/trail_renderer.h"

using namespace engine;

namespace {

// Steps trails and particle systems through whole engine frames and checks counts, ages and
// positions in between. A particle system starts playing when its component is created, but
// particles appear in the next frame's render step, so they have age 0 after that frame and gain
// 0.1 s with each later one. Settings made between creation and the first frame therefore still
// shape the burst. Many lifetimes lie halfway between two frame times, such as 0.45 s, so that
// float rounding cannot move an expiry to a neighbouring frame.
constexpr float kFrame = 0.1f;

// The random stream is shared by the whole process, so it is reset before and after a test;
// otherwise results would depend on which tests ran earlier.
class EffectsTest : public ::testing::Test {
 protected:
  EffectsTest() { Random::ResetForTests(); }
  ~EffectsTest() override { Random::ResetForTests(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }

  /// A one-shot burst: `count` particles living 0.45 s.
  static void Burst(ParticleSystem& ps, int count = 12) {
    ps.burstCount = count;
    ps.startLifetime = 0.45f;
    ps.duration = 0.1f;
    ps.startSpeed = 2.0f;
  }

  // Builds a template whose function makes a fresh burst object for an instantiation. The action
  // is captured by value because the returned Prefab outlives this call's parameter, and Burst is
  // static, so the lambda does not need the fixture.
  Prefab BurstTemplate(ParticleSystem::StopAction action) {
    return Prefab("burst", [action](Scene& scene) -> GameObject& {
      GameObject& root = scene.CreateObject("burst");
      auto& ps = root.AddComponent<ParticleSystem>();
      Burst(ps);
      ps.stopAction = action;
      return root;
    });
  }

  Engine engine;
};

}  // namespace

TEST_F(EffectsTest, TrailGrowsWhileEmittingAndForgetsOldPoints) {
  GameObject& car = engine.scene().CreateObject("wheel");
  auto& trail = car.AddComponent<TrailRenderer>();
  trail.time = 0.45f;
  for (int i = 1; i <= 3; ++i) {
    car.transform().SetPosition({static_cast<float>(i), 0, 0});
    engine.Frame(kFrame);
    EXPECT_EQ(trail.positionCount(), static_cast<size_t>(i));
  }
  // Frame i ends at i times 0.1 s and lays a point at x = i. After frame 9 the points born at 0.5
  // to 0.9 are younger than 0.45 s, which leaves x = 5 to 9.
  for (int i = 4; i <= 9; ++i) {
    car.transform().SetPosition({static_cast<float>(i), 0, 0});
    engine.Frame(kFrame);
  }
  // Points last 0.45 s and one is laid every 0.1 s: the last five remain, oldest first.
  ASSERT_EQ(trail.positionCount(), 5u);
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(trail.points()[k].position.x, static_cast<float>(5 + k));
    EXPECT_LT(engine.time().time() - trail.points()[k].birth, 0.45);
  }

  engine.Frame(kFrame);
  EXPECT_EQ(trail.positionCount(), 4u) << "standing still lays nothing; the oldest ages out";

  trail.emitting = false;
  // The object keeps moving here, so it is the emitting flag and not standing still that prevents
  // new points. Five frames are also long enough for the four remaining ones to expire.
  for (int i = 0; i < 5; ++i) {
    car.transform().Translate({1, 0, 0});
    engine.Frame(kFrame);
  }
  EXPECT_EQ(trail.positionCount(), 0u) << "no new points while not emitting";

  trail.emitting = true;
  engine.Frame(kFrame);
  ASSERT_EQ(trail.positionCount(), 1u);
  // The flag tells that this point must not be joined to the one before it. The next point, laid
  // without a pause, continues the segment.
  EXPECT_TRUE(trail.points()[0].startsSegment) << "a pause leaves a gap";
  car.transform().Translate({1, 0, 0});
  engine.Frame(kFrame);
  ASSERT_EQ(trail.positionCount(), 2u);
  EXPECT_FALSE(trail.points()[1].startsSegment);

  // Clearing drops the points but keeps the renderer registered with the render world.
  trail.Clear();
  EXPECT_EQ(trail.positionCount(), 0u);
  ASSERT_EQ(engine.render().trails().size(), 1u);
}

TEST_F(EffectsTest, BurstPlaysOnCreationAndAgesOut) {
  GameObject& object = engine.scene().CreateObject("blood");
  object.transform().SetPosition({0, 1, 0});
  auto& ps = object.AddComponent<ParticleSystem>();
  Burst(ps);
  EXPECT_TRUE(ps.isPlaying()) << "plays when created";
  EXPECT_EQ(ps.particleCount(), 0) << "emission happens in the render step";

  engine.Frame(kFrame);
  ASSERT_EQ(ps.particleCount(), 12);
  // New particles are not moved in the frame that emits them, so their positions equal the
  // object's exactly.
  for (const auto& p : ps.particles()) EXPECT_EQ(p.position, glm::vec3(0, 1, 0));
  engine.Frame(kFrame);
  for (const auto& p : ps.particles()) {
    // One frame at speed 2 covers 2 * 0.1 = 0.2 units.
    EXPECT_NEAR(glm::distance(p.position, {0, 1, 0}), 2.0f * kFrame, 1e-5f) << "moves outwards at its speed";
    EXPECT_NEAR(p.age, kFrame, 1e-6f);
  }

  Frames(3);  // ages 0.4
  EXPECT_EQ(ps.particleCount(), 12);
  // The 0.1 s duration is long over, yet the system counts as playing as long as particles are
  // alive.
  EXPECT_TRUE(ps.isPlaying());
  Frames(1);  // ages 0.5
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(object.activeSelf()) << "no stop action: the object stays";
}

TEST_F(EffectsTest, DestroyStopActionFreesTheCopyAfterItsLifetime) {
  GameObject& copy = engine.scene().Instantiate(BurstTemplate(ParticleSystem::StopAction::kDestroy),
                                                {4, 5, 6}, glm::quat(1, 0, 0, 0));
  // A handle can be asked about the object after it is freed. The plain references copy and ps
  // must not be used once the last frame below has run.
  Handle<GameObject> handle(copy);
  auto* ps = copy.GetComponent<ParticleSystem>();
  engine.Frame(kFrame);
  ASSERT_GT(ps->particleCount(), 0);
  EXPECT_EQ(ps->particles()[0].position, glm::vec3(4, 5, 6)) << "emitted where it was placed";
  // Brings the ages to 0.4 s, just under the lifetime. One more frame makes them 0.5 s, the system
  // ends and the object is destroyed within that same frame.
  Frames(4);
  EXPECT_TRUE(handle.alive());
  Frames(1);
  EXPECT_FALSE(handle.alive());
  EXPECT_TRUE(engine.render().particleSystems().empty());
}

TEST_F(EffectsTest, DisableStopActionDeactivates) {
  GameObject& copy = engine.scene().Instantiate(BurstTemplate(ParticleSystem::StopAction::kDisable));
  // One frame emits and five more bring the ages to 0.5 s. The object is switched off but still
  // exists, so the reference stays valid.
  Frames(6);
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_FALSE(copy.destroyed());
}

TEST_F(EffectsTest, SameSeedSameParticlesAndOneSharedDrawPerPlay) {
  // Plays one burst from a given seed and returns the positions. The second frame is needed
  // because after the first one the particles still sit at the origin, whatever the seed. The
  // object is destroyed and a frame run so that the next call starts without it.
  auto run = [this](uint32_t seed) {
    Random::Seed(seed);
    GameObject& object = engine.scene().CreateObject("sparkle");
    auto& ps = object.AddComponent<ParticleSystem>();
    Burst(ps, 40);
    Frames(2);
    std::vector<glm::vec3> positions;
    for (const auto& p : ps.particles()) positions.push_back(p.position);
    engine.scene().Destroy(object);
    engine.Frame(kFrame);
    return positions;
  };
  uint64_t draws = Random::Draws();
  std::vector<glm::vec3> first = run(7);
  EXPECT_EQ(Random::Draws() - draws, 1u) << "40 particles cost the shared stream a single draw";
  EXPECT_EQ(run(7), first);
  EXPECT_NE(run(8), first);
}

TEST_F(EffectsTest, GravityAndConeShapeTheMotion) {
  GameObject& object = engine.scene().CreateObject("gas");
  object.transform().SetRotation(math::Euler({0, 90, 0}));  // facing +x
  auto& ps = object.AddComponent<ParticleSystem>();
  Burst(ps, 50);
  // A long life keeps the 50 particles in place in the list, so that index i means the same
  // particle before and after the three frames below.
  ps.startLifetime = 10.0f;
  ps.shape = ParticleSystem::Shape::kCone;
  ps.coneAngle = 10.0f;
  engine.Frame(kFrame);
  for (const auto& p : ps.particles())
    EXPECT_LE(math::Angle(p.velocity, {1, 0, 0}), 10.0f + 1e-3f) << "within the cone about forward";

  // Set after the emission on purpose: gravity is applied while particles fly, not fixed at birth.
  // Three frames change the vertical speed by -9.81 * 0.3 = -2.943.
  ps.gravityModifier = 1.0f;
  std::vector<float> startY;
  for (const auto& p : ps.particles()) startY.push_back(p.velocity.y);
  Frames(3);
  for (size_t i = 0; i < startY.size(); ++i)
    EXPECT_NEAR(ps.particles()[i].velocity.y - startY[i], -9.81f * 3 * kFrame, 1e-4f);
}

TEST_F(EffectsTest, LoopingKeepsPlayingUntilStopped) {
  GameObject& object = engine.scene().CreateObject("confetti");
  auto& ps = object.AddComponent<ParticleSystem>();
  // Particles live 0.25 s and a cycle takes 0.3 s, so a burst has died out before the next and the
  // count does not exceed one burst of 5.
  ps.looping = true;
  ps.duration = 0.3f;
  ps.burstCount = 5;
  ps.startLifetime = 0.25f;
  Frames(20);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_TRUE(ps.isEmitting());
  EXPECT_GT(ps.particleCount(), 0);
  EXPECT_LE(ps.particleCount(), 5);

  // Stopping ends emission at once, but particles already out live on. Four frames exceed their
  // 0.25 s, after which the system is no longer playing.
  ps.Stop();
  EXPECT_FALSE(ps.isEmitting());
  Frames(4);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(EffectsTest, RateCapAndClearingStop) {
  GameObject& object = engine.scene().CreateObject("stream");
  auto& ps = object.AddComponent<ParticleSystem>();
  ps.burstCount = 0;
  ps.rateOverTime = 20.0f;
  ps.duration = 0.95f;
  // Nothing dies within the 1.5 s simulated, so the count equals the number emitted. At 20 per
  // second a frame is worth two particles.
  ps.startLifetime = 5.0f;
  Frames(15);
  EXPECT_EQ(ps.particleCount(), 20) << "20 per second for one cycle";

  ps.maxParticles = 10;
  ps.Clear();
  // Asks for 50 with room for 10; the surplus is dropped.
  ps.Emit(50);
  EXPECT_EQ(ps.particleCount(), 10) << "never more than maxParticles";
  // Passing true removes the living particles immediately instead of letting them age out.
  ps.Stop(true);
  EXPECT_EQ(ps.particleCount(), 0);
  engine.Frame(kFrame);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(EffectsTest, EnablingReplaysAndPlayOnAwakeCanBeOff) {
  GameObject& confetti = engine.scene().CreateObject("confetti");
  auto& ps = confetti.AddComponent<ParticleSystem>();
  Burst(ps);
  // Without a long life, the empty system after hiding could be mistaken for particles that had
  // simply expired.
  ps.startLifetime = 5.0f;
  engine.Frame(kFrame);
  confetti.SetActive(false);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0) << "hiding clears it";
  confetti.SetActive(true);
  EXPECT_TRUE(ps.isPlaying()) << "shown again, it plays from the start";
  engine.Frame(kFrame);
  // Exactly one new burst: 12, not 24, so nothing survived from before the hiding.
  EXPECT_EQ(ps.particleCount(), 12);

  GameObject& idle = engine.scene().CreateObject("idle");
  // The object is switched off before the component is added, which leaves time to clear
  // playOnAwake. On an active object the system would already be playing when AddComponent
  // returns.
  idle.SetActive(false);
  auto& quiet = idle.AddComponent<ParticleSystem>();
  quiet.playOnAwake = false;
  idle.SetActive(true);
  engine.Frame(kFrame);
  EXPECT_FALSE(quiet.isPlaying());
  EXPECT_EQ(quiet.particleCount(), 0);
  quiet.Play();
  engine.Frame(kFrame);
  EXPECT_EQ(quiet.particleCount(), quiet.burstCount);
}
