// How one zombie is put together from primitives (world units, feet at y 0), in the sizes,
// colours and gait of its kind.
#include "content/ZombieTemplates.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>
#include <vector>

#include "content/LevelLibrary.h"
#include "content/Primitives.h"
#include "content/ZombiePose.h"
#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/physics/active_ragdoll.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/posed_mesh.h"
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

engine::Animator& AddAnimator(GameObject& root) {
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
  return anim;
}

engine::PosedMesh::Part Piece(Primitive primitive, vec3 position, vec3 scale, vec4 colour, int joint) {
  engine::PosedMesh::Part part;
  part.primitive = primitive;
  part.placement = glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
  part.color = colour;
  part.joint = joint;
  return part;
}

/// One look's body in the body model's space: the torso from the hips to the neck (in the
/// renderer's colour, the shirt), and the head with its eyes, the arms and the legs on the pivots
/// that ZombiePose turns (ZombiePose::Joint); at rest the limbs hang straight down.
std::shared_ptr<const engine::PosedMesh> BuildBody(const ZombieLook& look) {
  const float h = look.height;
  const float w = look.width;
  const float hip = h * 0.45f;
  const float neck = h * 0.8f;
  const float arm = h * 0.38f;
  const float head = (h - neck) * 1.1f;
  const vec4 trousers = look.clothes * vec4(0.6f, 0.6f, 0.6f, 1.0f);

  auto mesh = std::make_shared<engine::PosedMesh>();
  mesh->joints.resize(ZombiePose::kJointCount);
  const auto pivot = [&](ZombiePose::Joint joint, vec3 at) {
    mesh->joints[static_cast<size_t>(joint)].pivot = at;
    return static_cast<int>(joint);
  };
  engine::PosedMesh::Part torso = Piece(Primitive::kCapsule, {0.0f, (hip + neck) * 0.5f, 0.0f},
                                        {w, (neck - hip) * 0.5f + w * 0.2f, w * 0.7f}, look.clothes, -1);
  torso.tinted = true;
  mesh->shadowPart = static_cast<int>(mesh->parts.size());
  mesh->parts.push_back(torso);

  const auto limb = [&](ZombiePose::Joint joint, vec3 at, float length, float thickness, vec4 colour) {
    mesh->parts.push_back(Piece(Primitive::kCapsule, at + vec3(0.0f, -length * 0.5f, 0.0f),
                                {thickness, length * 0.5f, thickness}, colour, pivot(joint, at)));
  };
  limb(ZombiePose::kLegL, {-w * 0.24f, hip + 0.05f, 0.0f}, hip, w * 0.36f, trousers);
  limb(ZombiePose::kLegR, {w * 0.24f, hip + 0.05f, 0.0f}, hip, w * 0.36f, trousers);
  limb(ZombiePose::kArmL, {-w * 0.62f, neck - 0.06f, 0.0f}, arm, w * 0.26f, look.skin);
  limb(ZombiePose::kArmR, {w * 0.62f, neck - 0.06f, 0.0f}, arm, w * 0.26f, look.skin);

  const vec3 neckAt(0.0f, neck, 0.0f);
  const int nod = pivot(ZombiePose::kHead, neckAt);
  mesh->parts.push_back(
      Piece(Primitive::kSphere, neckAt + vec3(0.0f, head * 0.45f, 0.0f), vec3(head), look.skin, nod));
  for (float side : {-1.0f, 1.0f})
    mesh->parts.push_back(Piece(Primitive::kSphere,
                                neckAt + vec3(side * head * 0.2f, head * 0.55f, head * 0.4f),
                                vec3(head * 0.2f), kEye, nod));
  // Far away, zombies wait facing the oncoming car, so the camera sees them from the front.
  mesh->farPoses = ZombiePose::FarPoses();
  mesh->farYawDegrees = 24.0f;
  return mesh;
}

/// The body of a look, made once: every zombie of that look shares it, level after level, so that
/// its meshes and impostors are made once too.
std::shared_ptr<const engine::PosedMesh> BodyFor(const ZombieLook& look) {
  struct Made {
    ZombieLook look;
    std::shared_ptr<const engine::PosedMesh> body;
  };
  static std::vector<Made> made;
  for (const Made& m : made)
    if (m.look.height == look.height && m.look.width == look.width && m.look.skin == look.skin &&
        m.look.clothes == look.clothes)
      return m.body;
  made.push_back({look, BuildBody(look)});
  return made.back().body;
}

