// Draws the UI sprites of assets/sprites/ from signed distances, anti-aliased, and writes them as
// PNG files. Build and run it with scripts/make-sprites.sh.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Base name of the desktop icon files that main writes, the same in every size folder.
constexpr const char* kAppId = "org.hordehighway.HordeHighway";

// Serves as both point and direction, in pixels. x grows to the right and y grows downward with
// the rows, so "up" is a negative y.
struct Vec {
  float x, y;
};
Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
Vec operator*(Vec a, float s) {
  return {a.x * s, a.y * s};
}
float Dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
float Length(Vec a) {
  return std::sqrt(Dot(a, a));
}

// Channels run from 0 to 1, and r, g, b are not multiplied by a. Paint relies on that when it
// blends, and Save writes the four values as they are.
struct Colour {
  float r, g, b, a;
};
Colour Grey(float v, float a = 1.0f) {
  return {v, v, v, a};
}
// Clamping t makes a gradient hold its end colours beyond its range. Alpha is blended along with
// the colour.
Colour Mix(Colour a, Colour b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Signed distances in pixels, negative inside.
using Shape = std::function<float(Vec)>;
// Like the other shape builders, it captures its arguments by value, so the returned function
// stays valid after the call and can be nested in further shapes.
Shape Circle(Vec c, float r) {
  return [=](Vec p) { return Length(p - c) - r; };
}
// `min` and `max` are the outer corners, rounding included, so a larger r cuts into the corners
// and does not widen the box.
Shape RoundBox(Vec min, Vec max, float r) {
  return [=](Vec p) {
    const Vec c = (min + max) * 0.5f, half = (max - min) * 0.5f;
    // Measures from the box shrunk by r on each side; the final "- r" grows it back with round
    // corners. For {4, 4} to {188, 92} with r = 42, the point (96, 4) gives q = (-50, 42), so 42 +
    // 0 - 42 = 0: exactly on the edge.
    const Vec q{std::abs(p.x - c.x) - half.x + r, std::abs(p.y - c.y) - half.y + r};
    const Vec outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
  };
}
// A line from a to b with round ends, which reach r beyond both points. The two points must
// differ, since the squared length of the line is a divisor.
Shape Capsule(Vec a, Vec b, float r) {
  return [=](Vec p) {
    const Vec pa = p - a, ba = b - a;
    // The share of the way from a to b that lies nearest to p. The clamp keeps it on the segment,
    // which is what makes the ends round.
    const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Length(pa - ba * h) - r;
  };
}
// Takes the corners in either winding order and closes the outline itself. `round` pushes the edge
// outward by that many pixels and rounds the convex corners, so the drawn shape is larger than its
// points. The list must not be empty, and neighbouring corners must differ.
Shape Polygon(std::vector<Vec> v, float round = 0.0f) {
  return [=](Vec p) {
    // d stays a squared distance through the loop, so a single square root at the end is enough.
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    // j trails i by one and starts at the last corner, so the first pass handles the closing edge.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const Vec e = v[j] - v[i], w = p - v[i];
      const Vec b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
      d = std::min(d, Dot(b, b));
      // Together these tell whether a level line from p to the right crosses this edge. Pairing >=
      // with < counts a corner shared by two edges once; otherwise the sign could flip twice
      // there.
      const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      // Each crossing flips the sign, so an odd number leaves s at -1, meaning inside.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d) - round;
  };
}
Shape Ring(Vec c, float r, float width) {
  return [=](Vec p) { return std::abs(Length(p - c) - r) - width * 0.5f; };
}
// Keeps what is in a and outside b. Holes have to be cut this way before painting, because Paint
// can only add to a pixel's alpha, not lower it.
Shape Minus(Shape a, Shape b) {
  return [=](Vec p) { return std::max(a(p), -b(p)); };
}
// Joining parts before painting gives them one common edge, so an outline made with Grow runs
// round the whole and not between the parts.
Shape Union(Shape a, Shape b) {
  return [=](Vec p) { return std::min(a(p), b(p)); };
}
// Moves the edge outward by `by` pixels. Holes shrink by the same amount, so a hole of radius 11
// grown by 4 is left with radius 7.
Shape Grow(Shape a, float by) {
  return [=](Vec p) { return a(p) - by; };
}
// Moving the shape by +by means sampling it at p - by.
Shape Offset(Shape a, Vec by) {
  return [=](Vec p) { return a(p - by); };
}
// Corners for Polygon, alternating between the outer and inner radius. The first lies straight up,
// at minus a quarter turn; five points give ten corners, 36 degrees apart.
std::vector<Vec> Star(Vec c, float outer, float inner, int points = 5) {
  std::vector<Vec> v;
  for (int i = 0; i < points * 2; ++i) {
    const float angle = -1.5707963f + 3.1415927f * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    v.push_back({c.x + std::cos(angle) * r, c.y + std::sin(angle) * r});
  }
  return v;
}

// Holds the pixels row by row and starts fully transparent. Each Paint blends over the earlier
// ones, so the order of the calls is the order of the layers, back to front.
class Canvas {
 public:
  Canvas(int width, int height)
      : w_(width), h_(height), px_(static_cast<size_t>(width) * height, {0, 0, 0, 0}) {}

  /// Paints `shape` over what is there; `fill` gives the colour at a point. `soft` widens the edge.
  void Paint(const Shape& shape, const std::function<Colour(Vec)>& fill, float soft = 1.0f) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        // Samples at the pixel's centre, so a shape edge on a whole coordinate falls between two
        // pixels and stays sharp.
        const Vec p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        // Turns distance into coverage: 0.5 on the edge, full at soft / 2 inside and none at soft
        // / 2 outside. With soft = 6 the fade runs from 3 pixels inside to 3 outside.
        const float cover = std::clamp(0.5f - shape(p) / soft, 0.0f, 1.0f);
        if (cover <= 0.0f) continue;
        Colour src = fill(p);
        src.a *= cover;
        Colour& dst = px_[static_cast<size_t>(y) * w_ + x];
        // The usual "over" blend: the new layer hides its own alpha's share of what lies beneath.
        const float a = src.a + dst.a * (1.0f - src.a);
        // A fill may be fully transparent over an empty pixel; the divisions below would then be
        // by zero.
        if (a <= 0.0f) continue;
        // Dividing by a brings the weighted sum back to a plain colour. White covering half of an
        // empty pixel gives 1 * 0.5 / 0.5 = 1: still white at alpha 0.5, with no dark fringe.
        dst.r = (src.r * src.a + dst.r * dst.a * (1.0f - src.a)) / a;
        dst.g = (src.g * src.a + dst.g * dst.a * (1.0f - src.a)) / a;
        dst.b = (src.b * src.a + dst.b * dst.a * (1.0f - src.a)) / a;
        dst.a = a;
      }
  }
  // Wraps the single colour as a fill and hands over to the version above.
  void Paint(const Shape& shape, Colour colour, float soft = 1.0f) {
    Paint(
        shape, [=](Vec) { return colour; }, soft);
  }
  /// A vertical gradient from `top` to `bottom` between the rows y0 and y1.
  static std::function<Colour(Vec)> Vertical(Colour top, Colour bottom, float y0, float y1) {
    // Rows outside y0 to y1 take the nearer end colour through Mix's clamp. y0 and y1 must differ.
    return [=](Vec p) { return Mix(top, bottom, (p.y - y0) / (y1 - y0)); };
  }

  // Writes four 8-bit channels per pixel and returns false if the file could not be written. The
  // clamp keeps values within a byte, and lround picks the nearest step, so 0.5 becomes 128.
  bool Save(const std::string& path) const {
    std::vector<unsigned char> bytes;
    bytes.reserve(px_.size() * 4);
    for (const Colour& c : px_)
      for (float v : {c.r, c.g, c.b, c.a})
        bytes.push_back(static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)));
    return stbi_write_png(path.c_str(), w_, h_, 4, bytes.data(), w_ * 4) != 0;
  }
  int width() const { return w_; }
  int height() const { return h_; }

 private:
  int w_, h_;
  std::vector<Colour> px_;
};

