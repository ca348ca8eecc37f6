// Shows a picture as people with protanopia or deuteranopia see it (Machado, Oliveira and
// Fernandes 2009, full severity, applied to linear RGB), for checking the game's colour cues.
// Usage: simulate IN.png OUT_PREFIX   (writes OUT_PREFIX-protanopia.png and -deuteranopia.png)
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Matrix = float[3][3];

// Each row gives one output channel as weights of linear red, green and blue. A row sums to about
// 1, so greys stay grey, but the negative weights can push saturated colours outside 0..1.
constexpr Matrix kProtanopia = {{0.152286f, 1.052583f, -0.204868f},
                                {0.114503f, 0.786281f, 0.099216f},
                                {-0.003882f, -0.048116f, 1.051998f}};
constexpr Matrix kDeuteranopia = {{0.367322f, 0.860646f, -0.227968f},
                                  {0.280085f, 0.672501f, 0.047413f},
                                  {-0.011820f, 0.042940f, 0.968881f}};

// Undoes the sRGB curve, straight near black and a power above it, because the matrices mix linear
// light. Byte 128 becomes about 0.216, not 0.5.
float ToLinear(unsigned char c) {
  const float v = static_cast<float>(c) / 255.0f;
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

unsigned char ToSrgb(float v) {
  // Pure red under protanopia gives blue -0.0039; unclamped, that would round to -13 and wrap to
  // 243 as a byte.
  v = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
  const float s = v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
  return static_cast<unsigned char>(std::lround(s * 255.0f));
}

// Expects `pixels` as w * h tightly packed RGB triples and leaves them unchanged, so both
// simulations start from the same picture.
bool Write(const std::string& path, const unsigned char* pixels, int w, int h, const Matrix& m) {
  std::vector<unsigned char> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  for (size_t i = 0; i < out.size(); i += 3) {
    const float rgb[3] = {ToLinear(pixels[i]), ToLinear(pixels[i + 1]), ToLinear(pixels[i + 2])};
    for (int row = 0; row < 3; ++row)
      out[i + static_cast<size_t>(row)] =
          ToSrgb(m[row][0] * rgb[0] + m[row][1] * rgb[1] + m[row][2] * rgb[2]);
  }
  return stbi_write_png(path.c_str(), w, h, 3, out.data(), w * 3) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s IN.png OUT_PREFIX\n", argv[0]);
    return 64;
  }
  int w = 0, h = 0, channels = 0;
  // The final 3 makes stb convert any input to RGB, matching the three-byte steps in Write;
  // `channels` receives the file's own count.
  unsigned char* pixels = stbi_load(argv[1], &w, &h, &channels, 3);
  if (!pixels) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string prefix = argv[2];
  // If the first picture fails, && skips the second; the pixels are freed either way.
  const bool ok = Write(prefix + "-protanopia.png", pixels, w, h, kProtanopia) &&
                  Write(prefix + "-deuteranopia.png", pixels, w, h, kDeuteranopia);
  stbi_image_free(pixels);
  return ok ? 0 : 1;
}
