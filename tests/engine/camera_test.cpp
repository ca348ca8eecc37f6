// Camera projection: world, viewport and screen conversions, rays, matrices, the main camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/plane.h"

using namespace engine;

namespace {

// Places cameras at known poses, sends points through the conversions and back, and compares the
// results with values worked out from the pose and the field of view. Screen points are in pixels
// from the bottom left, viewport points run from 0 to 1, and in both the third number is the depth
// along the camera's forward axis. Unless a test sets the screen, it is 1080 by 1920, which is
// where 540 and 960 come from. Cameras made in a loop stay in the scene, so the checks use the
// reference from MakeCamera and not the main camera.
constexpr float kTol = 1e-3f;

// Checks each axis on its own, so a failure shows which one is off. The tolerance has the unit of
// the values, pixels or world units, and callers choose it to match.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The angles are in degrees, in the order pitch, yaw, roll.
struct Pose {
  glm::vec3 position;
  glm::vec3 euler;
};

// The game's rig pose, a plain one, and a rolled, yawed one.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}}, {{0, 7.15f, -17.67f}, {15, 0, 0}}, {{3, -2, 5}, {-20, 130, 35}}};

class CameraTest : public ::testing::Test {
 protected:
  // The camera belongs to the scene, so the reference is good until its object is destroyed. The
  // tag is a parameter because only the main camera test needs one that does not count.
  Camera& MakeCamera(const Pose& pose, const char* tag = Camera::kMainCameraTag) {
    GameObject& object = engine.scene().CreateObject("Camera");
    object.SetTag(tag);
    object.transform().SetPositionAndRotation(pose.position, math::Euler(pose.euler));
    return object.AddComponent<Camera>();
  }
  Engine engine;
};

}  // namespace

TEST_F(CameraTest, PointStraightAheadIsTheScreenCentre) {
  for (const Pose& pose : kPoses) {
    Camera& camera = MakeCamera(pose);
    // The centre must not depend on distance; only the depth in the third place changes.
    for (float distance : {0.5f, 10.0f, 400.0f}) {
      glm::vec3 ahead = pose.position + camera.transform().forward() * distance;
      ExpectNear(camera.WorldToScreenPoint(ahead), {540, 960, distance}, 0.01f, "screen");
      ExpectNear(camera.WorldToViewportPoint(ahead), {0.5f, 0.5f, distance}, kTol, "viewport");
    }
  }
}

TEST_F(CameraTest, CornersOfTheViewAreTheScreenCorners) {
  // Vertical field of view 60 degrees: the top edge at distance d is d * tan(30) above the axis.
  const struct { int width, height; } screens[] = {{1080, 1920}, {1920, 1080}};
  for (auto [width, height] : screens) {
    // Set before the cameras are made, and read back through pixelWidth and pixelHeight below.
    engine.screen() = {width, height};
    for (const Pose& pose : kPoses) {
      Camera& camera = MakeCamera(pose);
      EXPECT_EQ(camera.pixelWidth(), width);
      EXPECT_EQ(camera.pixelHeight(), height);
      const float d = 12.0f;
      const float up = d * std::tan(30.0f * math::Deg2Rad);
      // At d = 12, up is 12 * 0.577 = 6.93. The side is 6.93 * 1080 / 1920 = 3.90 in portrait and
      // 12.32 in landscape, so the vertical angle stays the same and only the width follows the
      // screen.
      const float side = up * static_cast<float>(width) / static_cast<float>(height);
      const Transform& t = camera.transform();
      const struct { float sx, sy; } corners[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
      for (auto [sx, sy] : corners) {
        glm::vec3 world = t.position() + t.right() * (sx * side) + t.up() * (sy * up) + t.forward() * d;
        // A sign of -1 picks the left or bottom edge, at pixel 0, and +1 the right or top edge, at
        // the full width or height.
        glm::vec3 expected{sx > 0 ? width : 0, sy > 0 ? height : 0, d};
        ExpectNear(camera.WorldToScreenPoint(world), expected, 0.05f, "corner");
        ExpectNear(camera.ScreenToWorldPoint(expected), world, kTol, "corner back to world");
      }
    }
  }
}

TEST_F(CameraTest, ScreenPointRaysRoundTrip) {
  for (const Pose& pose : kPoses) {
    Camera& camera = MakeCamera(pose);
    for (glm::vec2 pixel :
         {glm::vec2(540, 960), glm::vec2(0, 0), glm::vec2(1080, 1920), glm::vec2(100, 1500)}) {
      Ray ray = camera.ScreenPointToRay(pixel);
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
      EXPECT_GT(glm::dot(ray.direction, camera.transform().forward()), 0.0f);
      // The ray starts on the near plane, not at the camera's position. Depth is measured along
      // forward, so this holds for corner pixels too, where the origin is farther from the camera.
      EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane, 1e-4f)
          << "starts on the near plane";
      for (float along : {0.0f, 5.0f, 80.0f}) {
        // Points along one ray must all land on the pixel it came from, whatever their distance.
        glm::vec3 screen = camera.WorldToScreenPoint(ray.GetPoint(along));
        EXPECT_NEAR(screen.x, pixel.x, 0.05f);
        EXPECT_NEAR(screen.y, pixel.y, 0.05f);
      }
    }
    Ray centre = camera.ViewportPointToRay({0.5f, 0.5f});
    ExpectNear(centre.direction, camera.transform().forward(), 1e-5f, "centre ray looks forward");
  }
}

