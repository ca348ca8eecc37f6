// Tests of the engine's maths conventions: Euler order and read-back, look rotation,
// rotation interpolation, scalar and vector helpers, Perlin noise.
#include "engine/math/math.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"

namespace engine::math {
namespace {

// Checks rotation, scalar, vector and noise functions against results worked out by hand, with
// most tests built as tables of input and expected output. ExpectNear compares vectors and
// ExpectSameRotation compares quaternions as turns. The second one measures with Angle, so the
// QuaternionAngle test, which checks Angle against plain numbers, backs the rotation tests. Later
// tests build on functions checked in earlier ones: LookRotation results, for instance, are
// compared with what Euler gives. Angles are in degrees throughout, and exact equality is used
// where a function must hand back a precise value, such as a reached target.
constexpr glm::vec3 kRight{1, 0, 0};
constexpr glm::vec3 kUp{0, 1, 0};
constexpr glm::vec3 kForward{0, 0, 1};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation (q and -q are the same), to within a hundredth of a degree.
void ExpectSameRotation(glm::quat actual, glm::quat expected) {
  // A NaN is looked for on its own, so the check does not depend on what Angle makes of one.
  EXPECT_FALSE(std::isnan(actual.w) || std::isnan(actual.x));
  EXPECT_LT(Angle(actual, expected), 0.01f)
      << "actual " << actual.w << " " << actual.x << " " << actual.y << " " << actual.z;
}

// The single-axis rows fix the sign of each turn, the combined rows fix the order. For {90, 90, 0}
// on right: no roll, pitch about x leaves right alone, then yaw takes it to -z.
TEST(Euler, RotatesAxesAppliesZThenXThenY) {
  struct Case {
    glm::vec3 degrees;
    glm::vec3 input;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {{90, 0, 0}, kForward, {0, -1, 0}},  // pitch tips forward down
      {{90, 0, 0}, kUp, kForward},
      {{0, 90, 0}, kForward, kRight},  // yaw turns forward to the right
      {{0, 90, 0}, kRight, {0, 0, -1}},
      {{0, 0, 90}, kRight, kUp},  // roll turns right to up
      {{0, 0, 90}, kUp, {-1, 0, 0}},
      // Combined: each case gives a different answer in any other order.
      {{90, 90, 0}, kRight, {0, 0, -1}},  // x then y (y then x would give up)
      {{0, 90, 90}, kRight, kUp},         // z then y (y then z would give back)
      {{90, 0, 90}, kRight, kForward},    // z then x (x then z would give up)
      {{90, 90, 90}, kRight, kRight},     // z, x, y: right -> up -> forward -> right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z);
    ExpectNear(Rotate(Euler(c.degrees), c.input), c.expected);
  }
}

// A quaternion product applies its rightmost factor first, so this is roll, then pitch, then yaw:
// the order of the table above, here at angles that are not multiples of 90.
TEST(Euler, IsYawTimesPitchTimesRoll) {
  glm::vec3 degrees{30, -45, 60};
  glm::quat product =
      AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
  ExpectSameRotation(Euler(degrees), product);
}

TEST(EulerAngles, ReadsBackEachAngleIn0To360) {
  struct Case {
    glm::vec3 input;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-30, 0, 0}, {330, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 0, -45}, {0, 0, 315}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{0, 400, 0}, {0, 40, 0}},
      {{0, 180, 0}, {0, 180, 0}},
      {{120, 0, 0}, {60, 180, 180}},  // pitch beyond 90 reads as the equivalent flipped triple
      {{89.5f, 10, 20}, {89.5f, 10, 20}},
      // Gimbal lock: roll reads 0 and yaw carries the turn about the vertical.
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 30, 10}, {90, 20, 0}},
      {{-90, 30, 10}, {270, 40, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.input.x << "," << c.input.y << "," << c.input.z);
    glm::vec3 angles = EulerAngles(Euler(c.input));
    for (int i = 0; i < 3; ++i) {
      // The range needs its own check, because the DeltaAngle comparison below would accept -30
      // where 330 is due.
      EXPECT_GE(angles[i], 0.0f);
      EXPECT_LT(angles[i], 360.0f);
      // Compared around the circle, so 359.999 counts as close to 0. In the gimbal rows yaw and
      // roll turn about the same line: at pitch 90 yaw reads 30 - 10 = 20, at pitch -90 it reads
      // 30 + 10 = 40.
      EXPECT_NEAR(DeltaAngle(angles[i], c.expected[i]), 0.0f, 0.01f) << "axis " << i << " read " << angles[i];
    }
  }
}

