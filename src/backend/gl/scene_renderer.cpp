// The 3D pass: shaders, primitive meshes and the per-frame instance streams.
#include "backend/gl/scene_renderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace backend {

namespace {

constexpr const char* kFog = R"(
uniform vec3 uFogColor;
uniform vec2 uFog;
float FogAmount(vec3 fromEye) {
  return clamp((length(fromEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
}
)";

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec3 vNormal;
out vec3 vFromEye;
flat out vec4 vColor;  // one colour per instance
void main() {
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
  vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
  vFromEye = world.xyz - uEye;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec3 vFromEye;
flat in vec4 vColor;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
layout(location = 0) out vec4 outColor;
void main() {
  float diffuse = max(dot(normalize(vNormal), uTowardLight), 0.0);
  vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse);
  outColor = vec4(mix(lit, uFogColor, FogAmount(vFromEye)), vColor.a);
}
)";

// A posed mesh: each vertex turns about its joint by the instance's angle for that joint (Rodrigues'
// rotation about the joint's axis through its pivot), then goes through the instance's placement.
// Its colour is its part's from the palette, or the instance's tint.
constexpr const char* kPosedVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aPart;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec4 aAngles0;
layout(location = 12) in vec4 aAngles1;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec4 uJointPivot[8];
uniform vec4 uJointAxis[8];
uniform vec4 uPalette[16];  // alpha below 0: the instance's colour
out vec3 vNormal;
out vec3 vFromEye;
flat out vec4 vColor;
vec3 Turn(vec3 v, vec3 k, float c, float s) {
  return v * c + cross(k, v) * s + k * (dot(k, v) * (1.0 - c));
}
void main() {
  vec3 position = aPosition;
  vec3 normal = aNormal;
  int joint = int(aPart.x);
  if (joint >= 0) {
    vec4 four = joint < 4 ? aAngles0 : aAngles1;
    int j = joint < 4 ? joint : joint - 4;
    float angle = j == 0 ? four.x : j == 1 ? four.y : j == 2 ? four.z : four.w;
    float c = cos(angle), s = sin(angle);
    vec3 pivot = uJointPivot[joint].xyz;
    vec3 axis = uJointAxis[joint].xyz;
    position = pivot + Turn(position - pivot, axis, c, s);
    normal = Turn(normal, axis, c, s);
  }
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(position, 1.0);
  vNormal = mat3(aNormal0, aNormal1, aNormal2) * normal;
  vFromEye = world.xyz - uEye;
  vec4 part = uPalette[int(aPart.y)];
  vColor = part.a < 0.0 ? aColor : part;
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kBillboardVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uAxisU;
uniform vec3 uAxisV;
out vec2 vCorner;
out vec4 vColor;
out vec3 vFromEye;
void main() {
  vec3 world = aCenterSize.xyz + (aCorner.x * uAxisU + aCorner.y * uAxisV) * aCenterSize.w;
  vCorner = aCorner;
  vColor = aColor;
  vFromEye = world - uEye;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kBillboardFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vFromEye;
uniform float uEdge;
layout(location = 0) out vec4 outColor;
void main() {
  float r = length(vCorner);
  if (r > 1.0) discard;
  float alpha = vColor.a * (1.0 - smoothstep(uEdge, 1.0, r)) * (1.0 - FogAmount(vFromEye));
  outColor = vec4(vColor.rgb, alpha);
}
)";

constexpr const char* kColorVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec4 vColor;
out vec3 vFromEye;
void main() {
  vColor = aColor;
  vFromEye = aPosition - uEye;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kColorFragment = R"(
in vec4 vColor;
in vec3 vFromEye;
layout(location = 0) out vec4 outColor;
void main() {
  outColor = vec4(vColor.rgb, vColor.a * (1.0 - FogAmount(vFromEye)));
}
)";

constexpr float kParticleEdge = 0.6f;  // particles are discs with a soft rim
constexpr float kBlobEdge = 0.3f;      // blobs are darkest in the middle and fade out

void StartProgram(GlProgram& program, GlslDialect dialect, const char* vertex, const char* fragment) {
  program.Start(dialect, vertex, std::string(kFog) + fragment);
}

bool FinishProgram(GlProgram& program, const char* what, std::string* error) {
  if (program.Finish(error)) return true;
  if (error) *error = std::string(what) + " " + *error;
  return false;
}

void SetMatrix(const GlProgram& program, const char* name, const glm::mat4& m) {
  gl.UniformMatrix4fv(program.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

void SetVec3(const GlProgram& program, const char* name, glm::vec3 v) {
  gl.Uniform3f(program.Uniform(name), v.x, v.y, v.z);
}

}  // namespace

SceneRenderer::~SceneRenderer() {
  if (!gl.DeleteVertexArrays) return;
  const auto free = [](Mesh& mesh) {
    if (mesh.vao) gl.DeleteVertexArrays(1, &mesh.vao);
    if (mesh.vertices) gl.DeleteBuffers(1, &mesh.vertices);
    if (mesh.indices) gl.DeleteBuffers(1, &mesh.indices);
  };
  for (Mesh& mesh : meshes_) free(mesh);
  for (PosedMeshes& posed : posed_)
    for (Mesh& mesh : posed.levels) free(mesh);
  if (billboardVao_) gl.DeleteVertexArrays(1, &billboardVao_);
  if (billboardCorners_) gl.DeleteBuffers(1, &billboardCorners_);
  if (trailVao_) gl.DeleteVertexArrays(1, &trailVao_);
}

void SceneRenderer::Upload(const MeshData& data, Mesh& mesh) {
  gl.GenVertexArrays(1, &mesh.vao);
  gl.BindVertexArray(mesh.vao);
  gl.GenBuffers(1, &mesh.vertices);
  gl.BindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                data.vertices.data(), GL_STATIC_DRAW);
  FloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position), false);
  FloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal), false);
  gl.GenBuffers(1, &mesh.indices);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                data.indices.data(), GL_STATIC_DRAW);
  mesh.indexCount = static_cast<GLsizei>(data.indices.size());
  mesh.vertexCount = data.vertices.size();
}

