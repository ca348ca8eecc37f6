// A zombie's look in a real window (xvfb-run): its body drawn as one posed mesh shows the same
// pixels as its parts drawn one by one, each on a pivot object turned by the pose, the way the
// template built zombies before. Skipped without a DISPLAY.
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include <glm/gtc/quaternion.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backend/gl/png_file.h"
#include "backend/sdl/window.h"
#include "content/ZombiePose.h"
#include "content/ZombieTemplates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::vec4 kShirt{0.55f, 0.3f, 0.2f, 1.0f};

bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

struct Difference {
  int drawn = 0;    // pixels that are not the background in either picture
  int changed = 0;  // of those, off by more than 8 levels in some channel
  double mean = 0;  // mean difference over the drawn pixels, in levels
};

Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                   const std::vector<uint8_t>& background) {
  Difference d;
  double sum = 0;
  for (size_t i = 0; i + 3 < a.size(); i += 4) {
    int most = 0, fromBackground = 0;
    for (size_t c = 0; c < 3; ++c) {
      most = std::max(most, std::abs(a[i + c] - b[i + c]));
      fromBackground = std::max(
          {fromBackground, std::abs(a[i + c] - background[i + c]), std::abs(b[i + c] - background[i + c])});
    }
    if (fromBackground == 0) continue;
    ++d.drawn;
    d.changed += most > 8;
    sum += most;
  }
  d.mean = d.drawn > 0 ? sum / d.drawn : 0.0;
  return d;
}

class ZombieLookWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no DISPLAY: run under xvfb-run -a -s \"-screen 0 1280x1024x24\"";
    engine.screen() = {540, 960};
    options.hidden = true;
    std::string error;
    ASSERT_TRUE(window.Open(options, &error)) << error;
    // The game's camera: behind and above the car, tilted down.
    engine::GameObject& eye = engine.scene().CreateObject("Main Camera");
    eye.SetTag(engine::Camera::kMainCameraTag);
    eye.transform().SetPosition({0.0f, 7.15f, -17.67f});
    eye.transform().SetEulerAngles({15.0f, 0.0f, 0.0f});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 60.0f;
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 400.0f;
    camera.backgroundColor = {0.55f, 0.75f, 0.95f, 1.0f};
  }

  std::vector<uint8_t> Picture() {
    engine.Frame(kFrame);
    window.Present();
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    EXPECT_TRUE(window.ReadPixels(rgba, width, height));
    return rgba;
  }

  void Keep(const std::string& name, const std::vector<uint8_t>& rgba) {
    const std::string path = std::string(HORDE_SOURCE_DIR) + "/build/test-screenshots/" + name + ".png";
    std::string error;
    if (backend::WritePng(path, 540, 960, rgba, &error)) std::printf("kept the picture: %s\n", path.c_str());
  }

  /// The body as one posed mesh.
  engine::GameObject& Posed(const std::shared_ptr<const engine::PosedMesh>& body,
                            const engine::PosedMesh::Angles& angles) {
    engine::GameObject& object = engine.scene().CreateObject("Posed");
    auto& skin = object.AddComponent<engine::SkinnedMeshRenderer>();
    skin.SetPosedMesh(body);
    skin.material().color = kShirt;
    skin.jointAngles = angles;
    return object;
  }

  /// The same body as its parts, each a renderer below a pivot turned by the pose.
  engine::GameObject& Parts(const engine::PosedMesh& body, const engine::PosedMesh::Angles& angles) {
    engine::GameObject& root = engine.scene().CreateObject("Parts");
    for (const engine::PosedMesh::Part& part : body.parts) {
      engine::Transform* parent = &root.transform();
      glm::vec3 offset(0.0f);
      if (part.joint >= 0) {
        const engine::PosedMesh::Joint& joint = body.joints[static_cast<size_t>(part.joint)];
        engine::GameObject& pivot = engine.scene().CreateObject("Pivot", parent);
        pivot.transform().SetLocalPosition(joint.pivot);
        pivot.transform().SetLocalRotation(
            glm::angleAxis(glm::radians(angles[static_cast<size_t>(part.joint)]), joint.axis));
        parent = &pivot.transform();
        offset = joint.pivot;
      }
      engine::GameObject& piece = engine.scene().CreateObject("Part", parent);
      piece.transform().SetLocalPosition(glm::vec3(part.placement[3]) - offset);
      piece.transform().SetLocalScale({glm::length(glm::vec3(part.placement[0])),
                                       glm::length(glm::vec3(part.placement[1])),
                                       glm::length(glm::vec3(part.placement[2]))});
      auto& renderer = piece.AddComponent<engine::MeshRenderer>(part.primitive);
      renderer.material().color = part.tinted ? kShirt : part.color;
    }
    return root;
  }

  engine::LogCapture log;
  engine::Engine engine;
  backend::Window window{engine};
  backend::WindowOptions options;
};

