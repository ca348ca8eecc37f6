// How one zombie is put together from primitives (world units, feet at y 0), in the sizes,
// colours and gait of its kind.
#include "content/ZombieTemplates.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "content/LevelLibrary.h"
#include "content/Primitives.h"
#include "content/ZombiePose.h"
#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/physics/active_ragdoll.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/economy/EconomyTuning.h"
#include "game/levels/Kinds.h"
#include "game/presentation/RandomColor.h"
#include "game/zombies/HealthBar.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieMesh.h"
#include "game/zombies/ZombieModel.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Primitive;
using engine::Scene;
using engine::Transform;
using game::ZombieLook;
using glm::vec3;
using glm::vec4;

constexpr vec4 kEye{1.0f, 0.85f, 0.1f, 1.0f};
constexpr vec4 kBarBack{0.10f, 0.10f, 0.10f, 1.0f};
constexpr vec4 kBarFill{0.85f, 0.12f, 0.10f, 1.0f};
constexpr float kBarWidth = 0.8f;

void AddAnimator(GameObject& root, game::Zombie& zombie) {
  using engine::AnimatorCondition;
  using engine::AnimatorParameterType;
  auto& anim = root.AddComponent<engine::Animator>();
  anim.AddParameter("Run", AnimatorParameterType::Bool);
  anim.AddParameter("Bite", AnimatorParameterType::Trigger);
  anim.AddParameter("Hit", AnimatorParameterType::Float);
  anim.AddState("Idle", 1.2f);
  anim.AddState("Run", 0.7f);
  anim.AddState("Bite", 0.8f);
  anim.AddTransition("Idle", "Run", {AnimatorCondition::If("Run")});
  anim.AddTransition("Run", "Idle", {AnimatorCondition::IfNot("Run")});
  anim.AddTransition(engine::Animator::kAnyState, "Bite", {AnimatorCondition::If("Bite")});
  // The bite repeats while the zombie clings: "Run" stays set.
  anim.AddTransition("Bite", "Run", {AnimatorCondition::If("Run")}).exitTime = 1.0f;
  anim.AddTransition("Bite", "Idle", {AnimatorCondition::IfNot("Run")}).exitTime = 1.0f;
  zombie.anim = &anim;
}

/// A pivot with a limb hanging from it, `length` down along -y.
GameObject& Limb(Scene& scene, Transform& parent, const std::string& name, vec3 pivot, float length,
                 float thickness, vec4 colour) {
  GameObject& joint = scene.CreateObject(name, &parent);
  joint.transform().SetLocalPosition(pivot);
  Part(scene, joint.transform(), name + "Bone", Primitive::kCapsule, {0.0f, -length * 0.5f, 0.0f},
       {thickness, length * 0.5f, thickness}, colour);
  return joint;
}

/// The body model (trigger) with the rendered torso below it, and the head, arms and legs on
/// pivots that ZombiePose turns.
void AddBody(Scene& scene, GameObject& root, game::Zombie& zombie, const game::ZombieKind& kind,
             const ZombieLook& look) {
  const float h = look.height;
  const float w = look.width;
  GameObject& body = scene.CreateObject("Body", &root.transform());
  auto& trigger = body.AddComponent<engine::BoxCollider>();
  trigger.SetSize({w, h, w * 0.7f});
  trigger.SetCenter({0.0f, h * 0.5f, 0.0f});
  trigger.SetTrigger(true);
  body.AddComponent<game::ZombieModel>().zombie = &zombie;

  // The torso, from the hips to the neck.
  const float hip = h * 0.45f;
  const float neck = h * 0.8f;
  GameObject& mesh = scene.CreateObject("Mesh", &body.transform());
  mesh.transform().SetLocalPosition({0.0f, (hip + neck) * 0.5f, 0.0f});
  mesh.transform().SetLocalScale({w, (neck - hip) * 0.5f + w * 0.2f, w * 0.7f});
  auto& torso = mesh.AddComponent<engine::SkinnedMeshRenderer>(Primitive::kCapsule);
  Paint(torso, "Clothes", look.clothes);
  torso.castsShadow = true;
  if (kind.randomShirt) {
    // Every zombie a shirt of its own: any hue, muted and darkish like the looks' own clothes.
    auto& shirt = mesh.AddComponent<game::RandomColor>();
    shirt.hueMin = 0.0f, shirt.hueMax = 1.0f;
    shirt.saturationMin = 0.35f, shirt.saturationMax = 0.65f;
    shirt.valueMin = 0.30f, shirt.valueMax = 0.60f;
  }
  mesh.AddComponent<game::ZombieMesh>();

  const vec4 trousers = look.clothes * vec4(0.6f, 0.6f, 0.6f, 1.0f);
  const float arm = h * 0.38f;
  auto& pose = body.AddComponent<ZombiePose>();
  pose.zombie = &zombie;
  pose.mesh = &torso;
  pose.gait = kind.gait;
  pose.legL =
      Limb(scene, body.transform(), "LegL", {-w * 0.24f, hip + 0.05f, 0.0f}, hip, w * 0.36f, trousers);
  pose.legR = Limb(scene, body.transform(), "LegR", {w * 0.24f, hip + 0.05f, 0.0f}, hip, w * 0.36f, trousers);
  pose.armL =
      Limb(scene, body.transform(), "ArmL", {-w * 0.62f, neck - 0.06f, 0.0f}, arm, w * 0.26f, look.skin);
  pose.armR =
      Limb(scene, body.transform(), "ArmR", {w * 0.62f, neck - 0.06f, 0.0f}, arm, w * 0.26f, look.skin);

  const float head = (h - neck) * 1.1f;
  GameObject& neckPivot = scene.CreateObject("Neck", &body.transform());
  neckPivot.transform().SetLocalPosition({0.0f, neck, 0.0f});
  Part(scene, neckPivot.transform(), "Head", Primitive::kSphere, {0.0f, head * 0.45f, 0.0f}, vec3(head),
       look.skin);
  for (float side : {-1.0f, 1.0f})
    Part(scene, neckPivot.transform(), "Eye", Primitive::kSphere,
         {side * head * 0.2f, head * 0.55f, head * 0.4f}, vec3(head * 0.2f), kEye);
  pose.head = neckPivot;
}