TEST_F(CameraTest, ViewportAndScreenConvertByPixelSize) {
  Camera& camera = MakeCamera(kPoses[0]);
  // 0.25 * 1080 = 270 and 0.75 * 1920 = 1440. The depth of 3 passes through unscaled.
  ExpectNear(camera.ViewportToScreenPoint({0.25f, 0.75f, 3}), {270, 1440, 3}, 1e-4f, "to screen");
  ExpectNear(camera.ScreenToViewportPoint({270, 1440, 3}), {0.25f, 0.75f, 3}, 1e-6f, "to viewport");
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
  Camera& camera = MakeCamera(kPoses[1]);
  glm::vec3 behind = kPoses[1].position - camera.transform().forward() * 4.0f;
  EXPECT_NEAR(camera.WorldToScreenPoint(behind).z, -4.0f, 1e-4f);
  // One unit to the right of the camera the depth is 0, so a plain perspective divide would give
  // infinity.
  glm::vec3 inPlane = camera.WorldToScreenPoint(kPoses[1].position + camera.transform().right());
  EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y)) << "a point beside the lens stays finite";
}

TEST_F(CameraTest, MatricesAgreeWithTheConversions) {
  for (const Pose& pose : kPoses) {
    Camera& camera = MakeCamera(pose);
    // The world to camera matrix is applied first, so it stands on the right.
    glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    glm::vec3 local{1.5f, -2.0f, 9.0f};
    glm::vec3 world = camera.transform().TransformPoint(local);
    // Camera space has the same axes as the camera's transform, with +z forward. A z of 9 stays 9
    // and is not negated as in the usual OpenGL view space.
    ExpectNear(glm::vec3(camera.worldToCameraMatrix() * glm::vec4(world, 1)), local, kTol, "camera space");
    glm::vec4 clip = viewProjection * glm::vec4(world, 1);
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    glm::vec3 viewport = camera.WorldToViewportPoint(world);
    // Clip coordinates run from -1 to 1 after the divide by w, so half plus a half maps them to
    // the 0 to 1 of the viewport.
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-4f);
    // Depth maps the near plane to -1 and the far plane to +1.
    for (auto [distance, expected] :
         {std::pair{camera.nearClipPlane, -1.0f}, std::pair{camera.farClipPlane, 1.0f}}) {
      // The point is on the forward axis at exactly the plane's distance, so z / w gives that
      // plane's depth directly.
      glm::vec4 c = viewProjection * glm::vec4(camera.transform().TransformPoint({0, 0, distance}), 1);
      EXPECT_NEAR(c.z / c.w, expected, 1e-3f);
    }
  }
}