TEST_F(ZombieLookWindowTest, ANearZombieShowsTheSamePixelsAsItsPartsDrawnOneByOne) {
  std::vector<engine::PosedMesh::Angles> poses = content::ZombiePose::FarPoses();
  engine::PosedMesh::Angles bite{};
  bite[content::ZombiePose::kHead] = 40.0f;
  bite[content::ZombiePose::kArmL] = bite[content::ZombiePose::kArmR] = -130.0f;
  poses.push_back(bite);
  const std::vector<uint8_t> background = Picture();
  // Beside the car, in front of it, the nearest a clinging zombie comes, and fallen on its back;
  // each look and pose in turn, facing the camera at some angle.
  const struct {
    glm::vec3 position;
    float pitch;
  } places[] = {{{3.0f, 0.0f, -3.0f}, 0.0f},
                {{-1.0f, 0.0f, 6.0f}, 0.0f},
                {{0.0f, 0.0f, -9.0f}, 0.0f},
                {{-2.0f, 0.4f, 2.0f}, -80.0f}};
  int compared = 0;
  for (int look = 0; look < content::ZombieLookCount(); ++look) {
    const auto body = content::ZombieBody(look);
    for (size_t p = 0; p < poses.size(); p += 3) {
      for (const auto& [place, pitch] : places) {
        const glm::quat facing = engine::math::Euler({pitch, 150.0f + 25.0f * static_cast<float>(p), 0.0f});
        engine::GameObject& posed = Posed(body, poses[p]);
        posed.transform().SetPositionAndRotation(place, facing);
        const std::vector<uint8_t> one = Picture();
        engine.scene().Destroy(posed);
        engine::GameObject& parts = Parts(*body, poses[p]);
        parts.transform().SetPositionAndRotation(place, facing);
        const std::vector<uint8_t> many = Picture();
        engine.scene().Destroy(parts);
        const Difference d = Compare(one, many, background);
        const std::string what = "look " + std::to_string(look) + " pose " + std::to_string(p) + " at z " +
                                 std::to_string(place.z);
        EXPECT_GT(d.drawn, 400) << what;
        // The parts choose their level of detail at their own depth, the mesh at its middle's: a part
        // right at a level's edge may come out a level finer or coarser, within the pixel that the
        // levels allow the outline (an eye a few pixels across, say).
        EXPECT_LE(d.changed, d.drawn / 100) << what << ": " << d.changed << " of " << d.drawn << " changed";
        EXPECT_LT(d.mean, 0.5) << what;
        if (HasFailure()) {
          Keep("zombie-posed-" + std::to_string(look), one);
          Keep("zombie-parts-" + std::to_string(look), many);
          return;
        }
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, content::ZombieLookCount() * 5 * 4);
  EXPECT_EQ(log.Count(spdlog::level::err), 0);
}

}  // namespace

#else
TEST(ZombieLookWindowTest, NeedsTheWindowBackend) {
  GTEST_SKIP() << "built without the window backend";
}
#endif