/// Above the head: the fill pivot at the bar's left end (first child), then the background.
void AddHealthBar(Scene& scene, GameObject& root, game::Zombie& zombie, float height) {
  GameObject& bar = scene.CreateObject("HealthBar", &root.transform());
  bar.transform().SetLocalPosition({0.0f, height + 0.35f, 0.0f});
  GameObject& fill = scene.CreateObject("Fill", &bar.transform());
  fill.transform().SetLocalPosition({-kBarWidth * 0.5f, 0.0f, 0.01f});
  Part(scene, fill.transform(), "FillBar", Primitive::kBox, {kBarWidth * 0.5f, 0.0f, 0.0f},
       {kBarWidth, 0.1f, 0.02f}, kBarFill);
  Part(scene, bar.transform(), "BarBack", Primitive::kBox, vec3(0.0f), {kBarWidth + 0.06f, 0.16f, 0.01f},
       kBarBack);
  zombie.healthBar = &bar.AddComponent<game::HealthBar>();
}

GameObject& BuildZombie(Scene& scene, const std::string& name, const game::ZombieKind& kind,
                        const ZombieLook& look) {
  GameObject& root = scene.CreateObject(name);
  auto& zombie = root.AddComponent<game::Zombie>();
  zombie.traits = {
      kind.hits,      kind.speed, kind.chaseDistance, kind.speedCost, kind.pay / game::tuning::kCoinValue,
      kind.ploughable};
  AddAnimator(root, zombie);
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.mass = 1.0f;
  zombie.ragdoll = &root.AddComponent<engine::ActiveRagdoll>();
  AddBody(scene, root, zombie, kind, look);
  root.transform().Find("Body")->gameObject().GetComponent<ZombiePose>()->animator = zombie.anim;
  AddHealthBar(scene, root, zombie, look.height);
  // A third of the bar for each of a walker's three hits, a ninth for each of a brute's nine.
  if (kind.hits != game::Zombie::kLives) zombie.healthBar->perHit = 1.0f / static_cast<float>(kind.hits);
  return root;
}

/// The walker, from the kinds file; without one, a walker of the default numbers.
const game::ZombieKind& Walker() {
  static const game::ZombieKind fallback = [] {
    game::ZombieKind kind;
    kind.id = game::kDefaultZombieKind;
    kind.looks.push_back({});
    return kind;
  }();
  const game::ZombieKind* walker = LevelLibrary::data().kinds.FindZombie(game::kDefaultZombieKind);
  return walker && !walker->looks.empty() ? *walker : fallback;
}

std::string TemplateName(const game::ZombieKind& kind, size_t look) {
  return kind.looks.size() > 1 ? fmt::format("Zombie_{}_{}", kind.id, look) : fmt::format("Zombie_{}", kind.id);
}

}  // namespace

engine::Prefab ZombieTemplate(const game::ZombieKind& kind, int look) {
  game::ZombieKind copy = kind;
  if (copy.looks.empty()) copy.looks.push_back({});
  const size_t index = static_cast<size_t>(look < 0 ? 0 : look) % copy.looks.size();
  const std::string name = TemplateName(copy, index);
  return engine::Prefab(name, [copy = std::move(copy), index, name](Scene& scene) -> GameObject& {
    return BuildZombie(scene, name, copy, copy.looks[index]);
  });
}

int ZombieLookCount() {
  return static_cast<int>(Walker().looks.size());
}

engine::Prefab ZombieTemplate(int look) {
  return ZombieTemplate(Walker(), look);
}

std::vector<engine::Prefab> ZombieTemplates() {
  std::vector<engine::Prefab> templates;
  for (int look = 0; look < ZombieLookCount(); ++look) templates.push_back(ZombieTemplate(look));
  return templates;
}

}  // namespace content
