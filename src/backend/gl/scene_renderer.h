// Draws a SceneDrawList with OpenGL: lit, fogged primitive instances, shadow blobs, trail ribbons
// and particle quads.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "backend/gl/gl_buffer.h"
#include "backend/gl/gl_program.h"
#include "backend/gl/primitive_meshes.h"
#include "backend/gl/scene_draw_list.h"

namespace backend {

/// One directional light, ambient light and distance fog (its colour is the camera's background).
struct Lighting {
  glm::vec3 towardLight = glm::normalize(glm::vec3(0.35f, 0.85f, -0.4f));
  glm::vec3 lightColor{0.65f};
  glm::vec3 ambient{0.45f};
  float fogStart = 45.0f;
  float fogEnd = 170.0f;
};

/// What a pass sent to the GPU: draw calls, triangles, and the vertices that the vertex stage ran
/// on (each mesh vertex once per instance).
struct DrawCounts {
  int drawCalls = 0;
  size_t triangles = 0;
  size_t vertices = 0;
};

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Needs a current context. False with the reason when a shader does not build.
  bool Init(GlslDialect dialect, std::string* error);
  /// Init in two halves (see GlProgram::Start): the programs handed to the driver and the
  /// meshes made, then, once ProgramsDone(), how the programs built.
  void Start(GlslDialect dialect);
  bool ProgramsDone() const;
  bool Finish(std::string* error);
  /// Draws into the bound framebuffer, depth test on.
  DrawCounts Draw(const SceneDrawList& list, const Lighting& lighting, glm::vec3 fogColor);
  /// Draws once, into the bound framebuffer and with nothing showing, in each way Draw draws but
  /// the impostors: a driver that makes a program's code at its first draw makes it now.
  void WarmUp();

 private:
  struct Mesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    size_t vertexCount = 0;
  };
  /// The impostor cells of a posed mesh, drawn from the layout of `version`.
  struct Atlas {
    GLuint texture = 0, framebuffer = 0, depth = 0;
    glm::ivec2 size{0};
    int version = 0;
  };
  /// A posed mesh on the GPU: a mesh per level, and its joints and palette as the shader takes them.
  struct PosedMeshes {
    std::vector<Mesh> levels;
    Atlas atlas;
    std::array<glm::vec4, engine::PosedMesh::kMaxJoints> pivots{}, axes{};
    std::array<glm::vec4, PosedMeshLevels::kMaxColors> palette{};
  };
  static void Upload(const MeshData& data, Mesh& mesh);
  static void Upload(const PosedLevel& level, Mesh& mesh);
  /// The GPU side of the library's mesh `number`, uploaded on first use.
  PosedMeshes& PosedFor(const PosedMeshLibrary& library, int number);
  /// The posed meshes, then the impostors, each after a flush of what came before.
  void DrawPosedAndImpostors(const SceneDrawList& list, const Lighting& lighting, glm::vec3 fogColor);
  void DrawPosed(const SceneDrawList& list, const Lighting& lighting, glm::vec3 fogColor);
  /// Points the posed instance attributes at the bound buffer's instances from `first` on.
  void PointPosedInstances(uint32_t first);
  /// Draws the cells of the library's mesh `number` into its atlas (made anew).
  void Bake(const PosedMeshLibrary& library, int number, PosedMeshes& posed);
  static void ReleaseAtlas(Atlas& atlas);
  void DrawImpostors(const SceneDrawList& list, const Lighting& lighting, glm::vec3 fogColor);
  void SetFog(const GlProgram& program, const Lighting& lighting, glm::vec3 fogColor, const ViewInfo& view);
  /// Notes one draw call.
  void Count(size_t triangles, size_t vertices);
  void DrawBillboards(size_t first, size_t count, glm::vec3 axisU, glm::vec3 axisV, float edge);

  GlProgram meshProgram_, flatProgram_, posedProgram_, bakeProgram_, impostorProgram_, billboardProgram_,
      colorProgram_;
  std::array<Mesh, kMeshCount> meshes_{};  // by MeshIndex
  std::vector<PosedMeshes> posed_;         // by number in the draw list's library
  StreamBuffer instanceBuffer_, posedBuffer_, impostorBuffer_, billboardBuffer_, trailBuffer_;
  GLuint billboardVao_ = 0, billboardCorners_ = 0, impostorVao_ = 0, trailVao_ = 0;
  DrawCounts counts_;
};

}  // namespace backend