TEST(EulerAngles, RoundTripsRandomRotations) {
  Random::ResetForTests();
  for (int i = 0; i < 500; ++i) {
    glm::quat q = Random::Rotation();
    // Compares the rotations and not the angles, since different triples can describe one turn, as
    // {120, 0, 0} and {60, 180, 180} do.
    ExpectSameRotation(Euler(EulerAngles(q)), q);
  }
}

TEST(EulerAngles, NormalisesItsInput) {
  glm::quat q = Euler({20, 40, 60});
  // A quaternion scaled by 3 stands for the same turn, but products of its components are nine
  // times too large unless it is normalised first. The tolerance is in degrees here, hence wider
  // than the default.
  ExpectNear(EulerAngles(q * 3.0f), {20, 40, 60}, 1e-3f);
}

TEST(LookRotation, TurnsForwardOntoTheAxes) {
  struct Case {
    glm::vec3 forward;
    glm::vec3 up;
    glm::vec3 expectedEuler;
  };
  // Positive pitch tips forward down, so looking up along {1, 1, 0} takes -45. Positive roll takes
  // right to up, so bringing up over to the right takes -90.
  const Case cases[] = {
      {kForward, kUp, {0, 0, 0}},
      {{0, 0, 5}, kUp, {0, 0, 0}},  // length does not matter
      {kRight, kUp, {0, 90, 0}},
      {{-1, 0, 0}, kUp, {0, 270, 0}},
      {{0, 0, -1}, kUp, {0, 180, 0}},
      {{1, 1, 0}, kUp, {-45, 90, 0}},
      {kForward, kRight, {0, 0, -90}},    // rolls until up points right
      {kForward, {0, 1, -1}, {0, 0, 0}},  // up not perpendicular: nearest perpendicular is up
      // Forward parallel to up: the shortest turn from +z.
      {kUp, kUp, {-90, 0, 0}},
      {{0, -1, 0}, kUp, {90, 0, 0}},
      {{0, 0, -1}, kForward, {0, 180, 0}},
      {kRight, {0, 0, 0}, {0, 90, 0}},  // zero up
      {{0, 0, 0}, kUp, {0, 0, 0}},      // zero forward: identity
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z
                                    << " up " << c.up.x << "," << c.up.y << "," << c.up.z);
    glm::quat q = LookRotation(c.forward, c.up);
    ExpectSameRotation(q, Euler(c.expectedEuler));
    // Zero forward is left out: Normalize gives a zero vector for it, while the identity rotation
    // leaves +z in place, so the two would not match.
    if (c.forward != glm::vec3(0.0f)) ExpectNear(Rotate(q, kForward), Normalize(c.forward));
  }
}

TEST(LookRotation, KeepsUpAsCloseAsPossible) {
  glm::vec3 forward = Normalize({1, -2, 3});
  glm::quat q = LookRotation(forward);
  glm::vec3 up = Rotate(q, kUp);
  ExpectNear(Rotate(q, kForward), forward);
  EXPECT_NEAR(Dot(up, forward), 0.0f, 1e-5f);
  // ProjectOnPlane removes the part of up that lies along forward, leaving about {0.143, 0.714,
  // 0.429} before normalising. Together with the forward check this fixes the whole rotation, roll
  // included.
  ExpectNear(up, Normalize(ProjectOnPlane(kUp, forward)));
}

TEST(QuaternionLerp, ClampsT) {
  glm::quat a = AngleAxis(10, kUp);
  glm::quat b = AngleAxis(70, kUp);
  ExpectSameRotation(Lerp(a, b, -1.0f), a);
  ExpectSameRotation(Lerp(a, b, 2.0f), b);
  // Only the midpoint is compared with an even split of the angle. Elsewhere a normalised lerp
  // runs unevenly: a quarter of the way through 120 degrees it has turned about 27.8, not 30.
  ExpectSameRotation(Lerp(a, b, 0.5f), AngleAxis(40, kUp));  // nlerp midpoint is exact
}

TEST(QuaternionLerp, UnclampedExtrapolates) {
  glm::quat b = AngleAxis(40, kUp);
  // (1 - t) * identity + t * b at t = 2, normalised.
  float expected =
      2.0f * std::atan2(2.0f * std::sin(20 * Deg2Rad), 2.0f * std::cos(20 * Deg2Rad) - 1.0f) * Rad2Deg;
  // The half angle is 20 degrees, so at t = 2 the blend has w = 2 cos 20 - 1 = 0.879 and y = 2 sin
  // 20 = 0.684. That is a turn of about 75.8 degrees, not the 80 that doubling the angle would
  // give.
  glm::quat q = LerpUnclamped(glm::quat(1, 0, 0, 0), b, 2.0f);
  ExpectSameRotation(q, AngleAxis(expected, kUp));
}