const Colour kOutline{0.05f, 0.06f, 0.10f, 1.0f};
const Colour kGoldDark{0.72f, 0.45f, 0.04f, 1.0f};
const Colour kGoldMid{0.98f, 0.74f, 0.14f, 1.0f};
const Colour kGoldLight{1.0f, 0.90f, 0.42f, 1.0f};

// Greyscale faces, tinted by the UI.

Canvas Button() {
  // The lip and the face share their top and sides, but the lip ends 12 rows lower. Painting the
  // face second leaves that strip showing as the button's thickness.
  Canvas c(192, 112);
  c.Paint(RoundBox({6, 14}, {186, 110}, 42), Grey(0.0f, 0.35f), 6.0f);                         // drop shadow
  c.Paint(RoundBox({4, 4}, {188, 104}, 42), Grey(0.62f));                                      // the lip
  c.Paint(RoundBox({4, 4}, {188, 92}, 42), Canvas::Vertical(Grey(1.0f), Grey(0.86f), 4, 92));  // the face
  c.Paint(RoundBox({22, 12}, {170, 38}, 13), Grey(1.0f, 0.35f), 2.0f);                         // shine
  return c;
}

Canvas Panel() {
  Canvas c(128, 128);
  c.Paint(RoundBox({2, 2}, {126, 126}, 38), Grey(1.0f));
  // Inset by 6 with the radius also 6 smaller (38 to 32), so the white rim keeps its width round
  // the corners.
  c.Paint(RoundBox({8, 8}, {120, 120}, 32), Canvas::Vertical(Grey(0.86f), Grey(0.78f), 8, 120));
  return c;
}

Canvas Pill() {
  Canvas c(96, 48);
  c.Paint(Capsule({24, 24}, {72, 24}, 22), Grey(1.0f));
  return c;
}

Canvas Glow() {
  Canvas c(128, 128);
  c.Paint(Circle({64, 64}, 64), [](Vec p) {
    const float t = std::clamp(Length(p - Vec{64, 64}) / 64.0f, 0.0f, 1.0f);
    // White throughout, with only the alpha fading. Squaring makes it fall quickly near the
    // middle: at 32 pixels, half the radius, alpha is 0.25.
    return Grey(1.0f, (1.0f - t) * (1.0f - t));
  });
  return c;
}

Canvas Dial() {
  Canvas c(192, 192);
  const Vec centre{96, 96};
  c.Paint(Circle(centre, 94), Grey(0.55f));
  c.Paint(Circle(centre, 86), Canvas::Vertical(Grey(1.0f), Grey(0.88f), 10, 182));
  // Ticks over the needle's sweep: 50 degrees either side of straight up.
  for (int i = 0; i <= 10; ++i) {
    // Runs from -50 degrees at i = 0 through 0 at i = 5 to +50 at i = 10, turned into radians.
    const float angle = (-50.0f + 10.0f * static_cast<float>(i)) * 3.1415927f / 180.0f;
    // Angle 0 points straight up and positive angles lean right; cos is negated because y grows
    // downward.
    const Vec dir{std::sin(angle), -std::cos(angle)};
    // The first, middle and last ticks start nearer the centre and are thicker. Their outer ends
    // match the others' at 78.
    const float inner = i % 5 == 0 ? 58.0f : 66.0f;
    c.Paint(Capsule(centre + dir * inner, centre + dir * 78.0f, i % 5 == 0 ? 3.5f : 2.2f), Grey(0.25f));
  }
  return c;
}