TEST_F(CameraTest, FrustumHoldsWhatTheCameraSees) {
  Camera& camera = MakeCamera(kPoses[2]);
  Frustum frustum = camera.CalculateFrustum();
  // The cases sit just inside and just outside the limits: 1.05 and -0.05 are past the view's
  // edges, 0.1 is nearer than the near plane, and 999 and 1001 lie on either side of the far
  // plane. Depth -10 is a point behind the camera, which must not count as seen.
  const struct {
    glm::vec3 viewport;
    bool inside;
  } cases[] = {{{0.5f, 0.5f, 10}, true},    {{0.02f, 0.98f, 10}, true},  {{1.05f, 0.5f, 10}, false},
               {{0.5f, -0.05f, 10}, false}, {{0.5f, 0.5f, 0.1f}, false}, {{0.5f, 0.5f, 999}, true},
               {{0.5f, 0.5f, 1001}, false}, {{0.5f, 0.5f, -10}, false}};
  for (auto [viewport, inside] : cases)
    EXPECT_EQ(frustum.Contains(camera.ViewportToWorldPoint(viewport)), inside)
        << viewport.x << "," << viewport.y << "," << viewport.z;
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledTaggedOne) {
  EXPECT_EQ(Camera::main(engine.scene()), nullptr);
  Camera& untagged = MakeCamera(kPoses[0], "Untagged");
  EXPECT_EQ(Camera::main(engine.scene()), nullptr) << "only the tag makes a main camera";
  Camera& first = MakeCamera(kPoses[0]);
  Camera& second = MakeCamera(kPoses[1]);
  EXPECT_EQ(Camera::main(engine.scene()), &first);

  first.SetEnabled(false);
  // Taking the engine gives the same answer as taking its scene, as above.
  EXPECT_EQ(Camera::main(engine), &second);
  first.SetEnabled(true);
  EXPECT_EQ(Camera::main(engine), &first) << "creation order, not the order of enabling";

  // Deactivating the object rules its camera out, although the component itself is still enabled.
  first.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(engine), &second);
  // The first camera is still inactive and the untagged one still enabled, so null also shows that
  // the search does not fall back to a camera without the tag. No frame runs in between, so
  // destroying takes effect at once for the search.
  engine.scene().Destroy(second.gameObject());
  EXPECT_EQ(Camera::main(engine), nullptr) << "a destroyed camera no longer counts";
  (void)untagged;
}

TEST_F(CameraTest, RayMeetsAPlaneInFrontOnly) {
  // The plane of points with z = -20, and a camera 10 units in front of it looking at it.
  Plane plane({0, 0, 1}, 20.0f);
  // A yaw of 180 degrees turns forward to -z, toward the plane.
  Camera& camera = MakeCamera({{0, 0, -10}, {0, 180, 0}});
  float enter = 0;
  ASSERT_TRUE(plane.Raycast(camera.ScreenPointToRay({540, 960}), enter));
  Ray ray = camera.ScreenPointToRay({540, 960});
  // The hit point is compared and not the distance, because enter counts from the near plane where
  // the ray starts and so is a little under 10.
  ExpectNear(ray.GetPoint(enter), {0, 0, -20}, 1e-4f, "hit point");

  camera.transform().SetRotation(math::Euler({0, 0, 0}));
  EXPECT_FALSE(plane.Raycast(camera.ScreenPointToRay({540, 960}), enter)) << "the plane is behind";
  // On a miss behind the ray, enter is still written, as the negative distance back to the plane.
  EXPECT_LT(enter, 0.0f);
  // Facing +x the ray runs along the plane and never meets it.
  camera.transform().SetRotation(math::Euler({0, 90, 0}));
  EXPECT_FALSE(plane.Raycast(camera.ScreenPointToRay({540, 960}), enter)) << "parallel";
}