void SceneRenderer::Upload(const PosedLevel& level, Mesh& mesh) {
  gl.GenVertexArrays(1, &mesh.vao);
  gl.BindVertexArray(mesh.vao);
  gl.GenBuffers(1, &mesh.vertices);
  gl.BindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(level.vertices.size() * sizeof(PosedVertex)),
                level.vertices.data(), GL_STATIC_DRAW);
  FloatAttribute(0, 3, sizeof(PosedVertex), offsetof(PosedVertex, position), false);
  FloatAttribute(1, 3, sizeof(PosedVertex), offsetof(PosedVertex, normal), false);
  FloatAttribute(2, 2, sizeof(PosedVertex), offsetof(PosedVertex, part), false);
  gl.GenBuffers(1, &mesh.indices);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(level.indices.size() * sizeof(uint16_t)),
                level.indices.data(), GL_STATIC_DRAW);
  mesh.indexCount = static_cast<GLsizei>(level.indices.size());
  mesh.vertexCount = level.vertices.size();
}

const SceneRenderer::PosedMeshes& SceneRenderer::PosedFor(const PosedMeshLibrary& library, int number) {
  while (static_cast<int>(posed_.size()) <= number) {
    const int next = static_cast<int>(posed_.size());
    PosedMeshes& made = posed_.emplace_back();
    const PosedMeshLevels& levels = library.levels(next);
    made.levels.resize(static_cast<size_t>(levels.levelCount()));
    for (int i = 0; i < levels.levelCount(); ++i)
      Upload(levels.level(i), made.levels[static_cast<size_t>(i)]);
    const engine::PosedMesh& mesh = library.mesh(next);
    for (size_t j = 0; j < mesh.joints.size() && j < made.pivots.size(); ++j) {
      made.pivots[j] = glm::vec4(mesh.joints[j].pivot, 0.0f);
      made.axes[j] = glm::vec4(glm::normalize(mesh.joints[j].axis), 0.0f);
    }
    const std::vector<PaletteColor>& palette = levels.palette();
    for (size_t c = 0; c < palette.size() && c < made.palette.size(); ++c)
      made.palette[c] = palette[c].tinted ? glm::vec4(0.0f, 0.0f, 0.0f, -1.0f) : palette[c].color;
  }
  return posed_[static_cast<size_t>(number)];
}

bool SceneRenderer::Init(GlslDialect dialect, std::string* error) {
  Start(dialect);
  return Finish(error);
}

bool SceneRenderer::ProgramsDone() const {
  return meshProgram_.Done() && posedProgram_.Done() && billboardProgram_.Done() && colorProgram_.Done();
}

bool SceneRenderer::Finish(std::string* error) {
  // Each is finished, so that none is left half made.
  const bool mesh = FinishProgram(meshProgram_, "mesh", error);
  const bool posed = FinishProgram(posedProgram_, "posed mesh", mesh ? error : nullptr);
  const bool billboard = FinishProgram(billboardProgram_, "billboard", mesh && posed ? error : nullptr);
  const bool ribbon = FinishProgram(colorProgram_, "ribbon", mesh && posed && billboard ? error : nullptr);
  return mesh && posed && billboard && ribbon;
}