// Icons in white, tinted by the UI.

Canvas Play() {
  Canvas c(96, 96);
  c.Paint(Polygon({{28, 18}, {80, 48}, {28, 78}}, 7), Grey(1.0f));
  return c;
}

Canvas Retry() {
  Canvas c(96, 96);
  const Vec centre{48, 50};
  // Three quarters of a ring, open at the top right, with an arrow head at its end.
  const Shape ring = Ring(centre, 30, 11);
  // The wedge starts at the ring's centre and passes the canvas edges, so it cuts the stroke
  // through its full width.
  const Shape gap = Polygon({{48, 50}, {48, 0}, {96, 0}, {96, 40}});
  c.Paint(Minus(ring, gap), Grey(1.0f));
  // The tip lies at y = 20, the middle of the stroke at the top of the ring (50 - 30). The head
  // starts left of the cut at x = 48 and so covers the stroke's end.
  c.Paint(Polygon({{36, 6}, {64, 20}, {38, 36}}, 2), Grey(1.0f));
  return c;
}

Canvas Hand() {
  Canvas c(128, 128);
  Shape hand = Capsule({62, 18}, {62, 70}, 13);
  hand = Union(hand, RoundBox({40, 58}, {104, 120}, 20));
  hand = Union(hand, Capsule({44, 88}, {24, 66}, 11));
  hand = Union(hand, Capsule({82, 56}, {82, 70}, 11));
  hand = Union(hand, Capsule({98, 62}, {98, 74}, 10));
  // The grown copy goes first; the hand painted over it leaves a dark border 5 pixels wide.
  c.Paint(Grow(hand, 5), kOutline);
  c.Paint(hand, Canvas::Vertical(Grey(1.0f), Grey(0.88f), 10, 120));
  return c;
}

Canvas Fuel() {
  Canvas c(96, 96);
  Shape can = RoundBox({22, 28}, {74, 88}, 9);
  can = Union(can, Minus(RoundBox({22, 12}, {52, 34}, 7), RoundBox({30, 18}, {46, 30}, 3)));
  can = Union(can, Capsule({64, 26}, {78, 12}, 5));
  c.Paint(can, Grey(1.0f));
  // Translucent black over opaque white gives grey without lowering alpha: one bar leaves 0.65,
  // and where both cross 0.65 * 0.65 is about 0.42.
  c.Paint(Capsule({36, 48}, {60, 72}, 4), Grey(0.0f, 0.35f));
  c.Paint(Capsule({60, 48}, {36, 72}, 4), Grey(0.0f, 0.35f));
  return c;
}

Canvas Pause() {
  Canvas c(96, 96);
  for (float x : {27.0f, 55.0f}) c.Paint(RoundBox({x, 20}, {x + 15, 76}, 4), Grey(1.0f));
  return c;
}

Canvas Speaker() {
  Canvas c(96, 96);
  c.Paint(Polygon({{12, 36}, {30, 36}, {50, 16}, {50, 80}, {30, 60}, {12, 60}}, 3), Grey(1.0f));
  // Two sound waves: right-hand halves of rings round the cone.
  const Shape leftHalf = Polygon({{0, 0}, {56, 0}, {56, 96}, {0, 96}});
  // Both rings share the centre (54, 48). Removing everything left of x = 56 leaves only the arcs
  // that open towards the cone.
  for (float r : {16.0f, 30.0f}) c.Paint(Minus(Ring({54, 48}, r, 6), leftHalf), Grey(1.0f));
  return c;
}

Canvas Note() {
  Canvas c(96, 96);
  Shape note = Circle({36, 70}, 14);
  note = Union(note, RoundBox({43, 14}, {51, 70}, 2));
  note = Union(note, Polygon({{47, 14}, {78, 28}, {78, 42}, {47, 30}}, 1));
  c.Paint(note, Grey(1.0f));
  return c;
}

/// The frame round the focused button: a rounded outline, sliced by the UI.
Canvas Focus() {
  Canvas c(96, 96);
  c.Paint(Minus(RoundBox({2, 2}, {94, 94}, 34), RoundBox({11, 11}, {85, 85}, 26)), Grey(1.0f));
  return c;
}

Canvas Camera() {
  Canvas c(96, 96);
  const Shape body = Union(RoundBox({10, 30}, {86, 80}, 10), RoundBox({32, 20}, {60, 36}, 5));
  // The body's hole has radius 17 and the disc painted into it 10, which leaves a clear ring 7
  // pixels wide as the lens.
  c.Paint(Minus(body, Circle({48, 55}, 17)), Grey(1.0f));
  c.Paint(Circle({48, 55}, 10), Grey(1.0f));
  return c;
}

