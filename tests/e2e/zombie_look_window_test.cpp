// A zombie's look in a real window (xvfb-run): its body drawn as one posed mesh shows the same
// pixels as its parts drawn one by one, each on a pivot object turned by the pose, the way the
// template built zombies before. Skipped without a DISPLAY.
#include <gtest/gtest.h>

#if HORDE_HAS_WINDOW

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "backend/gl/png_file.h"
#include "backend/gl/scene_draw_list.h"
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
  int drawn = 0;            // pixels that are not the background in either picture
  int changed = 0;          // of those, off by more than 8 levels in some channel
  double mean = 0;          // mean difference over the drawn pixels, in levels
  double shade = 0;         // the largest difference of the mean red, green or blue of each picture's own
                            // pixels (those not the background), in levels
  int covered[2] = {0, 0};  // each picture's own pixels
  // Away from the edges of the first picture (its outline and the borders between its parts,
  // a pixel to each side), where a picture a pixel off still matches.
  int inside = 0, insideChanged = 0;
  double insideMean = 0;
  int outline = 0;         // pixels of the first picture's own that touch the background
  double centreShift = 0;  // pixels between the middles of the two pictures' own pixels
};

Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                   const std::vector<uint8_t>& background, int width) {
  const int height = static_cast<int>(a.size() / 4) / width;
  const auto channelsApart = [&](size_t i, size_t j) {
    int most = 0;
    for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(a[i + c] - a[j + c]));
    return most;
  };
  const auto isBackground = [&](size_t i) {
    return a[i] == background[i] && a[i + 1] == background[i + 1] && a[i + 2] == background[i + 2];
  };
  std::vector<uint8_t> edge(a.size() / 4, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y * width + x);
      const bool step = (x + 1 < width && channelsApart(i * 4, (i + 1) * 4) > 24) ||
                        (y + 1 < height && channelsApart(i * 4, (i + static_cast<size_t>(width)) * 4) > 24);
      if (!step) continue;
      for (int dy = -1; dy <= 2; ++dy)
        for (int dx = -1; dx <= 2; ++dx) {
          const int ex = x + dx, ey = y + dy;
          if (ex >= 0 && ex < width && ey >= 0 && ey < height) edge[static_cast<size_t>(ey * width + ex)] = 1;
        }
    }
  Difference d;
  for (int y = 1; y + 1 < height; ++y)
    for (int x = 1; x + 1 < width; ++x) {
      const size_t i = static_cast<size_t>(y * width + x) * 4, row = static_cast<size_t>(width) * 4;
      d.outline += !isBackground(i) && (isBackground(i - 4) || isBackground(i + 4) || isBackground(i - row) ||
                                        isBackground(i + row));
    }
  double sum = 0, insideSum = 0;
  double own[2][3] = {{0, 0, 0}, {0, 0, 0}};
  double middle[2][2] = {{0, 0}, {0, 0}};
  for (size_t i = 0; i + 3 < a.size(); i += 4) {
    int most = 0;
    bool shown[2] = {false, false};
    for (size_t c = 0; c < 3; ++c) {
      most = std::max(most, std::abs(a[i + c] - b[i + c]));
      shown[0] = shown[0] || a[i + c] != background[i + c];
      shown[1] = shown[1] || b[i + c] != background[i + c];
    }
    for (int k = 0; k < 2; ++k) {
      if (!shown[k]) continue;
      ++d.covered[k];
      for (size_t c = 0; c < 3; ++c) own[k][c] += (k == 0 ? a : b)[i + c];
      middle[k][0] += static_cast<double>((i / 4) % static_cast<size_t>(width));
      middle[k][1] += static_cast<double>((i / 4) / static_cast<size_t>(width));
    }
    if (!shown[0] && !shown[1]) continue;
    ++d.drawn;
    d.changed += most > 8;
    sum += most;
    if (!shown[0] || edge[i / 4]) continue;
    ++d.inside;
    d.insideChanged += most > 8;
    insideSum += most;
  }
  d.mean = d.drawn > 0 ? sum / d.drawn : 0.0;
  d.insideMean = d.inside > 0 ? insideSum / d.inside : 0.0;
  if (d.covered[0] > 0 && d.covered[1] > 0) {
    for (size_t c = 0; c < 3; ++c)
      d.shade = std::max(d.shade, std::abs(own[0][c] / d.covered[0] - own[1][c] / d.covered[1]));
    d.centreShift = std::hypot(middle[0][0] / d.covered[0] - middle[1][0] / d.covered[1],
                               middle[0][1] / d.covered[0] - middle[1][1] / d.covered[1]);
  }
  return d;
}

class ZombieLookWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(540, 960); }

  /// A window of this size; the engine's screen is the game's, 1080 x 1920, whatever the window's.
  void Open(int width, int height) {
    if (!HaveDisplay()) GTEST_SKIP() << "no DISPLAY: run under xvfb-run -a -s \"-screen 0 1280x2000x24\"";
    engine.screen() = {1080, 1920};
    options.width = width;
    options.height = height;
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
    if (backend::WritePng(path, options.width, options.height, rgba, &error))
      std::printf("kept the picture: %s\n", path.c_str());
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

/// Joint angles of the zombie's body: head, arms, legs.
engine::PosedMesh::Angles Pose(float head, float armL, float armR, float legL, float legR) {
  engine::PosedMesh::Angles angles{};
  angles[content::ZombiePose::kHead] = head;
  angles[content::ZombiePose::kArmL] = armL;
  angles[content::ZombiePose::kArmR] = armR;
  angles[content::ZombiePose::kLegL] = legL;
  angles[content::ZombiePose::kLegR] = legR;
  return angles;
}

TEST_F(ZombieLookWindowTest, ANearZombieShowsTheSamePixelsAsItsPartsDrawnOneByOne) {
  // Waiting, in mid stride, the other stride, biting, and fallen.
  const engine::PosedMesh::Angles poses[] = {content::ZombiePose::FarPoses()[1], Pose(14, -73, -97, 38, -38),
                                             Pose(10, -97, -73, -30, 30), Pose(40, -130, -130, 0, 0),
                                             Pose(25, -25, -15, 0, 0)};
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
    for (size_t p = 0; p < std::size(poses); ++p) {
      for (const auto& [place, pitch] : places) {
        const glm::quat facing = engine::math::Euler({pitch, 150.0f + 40.0f * static_cast<float>(p), 0.0f});
        engine::GameObject& posed = Posed(body, poses[p]);
        posed.transform().SetPositionAndRotation(place, facing);
        const std::vector<uint8_t> one = Picture();
        engine.scene().Destroy(posed);
        engine::GameObject& parts = Parts(*body, poses[p]);
        parts.transform().SetPositionAndRotation(place, facing);
        const std::vector<uint8_t> many = Picture();
        engine.scene().Destroy(parts);
        const Difference d = Compare(one, many, background, options.width);
        const std::string what = "look " + std::to_string(look) + " pose " + std::to_string(p) + " at z " +
                                 std::to_string(place.z);
        EXPECT_GT(d.drawn, 400) << what;
        // The parts choose their level of detail at their own depth, the mesh at its middle's: a part
        // right at a level's edge may come out a level finer or coarser, within the pixel that the
        // levels allow the outline (an eye a few pixels across, say).
        EXPECT_LE(d.changed, d.drawn / 100) << what << ": " << d.changed << " of " << d.drawn << " changed";
        EXPECT_LT(d.mean, 1.0) << what << ": " << d.changed << " of " << d.drawn << " changed";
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

/// At the phone sizes: the atlas is drawn as sharp as the picture.
class ZombieSwitchWindowTest : public ZombieLookWindowTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { Open(540 * GetParam(), 960 * GetParam()); }
};

TEST_P(ZombieSwitchWindowTest, AtTheSwitchAFarZombieAndItsImpostorShowTheSamePicture) {
  backend::SceneDrawList::Settings& settings = window.renderer().sceneSettings();
  const float switchAt = settings.impostorPixelsPerUnit;
  const std::vector<uint8_t> background = Picture();
  const glm::vec3 eye(0.0f, 7.15f, -17.67f);
  const glm::vec3 forward = engine::math::Euler({15.0f, 0.0f, 0.0f}) * glm::vec3(0, 0, 1);
  const std::vector<engine::PosedMesh::Angles> poses = content::ZombiePose::FarPoses();
  int compared = 0;
  double worstInside = 0.0, stepInside = 0.0, worstOutline = 0.0, worstShade = 0.0, worstShift = 0.0;
  // Each look in each pose of the wait's sway, across the road, facing the oncoming car, just
  // beyond the switch: an impostor, and drawn as itself in the same place. Against them, the step
  // of the mesh from just before the switch to there: what the frames do anyway.
  for (int look = 0; look < content::ZombieLookCount(); ++look) {
    const auto body = content::ZombieBody(look);
    const float middle = body->AnyPoseBounds().center.y;
    for (size_t p = 0; p < poses.size(); ++p) {
      for (float x : {-4.0f, 0.5f, 3.5f}) {
        engine::GameObject& zombie = Posed(body, poses[p]);
        // Where its middle lies at the depth that shows `share` times the switch's pixels.
        const auto place = [&](float share) {
          const float depth = 1.732f * 480.0f / (switchAt * share);  // 1 / tan(30 degrees), half of 960
          const float z = eye.z + (depth - (middle - eye.y) * forward.y) / forward.z;
          zombie.transform().SetPositionAndRotation({x, 0.0f, z}, engine::math::Euler({0.0f, 180.0f, 0.0f}));
        };
        settings.impostorPixelsPerUnit = switchAt * 0.99f;
        place(1.002f);
        const std::vector<uint8_t> before = Picture();
        place(0.998f);
        const std::vector<uint8_t> mesh = Picture();
        const size_t meshTriangles = window.renderer().counters().triangles;
        settings.impostorPixelsPerUnit = switchAt;
        const std::vector<uint8_t> impostor = Picture();
        const size_t impostorTriangles = window.renderer().counters().triangles;
        engine.scene().Destroy(zombie);
        const std::string what =
            "look " + std::to_string(look) + " pose " + std::to_string(p) + " at x " + std::to_string(x);
        EXPECT_GT(meshTriangles, 100u) << what << ": drawn as itself";
        EXPECT_EQ(impostorTriangles, 2u) << what << ": drawn as an impostor";
        const Difference d = Compare(mesh, impostor, background, options.width);
        const Difference step = Compare(before, mesh, background, options.width);
        // Away from its edges the zombie shows the same pixels within a few levels, hardly further off
        // than the step takes them, and its outline moves by less than half a pixel on the whole. Its
        // colours on the whole stay close (the mean of a small figure also moves with the few pixels
        // of its outline and its eyes).
        EXPECT_GT(d.inside, d.covered[0] / 8) << what;
        EXPECT_LT(d.insideMean, 6.0) << what;
        EXPECT_LT(d.insideMean, step.insideMean + 1.5) << what << ": the step " << step.insideMean;
        const int grown = std::abs(d.covered[1] - d.covered[0]);
        EXPECT_LE(grown, d.outline / 2)
            << what << ": " << d.covered[0] << " -> " << d.covered[1] << " pixels";
        EXPECT_LT(d.shade, 10.0) << what;
        // Nor does it move: its middle stays within a fraction of a pixel (the step moves it 0.6 to
        // 1.3 pixels, the switch up to 0.55).
        EXPECT_LT(d.centreShift, 0.7) << what << ": the step " << step.centreShift;
        worstShift = std::max(worstShift, d.centreShift);
        worstInside = std::max(worstInside, d.insideMean);
        stepInside = std::max(stepInside, step.insideMean);
        worstOutline = std::max(worstOutline, grown / static_cast<double>(d.outline));
        worstShade = std::max(worstShade, d.shade);
        if (HasFailure()) {
          Keep("zombie-far-mesh", mesh);
          Keep("zombie-far-impostor", impostor);
          return;
        }
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, content::ZombieLookCount() * static_cast<int>(poses.size()) * 3);
  std::printf(
      "at the switch, at worst: away from edges off by %.1f levels on average (the step before: %.1f), the "
      "outline %.2f pixels out or in, the colours off by %.1f, the middle %.2f pixels away\n",
      worstInside, stepInside, worstOutline, worstShade, worstShift);
  EXPECT_EQ(log.Count(spdlog::level::err), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ZombieSwitchWindowTest, ::testing::Values(1, 2),
                         [](const auto& param) { return param.param == 1 ? "540x960" : "1080x1920"; });

}  // namespace

#else
TEST(ZombieLookWindowTest, NeedsTheWindowBackend) {
  GTEST_SKIP() << "built without the window backend";
}
#endif