/// The body model (with its trigger, for a zombie that plays) with the rendered body below it,
/// posed by ZombiePose.
ZombiePose& AddBody(Scene& scene, GameObject& root, game::Zombie* zombie, const game::ZombieKind& kind,
                    const ZombieLook& look) {
  const float h = look.height;
  const float w = look.width;
  GameObject& body = scene.CreateObject("Body", &root.transform());
  if (zombie) {
    auto& trigger = body.AddComponent<engine::BoxCollider>();
    trigger.SetSize({w, h, w * 0.7f});
    trigger.SetCenter({0.0f, h * 0.5f, 0.0f});
    trigger.SetTrigger(true);
    body.AddComponent<game::ZombieModel>().zombie = zombie;
  }

  GameObject& mesh = scene.CreateObject("Mesh", &body.transform());
  auto& skin = mesh.AddComponent<engine::SkinnedMeshRenderer>();
  skin.SetPosedMesh(BodyFor(look));
  Paint(skin, "Clothes", look.clothes);
  skin.castsShadow = true;
  if (kind.randomShirt) {
    // Every zombie a shirt of its own: any hue, muted and darkish like the looks' own clothes.
    auto& shirt = mesh.AddComponent<game::RandomColor>();
    shirt.hueMin = 0.0f, shirt.hueMax = 1.0f;
    shirt.saturationMin = 0.35f, shirt.saturationMax = 0.65f;
    shirt.valueMin = 0.30f, shirt.valueMax = 0.60f;
  }
  if (zombie) mesh.AddComponent<game::ZombieMesh>();

  auto& pose = body.AddComponent<ZombiePose>();
  pose.zombie = zombie;
  pose.mesh = &skin;
  pose.gait = kind.gait;
  return pose;
}

/// Above the head: the fill pivot at the bar's left end (first child), then the background.
void AddHealthBar(Scene& scene, GameObject& root, game::Zombie& zombie, float height) {
  GameObject& bar = scene.CreateObject("HealthBar", &root.transform());
  bar.transform().SetLocalPosition({0.0f, height + 0.35f, 0.0f});
  GameObject& fill = scene.CreateObject("Fill", &bar.transform());
  // The pivot is at x -0.4 and the bar's centre 0.4 to its right, so scaling the pivot in x
  // shortens the fill towards its left end instead of its middle. The small z offset keeps the
  // fill in front of the background.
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
  zombie.anim = &AddAnimator(root);
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.mass = 1.0f;
  zombie.ragdoll = &root.AddComponent<engine::ActiveRagdoll>();
  AddBody(scene, root, &zombie, kind, look).animator = zombie.anim;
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
  return kind.looks.size() > 1 ? fmt::format("Zombie_{}_{}", kind.id, look)
                               : fmt::format("Zombie_{}", kind.id);
}

}  // namespace

engine::Prefab ZombieFigure(const game::ZombieKind& kind) {
  game::ZombieKind copy = kind;
  if (copy.looks.empty()) copy.looks.push_back({});
  return engine::Prefab("Figure_" + copy.id, [copy = std::move(copy)](Scene& scene) -> GameObject& {
    GameObject& root = scene.CreateObject("Figure_" + copy.id);
    engine::Animator& anim = AddAnimator(root);
    anim.SetBool("Run", true);
    AddBody(scene, root, nullptr, copy, copy.looks.front()).animator = &anim;
    return root;
  });
}

engine::Prefab ZombieTemplate(const game::ZombieKind& kind, int look) {
  game::ZombieKind copy = kind;
  if (copy.looks.empty()) copy.looks.push_back({});
  const size_t index = static_cast<size_t>(look < 0 ? 0 : look) % copy.looks.size();
  const std::string name = TemplateName(copy, index);
  return engine::Prefab(name, [copy = std::move(copy), index, name](Scene& scene) -> GameObject& {
    return BuildZombie(scene, name, copy, copy.looks[index]);
  });
}

std::shared_ptr<const engine::PosedMesh> ZombieBody(int look) {
  const game::ZombieKind& walker = Walker();
  return BodyFor(walker.looks[static_cast<size_t>(look < 0 ? 0 : look) % walker.looks.size()]);
}

int ZombieLookCount() {
  return static_cast<int>(Walker().looks.size());
}

engine::Prefab ZombieTemplate(int look) {
  return ZombieTemplate(Walker(), look);
}

std::vector<engine::Prefab> ZombieTemplates() {
  std::vector<engine::Prefab> templates;
  // Filled in look order, so an index into the result is also a look number.
  for (int look = 0; look < ZombieLookCount(); ++look) templates.push_back(ZombieTemplate(look));
  return templates;
}

}  // namespace content