/// The language: a globe of meridian and parallels.
Canvas Globe() {
  Canvas c(96, 96);
  Shape globe = Ring({48, 48}, 36, 6);
  globe = Union(globe, Capsule({48, 14}, {48, 82}, 3));
  globe = Union(globe, Capsule({14, 48}, {82, 48}, 3));
  globe = Union(globe, Capsule({24, 28}, {72, 28}, 3));
  globe = Union(globe, Capsule({24, 68}, {72, 68}, 3));
  // Only the inner ring loses the band from y = 40 to 56, since Minus is applied before Union. Its
  // arcs remain above and below the middle bar.
  globe = Union(globe, Minus(Ring({48, 48}, 22, 5), Polygon({{0, 40}, {96, 40}, {96, 56}, {0, 56}})));
  c.Paint(globe, Grey(1.0f));
  return c;
}

/// The text size: a large T beside a small one.
Canvas TextSize() {
  Canvas c(96, 96);
  Shape letters = Union(Capsule({10, 18}, {54, 18}, 5), Capsule({32, 18}, {32, 80}, 5));
  letters = Union(letters, Union(Capsule({56, 44}, {86, 44}, 4), Capsule({71, 44}, {71, 80}, 4)));
  c.Paint(letters, Grey(1.0f));
  return c;
}

/// Motion: a ball with speed lines behind it.
Canvas Motion() {
  Canvas c(96, 96);
  Shape motion = Circle({62, 48}, 20);
  // Each pair is a row and the x where its line starts. The lines are equally long, so the middle
  // one, starting at 8 and not 18, sits further back.
  for (auto [y, from] : {std::pair{30.0f, 18.0f}, {48.0f, 8.0f}, {66.0f, 18.0f}})
    motion = Union(motion, Capsule({from, y}, {from + 18.0f, y}, 4));
  c.Paint(motion, Grey(1.0f));
  return c;
}

// Full-colour pieces, shown untinted.

/// A coin's metal: rim, face gradient (light at the top) and the emblem's highlight.
struct Metal {
  // `dark` makes the rim, the groove and the emblem's shadow, `light` to `mid` the face from top
  // to bottom, and `shine` the emblem itself.
  Colour dark, mid, light, shine;
};

const Metal kGold{kGoldDark, kGoldMid, kGoldLight, {1.0f, 0.96f, 0.70f, 1.0f}};

/// A coin with `emblem` (centred on the coin) pressed into its face.
Canvas CoinWith(const Metal& metal, const Shape& emblem) {
  // The emblem is used where it stands, so it has to be built around (64, 64). The groove covers
  // the radii 39 to 43; an emblem should stay inside it.
  Canvas c(128, 128);
  const Vec centre{64, 64};
  const Colour pressed{metal.dark.r, metal.dark.g, metal.dark.b, 0.8f};
  c.Paint(Circle(centre + Vec{0, 4}, 60), Grey(0.0f, 0.3f), 3.0f);
  c.Paint(Circle(centre, 60), metal.dark);
  c.Paint(Circle(centre, 52), Canvas::Vertical(metal.light, metal.mid, 12, 116));
  c.Paint(Ring(centre, 41, 4), Colour{metal.dark.r, metal.dark.g, metal.dark.b, 0.55f});
  // The same emblem 3 pixels lower, painted first so that just a dark sliver shows under the
  // bright one.
  c.Paint(Offset(emblem, {0, 3}), pressed);
  c.Paint(emblem, metal.shine);
  c.Paint(Capsule({36, 40}, {50, 28}, 6), Grey(1.0f, 0.45f), 2.0f);
  return c;
}

Canvas Coin() {
  return CoinWith(kGold, Polygon(Star({64, 64}, 27, 11), 2));
}

// The skins' coins.

Canvas RoseCoin() {
  const Metal rose{{0.62f, 0.22f, 0.20f, 1.0f},
                   {0.93f, 0.52f, 0.46f, 1.0f},
                   {1.0f, 0.80f, 0.72f, 1.0f},
                   {1.0f, 0.93f, 0.88f, 1.0f}};
  // A heart: two round lobes over a point.
  const Shape heart = Union(Union(Circle({53, 57}, 13), Circle({75, 57}, 13)),
                            Polygon({{41.5f, 62}, {86.5f, 62}, {64, 88}}, 1));
  // At x = 64 the lobes reach down to about y = 63.9, below the polygon's top at 62, so no gap
  // opens between the three parts.
  return CoinWith(rose, heart);
}

Canvas FrostCoin() {
  const Metal silver{{0.36f, 0.46f, 0.60f, 1.0f},
                     {0.72f, 0.80f, 0.90f, 1.0f},
                     {0.95f, 0.98f, 1.0f, 1.0f},
                     {1.0f, 1.0f, 1.0f, 1.0f}};
  // A snowflake: three crossing bars with a small branch near each end.
  Shape flake = Circle({64, 64}, 5);
  // Six arms 60 degrees apart; opposite arms line up into the three bars.
  for (int i = 0; i < 6; ++i) {
    const float angle = 3.1415927f * static_cast<float>(i) / 3.0f;
    const Vec dir{std::cos(angle), std::sin(angle)};
    const Vec side{-dir.y, dir.x};
    const Vec tip = Vec{64, 64} + dir * 26.0f, fork = Vec{64, 64} + dir * 16.0f;
    flake = Union(flake, Capsule({64, 64}, tip, 3.2f));
    // Equal steps along and across the arm send the branch off at 45 degrees. It ends 23 pixels
    // out, short of the tip at 26.
    flake = Union(flake, Capsule(fork, fork + dir * 7.0f + side * 7.0f, 2.4f));
    flake = Union(flake, Capsule(fork, fork + dir * 7.0f - side * 7.0f, 2.4f));
  }
  return CoinWith(silver, flake);
}