void SceneRenderer::Start(GlslDialect dialect) {
  StartProgram(meshProgram_, dialect, kMeshVertex, kMeshFragment);
  StartProgram(posedProgram_, dialect, kPosedVertex, kMeshFragment);
  StartProgram(billboardProgram_, dialect, kBillboardVertex, kBillboardFragment);
  StartProgram(colorProgram_, dialect, kColorVertex, kColorFragment);

  instanceBuffer_.Create();
  posedBuffer_.Create();
  billboardBuffer_.Create();
  trailBuffer_.Create();

  for (int p = 0; p < kPrimitiveCount; ++p) {
    const auto primitive = static_cast<engine::Primitive>(p);
    for (int detail = 0; detail < (HasDetailLevels(primitive) ? kDetailLevels : 1); ++detail)
      Upload(BuildPrimitiveMesh(primitive, detail),
             meshes_[static_cast<size_t>(MeshIndex(primitive, detail))]);
  }

  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};  // a strip
  gl.GenVertexArrays(1, &billboardVao_);
  gl.BindVertexArray(billboardVao_);
  gl.GenBuffers(1, &billboardCorners_);
  gl.BindBuffer(GL_ARRAY_BUFFER, billboardCorners_);
  gl.BufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  FloatAttribute(0, 2, sizeof(float) * 2, 0, false);

  gl.GenVertexArrays(1, &trailVao_);
  gl.BindVertexArray(trailVao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, trailBuffer_.id());
  FloatAttribute(0, 3, sizeof(ColorVertex), offsetof(ColorVertex, position), false);
  FloatAttribute(1, 4, sizeof(ColorVertex), offsetof(ColorVertex, color), false);
  gl.BindVertexArray(0);
}

void SceneRenderer::SetFog(const GlProgram& program, const Lighting& lighting, glm::vec3 fogColor,
                           const ViewInfo& view) {
  program.Use();
  SetMatrix(program, "uViewProjection", view.projection * view.view);
  SetVec3(program, "uEye", view.eye);
  SetVec3(program, "uFogColor", fogColor);
  gl.Uniform2f(program.Uniform("uFog"), lighting.fogStart, lighting.fogEnd);
}

DrawCounts SceneRenderer::Draw(const SceneDrawList& list, const Lighting& lighting, glm::vec3 fogColor) {
  counts_ = {};
  const ViewInfo& view = list.view();
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LESS);
  gl.Enable(GL_CULL_FACE);
  gl.CullFace(GL_BACK);
  gl.FrontFace(GL_CCW);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  // Instances: opaque batches first, then transparent ones blended without writing depth.
  const auto instances = list.instances();
  instanceBuffer_.Upload(instances.data(), instances.size_bytes());
  SetFog(meshProgram_, lighting, fogColor, view);
  SetVec3(meshProgram_, "uTowardLight", glm::normalize(lighting.towardLight));
  SetVec3(meshProgram_, "uLightColor", lighting.lightColor);
  SetVec3(meshProgram_, "uAmbient", lighting.ambient);
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
  bool posedDrawn = false;
  for (const MeshBatch& batch : list.batches()) {
    if (batch.transparent && !posedDrawn) {
      DrawPosed(list, lighting, fogColor);
      posedDrawn = true;
      meshProgram_.Use();
      gl.Enable(GL_BLEND);
      gl.DepthMask(GL_FALSE);
    }
    const Mesh& mesh = meshes_[static_cast<size_t>(MeshIndex(batch.primitive, batch.detail))];
    gl.BindVertexArray(mesh.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    const size_t base = batch.first * sizeof(MeshInstance);
    for (GLuint c = 0; c < 4; ++c)
      FloatAttribute(2 + c, 4, sizeof(MeshInstance),
                     base + offsetof(MeshInstance, model) + c * sizeof(glm::vec4), true);
    FloatAttribute(6, 3, sizeof(MeshInstance), base + offsetof(MeshInstance, normal0), true);
    FloatAttribute(7, 3, sizeof(MeshInstance), base + offsetof(MeshInstance, normal1), true);
    FloatAttribute(8, 3, sizeof(MeshInstance), base + offsetof(MeshInstance, normal2), true);
    FloatAttribute(9, 4, sizeof(MeshInstance), base + offsetof(MeshInstance, color), true);
    gl.DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                             static_cast<GLsizei>(batch.count));
    Count(static_cast<size_t>(mesh.indexCount) / 3 * batch.count, mesh.vertexCount * batch.count);
  }

  if (!posedDrawn) DrawPosed(list, lighting, fogColor);

  // Effects: blended over the opaque world, never writing depth, seen from both sides.
  gl.Enable(GL_BLEND);
  gl.DepthMask(GL_FALSE);
  gl.Disable(GL_CULL_FACE);
  const auto billboards = list.billboards();
  if (!billboards.empty()) {
    billboardBuffer_.Upload(billboards.data(), billboards.size_bytes());
    SetFog(billboardProgram_, lighting, fogColor, view);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    gl.PolygonOffset(-1.0f, -2.0f);
    DrawBillboards(0, list.blobs().size(), {1, 0, 0}, {0, 0, 1}, kBlobEdge);
    gl.Disable(GL_POLYGON_OFFSET_FILL);
    DrawBillboards(list.blobs().size(), list.particles().size(), view.right, view.up, kParticleEdge);
  }
  const auto trail = list.trailVertices();
  if (!trail.empty()) {
    trailBuffer_.Upload(trail.data(), trail.size_bytes());
    SetFog(colorProgram_, lighting, fogColor, view);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    gl.PolygonOffset(-1.0f, -2.0f);
    gl.BindVertexArray(trailVao_);
    gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(trail.size()));
    Count(trail.size() / 3, trail.size());
    gl.Disable(GL_POLYGON_OFFSET_FILL);
  }

  gl.BindVertexArray(0);
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
  return counts_;
}