TEST(QuaternionLerp, TakesTheShorterWay) {
  // 170 and -170 degrees are 20 degrees apart through 180; the long way passes through 0.
  glm::quat a = AngleAxis(170, kUp);
  // The half angles are 85 and -85 degrees, so the dot product of the quaternions is cos 170,
  // about -0.985. Unless one of them is negated, the halfway blend is the identity, on the far
  // side of the circle.
  glm::quat b = AngleAxis(-170, kUp);
  ExpectSameRotation(Lerp(a, b, 0.5f), AngleAxis(180, kUp));
  ExpectSameRotation(Slerp(a, b, 0.5f), AngleAxis(180, kUp));
  // The other sign of the same target changes nothing.
  glm::quat c = AngleAxis(90, kUp);
  // Blended without a sign change, the identity and -c would meet at -135 degrees, halfway along
  // the long way round, instead of 45.
  ExpectSameRotation(Lerp(glm::quat(1, 0, 0, 0), -c, 0.5f), AngleAxis(45, kUp));
  ExpectSameRotation(Slerp(glm::quat(1, 0, 0, 0), -c, 0.5f), AngleAxis(45, kUp));
}

TEST(Slerp, MovesAtConstantAngularSpeed) {
  glm::vec3 axis = Normalize({1, 1, 0});
  glm::quat a(1, 0, 0, 0);
  glm::quat b = AngleAxis(120, axis);
  // Pairs of t and expected degrees out of 120. The last two rows lie outside 0 to 1 and must stop
  // at the ends.
  const std::pair<float, float> cases[] = {{0.0f, 0},   {0.25f, 30}, {0.5f, 60},
                                           {1.0f, 120}, {1.5f, 120}, {-1.0f, 0}};
  for (auto [t, degrees] : cases) {
    SCOPED_TRACE(testing::Message() << "t " << t);
    ExpectSameRotation(Slerp(a, b, t), AngleAxis(degrees, axis));
  }
  ExpectSameRotation(SlerpUnclamped(a, b, 1.5f), AngleAxis(180, axis));
  // Nearly equal rotations still interpolate (no division by a vanishing sine).
  glm::quat nearA = AngleAxis(0.02f, axis);
  // The ExpectSameRotation limit of 0.01 degrees is as large as the step itself, so the angle is
  // checked directly with a tighter bound.
  EXPECT_NEAR(Angle(Slerp(a, nearA, 0.5f), a), 0.01f, 1e-3f);
}

TEST(RotateTowards, StepsByAtMostMaxDegrees) {
  glm::quat to = AngleAxis(90, kUp);
  ExpectSameRotation(RotateTowards(glm::quat(1, 0, 0, 0), to, 30), AngleAxis(30, kUp));
  glm::quat reached = RotateTowards(glm::quat(1, 0, 0, 0), to, 100);
  // Exact equality: once the step covers what is left, the target itself comes back, so a caller
  // can test for arrival with ==.
  EXPECT_EQ(reached, to);
  EXPECT_EQ(RotateTowards(to, to, 5), to);
}

TEST(QuaternionAngle, IsTheAngleBetweenRotations) {
  EXPECT_NEAR(Angle(AngleAxis(10, kRight), AngleAxis(-10, kRight)), 20.0f, 1e-4f);
  EXPECT_NEAR(Angle(AngleAxis(30, kUp), AngleAxis(100, kUp)), 70.0f, 1e-4f);
  // An arccosine of the dot product would fail here: cos 0.005 degrees differs from 1 by about
  // 4e-9, which a float cannot hold, and the angle would read 0.
  EXPECT_NEAR(Angle(AngleAxis(0.01f, kUp), glm::quat(1, 0, 0, 0)), 0.01f, 1e-5f);
  glm::quat q = Euler({10, 20, 30});
  EXPECT_NEAR(Angle(q, -q), 0.0f, 1e-4f);
  ExpectSameRotation(q * Inverse(q), glm::quat(1, 0, 0, 0));
}

TEST(AngleAxis, ZeroAxisIsIdentity) {
  EXPECT_EQ(AngleAxis(45, {0, 0, 0}), glm::quat(1, 0, 0, 0));
  ExpectSameRotation(AngleAxis(90, {0, 3, 0}), AngleAxis(90, kUp));
}