Canvas ToxicCoin() {
  const Metal toxic{{0.20f, 0.42f, 0.06f, 1.0f},
                    {0.55f, 0.85f, 0.12f, 1.0f},
                    {0.85f, 1.0f, 0.45f, 1.0f},
                    {0.94f, 1.0f, 0.70f, 1.0f}};
  // A trefoil: three blades of a ring around a hub.
  Shape blades = Circle({64, 64}, 6);
  for (int i = 0; i < 3; ++i) {
    // Starts straight up and advances by a third of a turn.
    const float angle = -1.5707963f + 2.0943951f * static_cast<float>(i);
    const Vec dir{std::cos(angle), std::sin(angle)};
    // 0.52 radians is about 30 degrees, so a blade spans about 60 and the gap to the next one is
    // as wide.
    const Vec left{std::cos(angle - 0.52f), std::sin(angle - 0.52f)};
    const Vec right{std::cos(angle + 0.52f), std::sin(angle + 0.52f)};
    const Shape wedge =
        Polygon({Vec{64, 64} + dir * 4.0f, Vec{64, 64} + left * 40.0f, Vec{64, 64} + right * 40.0f});
    // Trims the wedge to the radii 10 to 28, clear of the hub's 6. The wedge's straight far side
    // is at least 34 pixels from the centre, beyond the cut at 28, so the blade ends in an arc.
    blades = Union(
        blades, Minus(Minus(wedge, Circle({64, 64}, 10)), Minus(Circle({64, 64}, 60), Circle({64, 64}, 28))));
  }
  return CoinWith(toxic, blades);
}

Canvas StarIcon() {
  Canvas c(128, 128);
  // Set 4 pixels below the middle because a five-pointed star reaches further up than down: 58
  // above its centre but only about 47 below.
  const Vec centre{64, 68};
  c.Paint(Offset(Polygon(Star(centre, 58, 26), 6), {0, 5}), Grey(0.0f, 0.3f), 3.0f);
  c.Paint(Polygon(Star(centre, 58, 26), 6), kGoldDark);
  c.Paint(Polygon(Star(centre, 48, 21), 4), Canvas::Vertical(kGoldLight, kGoldMid, 20, 110));
  c.Paint(Capsule({48, 44}, {58, 36}, 5), Grey(1.0f, 0.5f), 2.0f);
  return c;
}

Canvas Key() {
  Canvas c(128, 128);
  Shape key = Minus(Circle({38, 64}, 26), Circle({38, 64}, 11));
  key = Union(key, RoundBox({56, 57}, {118, 71}, 4));
  // The teeth start at y = 70, one pixel inside the shaft that ends at 71, so they join without a
  // seam.
  key = Union(key, RoundBox({92, 70}, {102, 88}, 2));
  key = Union(key, RoundBox({106, 70}, {116, 82}, 2));
  c.Paint(Grow(key, 4), kGoldDark);
  c.Paint(key, Canvas::Vertical(kGoldLight, kGoldMid, 38, 90));
  return c;
}

Canvas Chest() {
  Canvas c(128, 128);
  const Colour wood{0.58f, 0.32f, 0.13f, 1.0f}, woodDark{0.40f, 0.20f, 0.07f, 1.0f};
  c.Paint(RoundBox({10, 34}, {118, 116}, 12), kOutline);
  c.Paint(RoundBox({16, 58}, {112, 110}, 6), Canvas::Vertical(wood, woodDark, 58, 110));
  // The lid ends at the row where the box begins, 58. The bands and the lock come later because
  // they cross that joint.
  c.Paint(RoundBox({16, 40}, {112, 58}, 8), Canvas::Vertical(Mix(wood, Grey(1.0f), 0.15f), wood, 40, 58));
  for (float x : {34.0f, 94.0f}) c.Paint(RoundBox({x - 6, 38}, {x + 6, 112}, 2), kGoldMid);
  c.Paint(RoundBox({52, 50}, {76, 78}, 5), kGoldDark);
  c.Paint(RoundBox({56, 54}, {72, 74}, 4), kGoldLight);
  c.Paint(Circle({64, 62}, 3.5f), kOutline);
  return c;
}

// The skins' play controls: a whole button (not sliced) of the play control's shape, 512 x 184
// pixels for its 640 x 230 canvas units, with the play icon where the label leaves room for it.

Canvas PlayControl(Colour top, Colour bottom, Colour icon) {
  Canvas c(512, 184);
  // The lip and the lower end of the face are darkened from `bottom`, so a caller may pass the
  // same colour twice, as PlayClassic does, and still get shading.
  const Colour lip{bottom.r * 0.62f, bottom.g * 0.62f, bottom.b * 0.62f, 1.0f};
  const Colour base{bottom.r * 0.86f, bottom.g * 0.86f, bottom.b * 0.86f, 1.0f};
  c.Paint(RoundBox({5, 12}, {507, 182}, 37), Grey(0.0f, 0.35f), 5.0f);                   // drop shadow
  c.Paint(RoundBox({3, 3}, {509, 174}, 37), lip);                                        // the lip
  c.Paint(RoundBox({3, 3}, {509, 164}, 37), Canvas::Vertical(top, base, 3, 164));        // the face
  c.Paint(RoundBox({40, 10}, {472, 44}, 16), Colour{top.r, top.g, top.b, 0.35f}, 2.0f);  // shine
  const Vec centre{120, 86};
  c.Paint(Polygon({centre + Vec{-16, -24}, centre + Vec{25.6f, 0}, centre + Vec{-16, 24}}, 5.6f), icon);
  return c;
}

// Shared by the classic play control and its blob on the palette, so both change together.
const Colour kPlayGreen{0.23f, 0.82f, 0.44f, 1.0f};