void SceneRenderer::DrawPosed(const SceneDrawList& list, const Lighting& lighting, glm::vec3 fogColor) {
  if (list.posedBatches().empty()) return;
  const auto instances = list.posedInstances();
  posedBuffer_.Upload(instances.data(), instances.size_bytes());
  SetFog(posedProgram_, lighting, fogColor, list.view());
  SetVec3(posedProgram_, "uTowardLight", glm::normalize(lighting.towardLight));
  SetVec3(posedProgram_, "uLightColor", lighting.lightColor);
  SetVec3(posedProgram_, "uAmbient", lighting.ambient);
  int shownMesh = -1;
  for (const PosedBatch& batch : list.posedBatches()) {
    const PosedMeshes& posed = PosedFor(list.library(), batch.mesh);
    if (batch.mesh != shownMesh) {
      gl.Uniform4fv(posedProgram_.Uniform("uJointPivot"), static_cast<GLsizei>(posed.pivots.size()),
                    glm::value_ptr(posed.pivots[0]));
      gl.Uniform4fv(posedProgram_.Uniform("uJointAxis"), static_cast<GLsizei>(posed.axes.size()),
                    glm::value_ptr(posed.axes[0]));
      gl.Uniform4fv(posedProgram_.Uniform("uPalette"), static_cast<GLsizei>(posed.palette.size()),
                    glm::value_ptr(posed.palette[0]));
      shownMesh = batch.mesh;
    }
    const Mesh& mesh = posed.levels[static_cast<size_t>(batch.level)];
    gl.BindVertexArray(mesh.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, posedBuffer_.id());
    const size_t base = batch.first * sizeof(PosedInstance);
    for (GLuint c = 0; c < 4; ++c)
      FloatAttribute(3 + c, 4, sizeof(PosedInstance),
                     base + offsetof(PosedInstance, model) + c * sizeof(glm::vec4), true);
    FloatAttribute(7, 3, sizeof(PosedInstance), base + offsetof(PosedInstance, normal0), true);
    FloatAttribute(8, 3, sizeof(PosedInstance), base + offsetof(PosedInstance, normal1), true);
    FloatAttribute(9, 3, sizeof(PosedInstance), base + offsetof(PosedInstance, normal2), true);
    FloatAttribute(10, 4, sizeof(PosedInstance), base + offsetof(PosedInstance, color), true);
    FloatAttribute(11, 4, sizeof(PosedInstance), base + offsetof(PosedInstance, angles0), true);
    FloatAttribute(12, 4, sizeof(PosedInstance), base + offsetof(PosedInstance, angles1), true);
    gl.DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                             static_cast<GLsizei>(batch.count));
    Count(static_cast<size_t>(mesh.indexCount) / 3 * batch.count, mesh.vertexCount * batch.count);
  }
}

void SceneRenderer::DrawBillboards(size_t first, size_t count, glm::vec3 axisU, glm::vec3 axisV, float edge) {
  if (count == 0) return;
  SetVec3(billboardProgram_, "uAxisU", axisU);
  SetVec3(billboardProgram_, "uAxisV", axisV);
  gl.Uniform1f(billboardProgram_.Uniform("uEdge"), edge);
  gl.BindVertexArray(billboardVao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, billboardBuffer_.id());
  const size_t base = first * sizeof(Billboard);
  FloatAttribute(1, 4, sizeof(Billboard), base + offsetof(Billboard, centerSize), true);
  FloatAttribute(2, 4, sizeof(Billboard), base + offsetof(Billboard, color), true);
  gl.DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
  Count(2 * count, 4 * count);
}

void SceneRenderer::Count(size_t triangles, size_t vertices) {
  ++counts_.drawCalls;
  counts_.triangles += triangles;
  counts_.vertices += vertices;
}

}  // namespace backend