TEST(FromToRotation, TurnsOneDirectionOntoAnother) {
  const std::pair<glm::vec3, glm::vec3> cases[] = {
      {kRight, kUp},     {kForward, {0, 0, -1}},     {kRight, {-1, 0, 0}},
      {kUp, {0, -3, 0}}, {{1, 2, 3}, {-2, 0.5f, 1}}, {kForward, kForward},
  };
  for (auto [from, to] : cases) {
    SCOPED_TRACE(testing::Message() << "from " << from.x << "," << from.y << "," << from.z);
    // For opposite directions the cross product vanishes and many axes serve equally well, so the
    // test asks only where the direction lands, not which turn took it there.
    ExpectNear(Rotate(FromToRotation(from, to), Normalize(from)), Normalize(to));
  }
  EXPECT_EQ(FromToRotation({0, 0, 0}, kUp), glm::quat(1, 0, 0, 0));
  ExpectSameRotation(FromToRotation(kForward, kRight), AngleAxis(90, kUp));  // shortest turn
}

TEST(Scalars, ClampLerpInverseLerp) {
  EXPECT_EQ(Clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
  EXPECT_EQ(Clamp(7, 0, 3), 3);
  EXPECT_EQ(Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Clamp01(-0.5f), 0.0f);
  EXPECT_EQ(Lerp(2.0f, 4.0f, 0.5f), 3.0f);
  EXPECT_EQ(Lerp(2.0f, 4.0f, 3.0f), 4.0f);
  EXPECT_EQ(Lerp(2.0f, 4.0f, -3.0f), 2.0f);
  EXPECT_EQ(LerpUnclamped(2.0f, 4.0f, 3.0f), 8.0f);
  EXPECT_EQ(InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_EQ(InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  // Reversed ends work too: (3.5 - 4) / (2 - 4) = 0.25. Equal ends, in the next check, give 0
  // instead of dividing by zero.
  EXPECT_EQ(InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
  EXPECT_EQ(InverseLerp(2.0f, 2.0f, 2.0f), 0.0f);
}

TEST(Scalars, Repeat) {
  // Negative values wrap upwards: -0.5 over 2 is -0.5 + 2 = 1.5. A zero or negative length gives
  // 0.
  const std::tuple<float, float, float> cases[] = {
      {3.5f, 2, 1.5f}, {-0.5f, 2, 1.5f}, {4, 2, 0}, {0, 2, 0},
      {370, 360, 10},  {-10, 360, 350},  {5, 0, 0}, {5, -2, 0},
  };
  for (auto [t, length, expected] : cases)
    EXPECT_NEAR(Repeat(t, length), expected, 1e-5f) << t << " over " << length;
  // Rounding must not return the length itself.
  float tiny = Repeat(-1e-8f, 360.0f);
  // 360 - 1e-8 has no float of its own; floats there lie about 3e-5 apart, so a plain subtraction
  // rounds to 360 and leaves the half-open range.
  EXPECT_GE(tiny, 0.0f);
  EXPECT_LT(tiny, 360.0f);
}

TEST(Scalars, PingPong) {
  // The wave repeats every two lengths: 5.5 over 2 is 1.5 into its second period and still rising,
  // and -1 is the same as 3, on the way down at 1.
  const std::tuple<float, float, float> cases[] = {
      {0, 2, 0},       {1, 2, 1},  {2, 2, 2},         {3, 2, 1}, {4, 2, 0},
      {5.5f, 2, 1.5f}, {-1, 2, 1}, {0.25f, 1, 0.25f}, {3, 0, 0},
  };
  for (auto [t, length, expected] : cases)
    EXPECT_NEAR(PingPong(t, length), expected, 1e-5f) << t << " over " << length;
}

TEST(Scalars, MoveTowards) {
  const std::tuple<float, float, float, float> cases[] = {
      {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7},
      {5, 5, 1, 5},  {0, 1, -1, -1},  // negative step moves away
  };
  for (auto [current, target, maxDelta, expected] : cases)
    EXPECT_EQ(MoveTowards(current, target, maxDelta), expected);

  // The target is 5 away, so a step of 1 covers a fifth of each component. The last check has no
  // distance at all and must not divide by it.
  ExpectNear(MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 1.0f), {0.6f, 0.8f, 0});
  EXPECT_EQ(MoveTowards(glm::vec3(0), glm::vec3(3, 4, 0), 10.0f), glm::vec3(3, 4, 0));
  EXPECT_EQ(MoveTowards(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3), 0.0f), glm::vec3(1, 2, 3));
}

TEST(Angles, DeltaAngle) {
  // Results lie above -180 and up to 180 inclusive, so a half turn reads +180 from either side and
  // 181 becomes -179.
  const std::tuple<float, float, float> cases[] = {
      {10, 30, 20},   {30, 10, -20}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
      {0, -180, 180}, {0, 540, 180}, {720, 45, 45}, {0, 181, -179}, {-90, 90, 180},
  };
  for (auto [current, target, expected] : cases)
    EXPECT_NEAR(DeltaAngle(current, target), expected, 1e-4f) << current << " to " << target;
}

TEST(Angles, LerpAngleAndMoveTowardsAngle) {
  // The result is not wrapped: 350 plus half of the 20 degree gap is 360, not 0. Likewise 0
  // towards 270 goes back 90 and gives -45 halfway.
  EXPECT_NEAR(LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(LerpAngle(0, 270, 0.5f), -45.0f, 1e-4f);
  EXPECT_NEAR(LerpAngle(0, 90, 2.0f), 90.0f, 1e-4f);
  EXPECT_NEAR(MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
  EXPECT_NEAR(MoveTowardsAngle(10, 350, 5), 5.0f, 1e-4f);
  // On arrival the target is returned as it was given, 10 and not 370.
  EXPECT_EQ(MoveTowardsAngle(350, 10, 30), 10.0f);
}

TEST(Scalars, SmoothDampApproachesWithoutOvershoot) {
  float value = 0;
  float velocity = 0;
  float previous = value;
  for (int frame = 0; frame < 180; ++frame) {
    // The velocity is read and updated by the call, so the same variable has to be passed in on
    // every frame. The 180 frames make 3 seconds, ten times the smoothing time.
    value = SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    EXPECT_GE(value, previous);
    EXPECT_LE(value, 10.0f);
    previous = value;
  }
  EXPECT_NEAR(value, 10.0f, 0.01f);
}

TEST(Scalars, SmoothDampHonoursMaxSpeedAndZeroDeltaTime) {
  float value = 0;
  float velocity = 0;
  for (int frame = 0; frame < 30; ++frame) {
    float next = SmoothDamp(value, 100.0f, velocity, 0.1f, 0.02f, 5.0f);
    // At most 5 units per second over 0.02 seconds is 0.1 per frame, plus a little room for
    // rounding.
    EXPECT_LE(next - value, 5.0f * 0.02f + 1e-4f);
    value = next;
  }
  velocity = 3.0f;
  // With no time passed, a velocity derived from distance over time would divide by zero, so value
  // and velocity must both stay as they were. A negative step is treated the same.
  EXPECT_EQ(SmoothDamp(4.0f, 10.0f, velocity, 0.3f, 0.0f), 4.0f);
  EXPECT_EQ(velocity, 3.0f);
  EXPECT_EQ(SmoothDamp(4.0f, 10.0f, velocity, 0.3f, -0.1f), 4.0f);
  EXPECT_EQ(velocity, 3.0f);
}

TEST(Scalars, ApproximatelyAndSign) {
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Approximately(0.0f, 0.0f));
  // The tolerance grows with the values: half a unit is close at a million, while 0.001 is not
  // close at 1.
  EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Approximately(1.0f, 1.001f));
  const std::pair<float, float> signs[] = {{0.0f, 1}, {-0.0f, 1}, {2.5f, 1}, {-3.0f, -1}};
  for (auto [v, expected] : signs) EXPECT_EQ(Sign(v), expected) << v;
  EXPECT_NEAR(90.0f * Deg2Rad, Pi / 2, 1e-6f);
  EXPECT_NEAR(Pi * Rad2Deg, 180.0f, 1e-4f);
}

TEST(Vectors, Helpers) {
  EXPECT_EQ(Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
  EXPECT_EQ(Magnitude({3, 0, 4}), 5.0f);
  ExpectNear(Normalize({3, 0, 4}), {0.6f, 0, 0.8f});
  // Vectors this short count as having no direction and become zero, so callers must be ready for
  // a result that is not of unit length.
  EXPECT_EQ(Normalize({1e-6f, 0, 0}), glm::vec3(0));
  EXPECT_EQ(Dot({1, 2, 3}, {4, 5, 6}), 32.0f);
  EXPECT_EQ(Cross(kUp, kForward), kRight);  // the order LookRotation relies on
  ExpectNear(Project({1, 1, 0}, {0, 2, 0}), {0, 1, 0});
  EXPECT_EQ(Project({1, 1, 0}, {0, 0, 0}), glm::vec3(0));
  ExpectNear(ProjectOnPlane({1, 1, 0}, {0, 5, 0}), {1, 0, 0});
  ExpectNear(Vec3Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), {1, 2, 3});
  EXPECT_EQ(Vec3Lerp({0, 0, 0}, {2, 4, 6}, 2.0f), glm::vec3(2, 4, 6));
  ExpectNear(ClampMagnitude({3, 4, 0}, 1.0f), {0.6f, 0.8f, 0});
  EXPECT_EQ(ClampMagnitude({3, 4, 0}, 10.0f), glm::vec3(3, 4, 0));
}

TEST(Vectors, Angle) {
  // The last row is a slope of 0.001, about 0.0573 degrees. An arccosine in float would be off by
  // more than the tolerance at such an angle. A zero vector gives 0.
  const std::tuple<glm::vec3, glm::vec3, float> cases[] = {
      {kRight, kUp, 90},       {kRight, {-2, 0, 0}, 180}, {kRight, {2, 0, 0}, 0},
      {kRight, {1, 1, 0}, 45}, {kRight, {0, 0, 0}, 0},    {kRight, {1, 0.001f, 0}, 0.0572958f},
  };
  for (auto [from, to, expected] : cases) EXPECT_NEAR(Angle(from, to), expected, 1e-4f);
}

TEST(PerlinNoise, StaysIn0To1AndUsesTheRange) {
  float lowest = 1;
  float highest = 0;
  // The uneven steps keep the samples off the lattice points, where the noise is 0.5, and the
  // range takes in negative coordinates.
  for (float x = -20; x < 30; x += 0.37f) {
    for (float y = -20; y < 30; y += 0.41f) {
      float n = PerlinNoise(x, y);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      lowest = std::fmin(lowest, n);
      highest = std::fmax(highest, n);
    }
  }
  EXPECT_LT(lowest, 0.2f);
  EXPECT_GT(highest, 0.8f);
}

TEST(PerlinNoise, IsContinuousAndDeterministic) {
  // Walk lines in fine steps across several cells (and across 0): no jumps anywhere.
  const float step = 1e-3f;
  for (float fixed : {-2.3f, 0.61f, 7.9f}) {
    float previousAlongX = PerlinNoise(-3.0f, fixed);
    float previousAlongY = PerlinNoise(fixed, -3.0f);
    for (int i = 1; i <= 6000; ++i) {
      // Worked out from i and not summed up, so rounding does not build up over the 6000 steps
      // from -3 to 3. A change below 0.01 per step allows slopes up to 10.
      float moving = -3.0f + static_cast<float>(i) * step;
      float alongX = PerlinNoise(moving, fixed);
      float alongY = PerlinNoise(fixed, moving);
      ASSERT_LT(std::fabs(alongX - previousAlongX), 0.01f) << "x " << moving << " y " << fixed;
      ASSERT_LT(std::fabs(alongY - previousAlongY), 0.01f) << "x " << fixed << " y " << moving;
      ASSERT_EQ(PerlinNoise(moving, fixed), alongX);
      previousAlongX = alongX;
      previousAlongY = alongY;
    }
  }
}

TEST(PerlinNoise, LatticePointsPeriodAndBadInput) {
  // Gradient noise has no contribution from any corner at whole coordinates, which leaves the
  // middle value exactly.
  for (int i = -3; i < 4; ++i) EXPECT_EQ(PerlinNoise(static_cast<float>(i), static_cast<float>(2 * i)), 0.5f);
  // The pattern repeats after 256 units. The tolerance is needed because 257.3 is stored more
  // coarsely than 1.3.
  EXPECT_NEAR(PerlinNoise(1.3f + 256, 2.7f), PerlinNoise(1.3f, 2.7f), 1e-4f);
  EXPECT_NE(PerlinNoise(1.3f, 2.7f), PerlinNoise(2.7f, 1.3f));
  EXPECT_EQ(PerlinNoise(NAN, 1.0f), 0.5f);
  EXPECT_EQ(PerlinNoise(1.0f, INFINITY), 0.5f);
  float far = PerlinNoise(3e9f, -3e9f);  // beyond int range: still a value
  EXPECT_GE(far, 0.0f);
  EXPECT_LE(far, 1.0f);
}

}  // namespace
}  // namespace engine::math