Canvas PlayClassic() {
  return PlayControl(kPlayGreen, kPlayGreen, Grey(1.0f));
}

Canvas PlaySunset() {
  return PlayControl({1.0f, 0.66f, 0.20f, 1.0f}, {0.93f, 0.27f, 0.45f, 1.0f}, {1.0f, 0.93f, 0.50f, 1.0f});
}

Canvas PlayFrost() {
  return PlayControl({0.78f, 0.95f, 1.0f, 1.0f}, {0.30f, 0.64f, 0.96f, 1.0f}, {0.06f, 0.16f, 0.38f, 1.0f});
}

Canvas PlayToxic() {
  return PlayControl({0.84f, 1.0f, 0.30f, 1.0f}, {0.38f, 0.80f, 0.10f, 1.0f}, {0.10f, 0.17f, 0.04f, 1.0f});
}

/// The skin chooser's icon: a painter's palette with a blob of each skin's colour.
Canvas Palette() {
  Canvas c(128, 128);
  const Shape board = Minus(Union(Circle({64, 66}, 50), Circle({88, 88}, 28)), Circle({92, 90}, 11));
  c.Paint(Offset(board, {0, 4}), Grey(0.0f, 0.3f), 3.0f);
  // The grown board also narrows the thumb hole, from 11 to 7, so the hole gets a dark border like
  // the outside.
  c.Paint(Grow(board, 4), kOutline);
  c.Paint(board, Canvas::Vertical({0.98f, 0.88f, 0.66f, 1.0f}, {0.86f, 0.68f, 0.42f, 1.0f}, 16, 118));
  const struct {
    Vec at;
    Colour colour;
  } blobs[] = {{{40, 52}, kPlayGreen},
               {{64, 36}, {1.0f, 0.50f, 0.30f, 1.0f}},
               {{90, 48}, {0.35f, 0.68f, 0.98f, 1.0f}},
               {{42, 82}, {0.72f, 0.95f, 0.20f, 1.0f}}};
  for (const auto& blob : blobs) {
    c.Paint(Circle(blob.at, 11), blob.colour);
    c.Paint(Circle(blob.at + Vec{-3, -3}, 3.5f), Grey(1.0f, 0.5f), 1.5f);
  }
  return c;
}

Canvas ChestOpen() {
  Canvas c(128, 128);
  const Colour wood{0.58f, 0.32f, 0.13f, 1.0f}, woodDark{0.40f, 0.20f, 0.07f, 1.0f};
  // The lid stands open behind the box, and light pours out of it.
  c.Paint(RoundBox({14, 6}, {114, 44}, 10), kOutline);
  // The chest's wood gradient reversed: the lid is lighter at the bottom, near the light.
  c.Paint(RoundBox({20, 12}, {108, 40}, 6), Canvas::Vertical(woodDark, wood, 12, 40));
  // Painted after the lid and before the box, so the glow falls on the lid while the box hides its
  // lower part. Alpha fades evenly from 0.9 at the centre to 0 at the rim.
  c.Paint(Circle({64, 54}, 40), [](Vec p) {
    const float t = std::clamp(Length(p - Vec{64, 54}) / 40.0f, 0.0f, 1.0f);
    return Colour{1.0f, 0.92f, 0.55f, (1.0f - t) * 0.9f};
  });
  c.Paint(RoundBox({10, 52}, {118, 116}, 12), kOutline);
  c.Paint(RoundBox({16, 58}, {112, 110}, 6), Canvas::Vertical(wood, woodDark, 58, 110));
  // Starts at y = 46, above the box's outline at 52, so it has to come after the box to show over
  // its edge.
  c.Paint(RoundBox({22, 46}, {106, 62}, 6), Canvas::Vertical(kGoldLight, kGoldMid, 46, 62));
  for (float x : {34.0f, 94.0f}) c.Paint(RoundBox({x - 6, 56}, {x + 6, 112}, 2), kGoldMid);
  return c;
}

Canvas Coins() {
  Canvas c(128, 128);
  // Three stacked coins, seen from the side, and one standing in front.
  for (int i = 0; i < 4; ++i) {
    // Works upward from the bottom. A coin is 20 rows tall but the step is 14, so each covers the
    // top 6 rows of the one beneath and must be painted after it.
    const float y = 104.0f - 14.0f * static_cast<float>(i);
    c.Paint(RoundBox({18, y - 12}, {82, y + 8}, 10), kGoldDark);
    c.Paint(RoundBox({20, y - 12}, {80, y + 2}, 8), Canvas::Vertical(kGoldLight, kGoldMid, y - 12, y + 2));
  }
  const Vec centre{84, 78};
  c.Paint(Circle(centre, 36), kGoldDark);
  c.Paint(Circle(centre, 30), Canvas::Vertical(kGoldLight, kGoldMid, 48, 108));
  c.Paint(Polygon(Star(centre, 16, 7), 1.5f), Colour{1.0f, 0.96f, 0.70f, 1.0f});
  return c;
}

Canvas Gem() {
  Canvas c(128, 128);
  const Colour deep{0.45f, 0.12f, 0.70f, 1.0f}, mid{0.70f, 0.35f, 0.95f, 1.0f},
      light{0.90f, 0.75f, 1.0f, 1.0f};
  const std::vector<Vec> outline{{64, 118}, {118, 52}, {96, 22}, {32, 22}, {10, 52}};
  c.Paint(Grow(Polygon(outline), 5), kOutline);
  c.Paint(Polygon(outline), Canvas::Vertical(mid, deep, 22, 118));
  // The upper part is painted over the body with its own gradient, which makes the facet edge at y
  // = 52 visible.
  c.Paint(Polygon({{32, 22}, {96, 22}, {118, 52}, {10, 52}}), Canvas::Vertical(light, mid, 22, 52));
  c.Paint(Polygon({{44, 52}, {84, 52}, {64, 112}}), Colour{1.0f, 1.0f, 1.0f, 0.18f});
  c.Paint(Capsule({38, 32}, {54, 30}, 4), Grey(1.0f, 0.7f), 2.0f);
  return c;
}

// Upgrade icons, white and tinted by the UI.

Canvas Gear() {
  Canvas c(96, 96);
  const Vec centre{48, 48};
  Shape gear = Circle(centre, 30);
  for (int i = 0; i < 8; ++i) {
    const float angle = 3.1415927f * 2.0f * static_cast<float>(i) / 8.0f;
    const Vec dir{std::cos(angle), std::sin(angle)};
    // The teeth start at 28, inside the body's radius of 30, so they merge with it. Their round
    // ends reach 38 + 7 = 45, within the 48 to the canvas edge.
    gear = Union(gear, Capsule(centre + dir * 28.0f, centre + dir * 38.0f, 7));
  }
  c.Paint(Minus(gear, Circle(centre, 12)), Grey(1.0f));
  return c;
}

Canvas Shield() {
  Canvas c(96, 96);
  const std::vector<Vec> outline{{48, 88}, {16, 64}, {16, 16}, {48, 8}, {80, 16}, {80, 64}};
  c.Paint(Polygon(outline, 4), Grey(1.0f));
  // A faint dark layer over the left half only, with its straight side on the middle line, so the
  // shield looks folded.
  c.Paint(Polygon({{48, 76}, {26, 58}, {26, 22}, {48, 16}}, 1), Grey(0.0f, 0.25f));
  return c;
}

Canvas Gun() {
  Canvas c(96, 96);
  Shape gun = RoundBox({10, 30}, {86, 50}, 6);        // barrel and body
  gun = Union(gun, RoundBox({14, 44}, {40, 82}, 6));  // grip
  gun = Union(gun, RoundBox({58, 22}, {70, 32}, 2));  // sight
  // The opening is cut from the guard alone before the join, so it takes nothing from the body or
  // the grip.
  gun = Union(gun, Minus(RoundBox({36, 46}, {58, 66}, 8), RoundBox({42, 46}, {52, 60}, 4)));  // guard
  c.Paint(gun, Grey(1.0f));
  c.Paint(RoundBox({56, 36}, {84, 42}, 2), Grey(0.0f, 0.3f));
  return c;
}

// The upgrade cards: a sliced face with a lip, in colour when it can be bought, grey when not.

Canvas UpgradeFace(Colour top, Colour bottom, Colour lip) {
  // Both card states go through here with the same geometry, so switching between them changes
  // only the colours.
  Canvas c(128, 128);
  c.Paint(RoundBox({6, 12}, {122, 126}, 30), Grey(0.0f, 0.35f), 6.0f);
  c.Paint(RoundBox({4, 4}, {124, 122}, 30), lip);
  c.Paint(RoundBox({4, 4}, {124, 110}, 30), Canvas::Vertical(top, bottom, 4, 110));
  c.Paint(RoundBox({14, 10}, {114, 30}, 10), Grey(1.0f, 0.22f), 2.0f);
  return c;
}

Canvas UpgradeOn() {
  return UpgradeFace({0.26f, 0.60f, 1.0f, 1.0f}, {0.13f, 0.38f, 0.86f, 1.0f}, {0.07f, 0.22f, 0.55f, 1.0f});
}

Canvas UpgradeOff() {
  return UpgradeFace({0.42f, 0.45f, 0.52f, 1.0f}, {0.30f, 0.33f, 0.40f, 1.0f}, {0.18f, 0.20f, 0.26f, 1.0f});
}

/// The night sky behind the loading screen: light at the top, dark at the bottom.
Canvas Night() {
  Canvas c(8, 256);
  // Reaches 10 pixels past the canvas on every side, so the soft edge falls outside and each pixel
  // is fully covered. Eight columns suffice, as the colour varies only by row.
  c.Paint(RoundBox({-10, -10}, {18, 266}, 0),
          Canvas::Vertical({0.13f, 0.17f, 0.32f, 1.0f}, {0.03f, 0.04f, 0.08f, 1.0f}, 0, 256));
  return c;
}

/// The game's icon at `size` pixels: a night road up to the horizon, zombies on it and the car.
Canvas AppIcon(int size) {
  Canvas c(size, size);
  // Positions and radii are given for a 512-pixel icon and scaled by s. At size 16, s is 0.03125
  // and the tile's corner radius of 96 becomes 3.
  const float s = static_cast<float>(size) / 512.0f;
  auto at = [s](float x, float y) { return Vec{x * s, y * s}; };
  const Shape tile = RoundBox(at(16, 16), at(496, 496), 96 * s);
  c.Paint(tile, Canvas::Vertical({0.16f, 0.22f, 0.42f, 1.0f}, {0.04f, 0.05f, 0.10f, 1.0f}, 16 * s, 496 * s));
  // Cuts a shape to the tile by taking the larger distance. The road and its borders need it,
  // since they run down to y = 512 while the tile ends at 496. The inner function copies both
  // shapes and so outlives the call.
  auto onTile = [&](const Shape& shape) { return [=](Vec p) { return std::max(shape(p), tile(p)); }; };
  c.Paint(onTile(Polygon({at(214, 150), at(298, 150), at(470, 512), at(42, 512)})),
          Colour{0.18f, 0.19f, 0.23f, 1});
  for (float side : {-1.0f, 1.0f}) {
    // These ends are the road polygon's own corners, 256 -/+ 42 at the top and 256 -/+ 214 at the
    // bottom. Change both together.
    const Vec top = at(256 + side * 42, 150), bottom = at(256 + side * 214, 512);
    c.Paint(onTile(Capsule(top, bottom, 9 * s)), Colour{0.92f, 0.25f, 0.22f, 1});
  }
  for (float y : {180.0f, 250.0f, 340.0f})
    c.Paint(RoundBox(at(250, y), at(262, y + 40), 4 * s), Grey(1.0f, 0.9f));
  // Zombies: green heads over dark bodies, arms out.
  const Colour skin{0.45f, 0.78f, 0.35f, 1}, rags{0.22f, 0.30f, 0.55f, 1};
  const struct { float x, y, scale; } zombies[] = {{196, 214, 0.55f}, {318, 238, 0.7f}, {250, 190, 0.45f}};
  // k scales the figure's offsets and thicknesses, while x and y place it. The head is painted
  // last and covers the top of the body.
  for (auto [x, y, k] : zombies) {
    c.Paint(Capsule(at(x, y + 40 * k), at(x, y + 120 * k), 26 * k * s), rags);
    c.Paint(Capsule(at(x - 10 * k, y + 60 * k), at(x - 60 * k, y + 50 * k), 10 * k * s), skin);
    c.Paint(Capsule(at(x + 10 * k, y + 60 * k), at(x + 60 * k, y + 50 * k), 10 * k * s), skin);
    c.Paint(Circle(at(x, y + 12 * k), 28 * k * s), skin);
  }
  // The car, seen from behind.
  c.Paint(RoundBox(at(150, 318), at(362, 452), 30 * s), kOutline);
  // Sits higher and narrower than the dark box before it, which stays visible as an outline at the
  // sides and below.
  c.Paint(RoundBox(at(162, 300), at(350, 440), 26 * s),
          Canvas::Vertical({0.95f, 0.28f, 0.24f, 1}, {0.70f, 0.12f, 0.12f, 1}, 300 * s, 440 * s));
  c.Paint(RoundBox(at(190, 316), at(322, 370), 14 * s), Colour{0.30f, 0.55f, 0.75f, 1});
  for (float x : {176.0f, 300.0f}) c.Paint(RoundBox(at(x, 394), at(x + 36, 412), 6 * s), kGoldLight);
  c.Paint(RoundBox(at(140, 430), at(190, 470), 10 * s), kOutline);
  c.Paint(RoundBox(at(322, 430), at(372, 470), 10 * s), kOutline);
  return c;
}

}  // namespace

// The first argument replaces the output folder, which must already exist; the second, if given,
// is the root for the desktop icons. A failed write is reported and counted but does not stop the
// rest, and the exit status is 1 if there was one.
int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "assets/sprites";
  // Pairs each file name, without its extension, with the function that draws it. A new sprite
  // needs an entry here to be written.
  const struct {
    const char* name;
    Canvas (*draw)();
  } sprites[] = {
      {"button", Button},
      {"panel", Panel},
      {"pill", Pill},
      {"glow", Glow},
      {"dial", Dial},
      {"play", Play},
      {"retry", Retry},
      {"hand", Hand},
      {"fuel", Fuel},
      {"coin", Coin},
      {"star", StarIcon},
      {"key", Key},
      {"chest", Chest},
      {"night", Night},
      {"palette", Palette},
      {"play-classic", PlayClassic},
      {"play-sunset", PlaySunset},
      {"play-frost", PlayFrost},
      {"play-toxic", PlayToxic},
      {"coin-rose", RoseCoin},
      {"coin-frost", FrostCoin},
      {"coin-toxic", ToxicCoin},
      {"chest_open", ChestOpen},
      {"coins", Coins},
      {"gem", Gem},
      {"gear", Gear},
      {"shield", Shield},
      {"gun", Gun},
      {"upgrade_on", UpgradeOn},
      {"upgrade_off", UpgradeOff},
      {"pause", Pause},
      {"speaker", Speaker},
      {"note", Note},
      {"camera", Camera},
      {"globe", Globe},
      {"text", TextSize},
      {"motion", Motion},
      {"focus", Focus},
  };
  int failed = 0;
  for (const auto& sprite : sprites) {
    const Canvas canvas = sprite.draw();
    const std::string path = dir + "/" + sprite.name + ".png";
    if (canvas.Save(path)) {
      std::printf("%s %dx%d\n", path.c_str(), canvas.width(), canvas.height());
    } else {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      ++failed;
    }
  }
  // The desktop icon in the hicolor sizes, when a folder for them is given.
  if (argc > 2) {
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
      const std::string folder =
          std::string(argv[2]) + "/" + std::to_string(size) + "x" + std::to_string(size);
      const std::string path = folder + "/" + kAppId + ".png";
      // Makes the parent folders too and accepts ones that exist. This overload throws on an error
      // and does not add to `failed`.
      std::filesystem::create_directories(folder);
      // Draws the icon anew for each size instead of scaling one picture, so edges stay about one
      // pixel soft even at 16.
      if (AppIcon(size).Save(path)) {
        std::printf("%s\n", path.c_str());
      } else {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        ++failed;
      }
    }
  }
  return failed == 0 ? 0 : 1;
}
