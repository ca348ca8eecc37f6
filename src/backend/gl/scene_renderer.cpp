// The 3D pass: shaders, primitive meshes and the per-frame instance streams.
#include "backend/gl/scene_renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/log/log.h"

namespace backend {

namespace {

// Draws the lists that SceneDrawList gathers, using instanced OpenGL calls. Start begins the
// programs and uploads the static meshes, Finish must succeed before anything is drawn, and WarmUp
// may follow it. Draw sends the frame's instances to stream buffers and goes through opaque
// batches, posed meshes, impostors, transparent batches, billboards and ribbons in that order,
// since the blended ones need the opaque depth in place. Posed meshes are uploaded and impostor
// atlases baked on first need, in the middle of a frame. The passes share GL state and the current
// program, so a change of order has to respect what the pass before leaves bound.
constexpr const char* kFog = R"(
uniform vec3 uFogColor;
uniform vec2 uFog;  // where it starts, and one over the distance it takes to close in
float FogAmount(vec3 fromEye) {
  return clamp((length(fromEye) - uFog.x) * uFog.y, 0.0, 1.0);
}
)";

// Locations 0 and 1 come from the mesh's own buffer and 2 to 9 advance once per instance, so these
// numbers must agree with Upload, Draw and WarmUp. The normal matrix arrives ready made as three
// columns, which spares an inverse at each vertex. The normal is left unnormalised here because
// interpolation would shorten it again anyway.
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

// Light is the ambient part plus the cosine between normal and light, cut off at 0 so that faces
// turned away keep the ambient part and do not go darker. A normal 60 degrees off the light gets
// 0.5 of uLightColor. uTowardLight must have length 1. Fog is mixed in after lighting, so a far
// surface ends up in the pure fog colour, while its alpha stays as it was.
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

// A mesh whose faces are flat (HasFlatFaces): a face has one normal at all its corners, so its
// light is the same all over it and is worked out once, at the vertex that the face takes its flat
// values from. Only the fog changes across a face.
constexpr const char* kFlatVertex = R"(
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
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vFromEye;
flat out vec4 vLit;
void main() {
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
  vec3 normal = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
  float diffuse = max(dot(normal, uTowardLight), 0.0);
  vLit = vec4(aColor.rgb * (uAmbient + uLightColor * diffuse), aColor.a);
  vFromEye = world.xyz - uEye;
  gl_Position = uViewProjection * world;
}
)";

// vLit is not interpolated: the whole triangle takes it from one vertex, so lighting costs nothing
// per pixel. Fog still uses the interpolated vector from the eye, because a large flat face, such
// as a ground plane, can reach from clear air into full fog.
constexpr const char* kFlatFragment = R"(
in vec3 vFromEye;
flat in vec4 vLit;
layout(location = 0) out vec4 outColor;
void main() {
  outColor = vec4(mix(vLit.rgb, uFogColor, FogAmount(vFromEye)), vLit.a);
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
out float vFog;
flat out vec4 vColor;
flat out float vSlot;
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
  vFog = FogAmount(world.xyz - uEye);
  vec4 part = uPalette[int(aPart.y)];
  vColor = part.a < 0.0 ? aColor : part;
  vSlot = aPart.y;
  gl_Position = uViewProjection * world;
}
)";

// A posed mesh into its impostor atlas: each pixel keeps the surface's normal in the mesh's space,
// and its palette slot (0: nothing there).
// A posed mesh's triangles are small: its fog is worked out at the vertices.
constexpr const char* kPosedFragment = R"(
in vec3 vNormal;
in float vFog;
flat in vec4 vColor;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
layout(location = 0) out vec4 outColor;
void main() {
  float diffuse = max(dot(normalize(vNormal), uTowardLight), 0.0);
  vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse);
  outColor = vec4(mix(lit, uFogColor, vFog), vColor.a);
}
)";

// Packs a normal from -1..1 into 0..1 and the palette slot into alpha as slot + 1, leaving 0 to
// mean an empty texel. Slot 2 is written as 3/255, is stored as the byte 3, and kImpostorFragment
// turns it back into 2. Blending must be off while this runs, or the alpha would be treated as
// opacity and the slot lost.
constexpr const char* kBakeFragment = R"(
in vec3 vNormal;
flat in float vSlot;
layout(location = 0) out vec4 outColor;
void main() {
  outColor = vec4(normalize(vNormal) * 0.5 + 0.5, (vSlot + 1.0) / 255.0);
}
)";

// An impostor: a quad facing the camera, spanning its cell's picture about the anchor, that shows
// that part of its cell of the atlas. Each pixel is lit from the cell's normal carried into the
// world as the mesh's normals are, and fogged, like the mesh.
constexpr const char* kImpostorVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aAnchorScale;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aCell;
layout(location = 4) in vec3 aNormal0;
layout(location = 5) in vec3 aNormal1;
layout(location = 6) in vec3 aNormal2;
layout(location = 7) in vec4 aRect;  // the cell's picture, low corner then high corner
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec4 uExtent;  // the cells' low corner, then high corner, right and up of the anchor
uniform vec2 uGrid;    // cells across and down the atlas
out vec2 vUv;
out float vFog;
flat out vec4 vColor;
flat out mat3 vNormalMatrix;
void main() {
  vec2 local = mix(aRect.xy, aRect.zw, aCorner * 0.5 + 0.5);
  vec3 anchor = aAnchorScale.xyz;
  vec3 toward = normalize(uEye - anchor);
  vec3 right = normalize(cross(toward, vec3(0.0, 1.0, 0.0)));
  vec3 up = cross(right, toward);
  vec2 at = local * aAnchorScale.w;
  vec3 world = anchor + right * at.x + up * at.y;
  float row = floor((aCell + 0.5) / uGrid.x);
  float column = aCell - row * uGrid.x;
  vUv = (vec2(column, row) + (local - uExtent.xy) / (uExtent.zw - uExtent.xy)) / uGrid;
  vFog = FogAmount(world - uEye);
  vColor = aColor;
  vNormalMatrix = mat3(aNormal0, aNormal1, aNormal2);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The slot is fetched from a single texel because filtering would average slot numbers: bytes 2
// and 4 would blend into 3 and name a part that is neither. The min keeps a coordinate of exactly
// 1.0 inside the texture, for example 512 becomes 511 in an atlas 512 wide. Empty texels are
// discarded, so they write no depth either. Alpha is 1 because impostors are drawn with the opaque
// world.
constexpr const char* kImpostorFragment = R"(
in vec2 vUv;
in float vFog;
flat in vec4 vColor;
flat in mat3 vNormalMatrix;
uniform sampler2D uAtlas;
uniform vec4 uPalette[16];
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
layout(location = 0) out vec4 outColor;
void main() {
  // The nearest texel says what is there; the normals between texels blend, as the mesh's do
  // across its triangles (an empty texel's normal is nothing).
  vec2 size = vec2(textureSize(uAtlas, 0));
  int slot = int(texelFetch(uAtlas, ivec2(min(vUv * size, size - 1.0)), 0).a * 255.0 + 0.5) - 1;
  if (slot < 0) discard;
  vec4 part = uPalette[slot];
  vec4 colour = part.a < 0.0 ? vColor : part;
  vec3 normal = vNormalMatrix * (texture(uAtlas, vUv).rgb * 2.0 - 1.0);
  float diffuse = max(dot(normalize(normal), uTowardLight), 0.0);
  vec3 lit = colour.rgb * (uAmbient + uLightColor * diffuse);
  outColor = vec4(mix(lit, uFogColor, vFog), 1.0);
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

// The corners of the quad lie 1.41 from its centre, so discarding beyond 1 leaves a disc. Alpha is
// full up to uEdge and falls smoothly to 0 at the rim: with uEdge 0.6, a pixel at 0.8 keeps half.
// Fog lowers the alpha instead of mixing in its colour, because what lies behind has been fogged
// already and a second coat would show as a pale disc.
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

// Ribbon vertices are built in world space by SceneDrawList::AddTrail, so there is no model matrix
// and nothing here is per instance.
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

// As with billboards, fog takes away opacity, so a ribbon fades into the fogged ground beneath it
// and is gone where the fog is full.
constexpr const char* kColorFragment = R"(
in vec4 vColor;
in vec3 vFromEye;
layout(location = 0) out vec4 outColor;
void main() {
  outColor = vec4(vColor.rgb, vColor.a * (1.0 - FogAmount(vFromEye)));
}
)";

// Both edges are the share of the radius at which the fade begins, given to the shader as uEdge.
// They must stay below 1, since smoothstep is undefined when its lower edge is not less than its
// upper one.
constexpr float kParticleEdge = 0.6f;  // particles are discs with a soft rim
constexpr float kBlobEdge = 0.3f;      // blobs are darkest in the middle and fade out

// Puts kFog in front of both stages, so that either may call FogAmount: some shaders work out fog
// at the vertex and others at the pixel. A shader text must therefore not declare uFogColor or
// uFog itself.
void StartProgram(GlProgram& program, GlslDialect dialect, const char* vertex, const char* fragment) {
  program.Start(dialect, std::string(kFog) + vertex, std::string(kFog) + fragment);
}

// On failure, puts the program's label before the message, so that the caller can tell which
// shader failed. A null error is allowed and simply drops the text.
bool FinishProgram(GlProgram& program, const char* what, std::string* error) {
  if (program.Finish(error)) return true;
  if (error) *error = std::string(what) + " " + *error;
  return false;
}

// The program must already be in use, because glUniform calls write to the current program while
// the name is looked up in the one passed. GL_FALSE is right because glm stores matrices by
// column, as GL expects.
void SetMatrix(const GlProgram& program, const char* name, const glm::mat4& m) {
  gl.UniformMatrix4fv(program.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

// Like SetMatrix, needs `program` to be the current one. Calling it after another program was made
// current would write to that other program's locations.
void SetVec3(const GlProgram& program, const char* name, glm::vec3 v) {
  gl.Uniform3f(program.Uniform(name), v.x, v.y, v.z);
}

}  // namespace

// Needs the GL context still current if anything was created. When the GL functions were never
// loaded there is nothing to delete and no pointer to call, hence the early return. Names that are
// 0 are skipped, so this also works when Start was not run.
SceneRenderer::~SceneRenderer() {
  if (!gl.DeleteVertexArrays) return;
  const auto free = [](Mesh& mesh) {
    if (mesh.vao) gl.DeleteVertexArrays(1, &mesh.vao);
    if (mesh.vertices) gl.DeleteBuffers(1, &mesh.vertices);
    if (mesh.indices) gl.DeleteBuffers(1, &mesh.indices);
  };
  for (Mesh& mesh : meshes_) free(mesh);
  for (PosedMeshes& posed : posed_) {
    for (Mesh& mesh : posed.levels) free(mesh);
    ReleaseAtlas(posed.atlas);
  }
  // The corner buffer serves both the billboard and the impostor vertex arrays, so it is deleted
  // once, under the billboards' name.
  if (impostorVao_) gl.DeleteVertexArrays(1, &impostorVao_);
  if (billboardVao_) gl.DeleteVertexArrays(1, &billboardVao_);
  if (billboardCorners_) gl.DeleteBuffers(1, &billboardCorners_);
  if (trailVao_) gl.DeleteVertexArrays(1, &trailVao_);
}

// Stores a primitive in its own vertex array, which is left bound on return. Just the mesh's own
// attributes, 0 and 1, are set here. The instance attributes from 2 up depend on where a batch
// starts in the stream and are pointed again for each draw.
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
  // The index buffer has to be bound while the mesh's vertex array is bound, since the array
  // object remembers it. That is why the draws bind the vertex array alone and pass a null index
  // pointer. Indices are 16 bits wide, which caps a mesh at 65,536 vertices and must match
  // GL_UNSIGNED_SHORT in the draw calls.
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                data.indices.data(), GL_STATIC_DRAW);
  mesh.indexCount = static_cast<GLsizei>(data.indices.size());
  mesh.vertexCount = data.vertices.size();
}

// Does the same for one level of a posed mesh, with a third attribute that holds the vertex's
// joint and palette slot. That pushes the instance attributes up by one, so they begin at 3 here
// and PointPosedInstances must be used for them. The new vertex array stays bound, which WarmUp
// relies on.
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

// Returns the GL side of a posed mesh and uploads it on first use. Entries are made in order up to
// `number`, so that an index here is the same as the mesh's number in the library: asking for 2
// when nothing exists makes 0, 1 and 2. It binds vertex arrays and buffers as it uploads, so
// callers must bind their own afterwards.
SceneRenderer::PosedMeshes& SceneRenderer::PosedFor(const PosedMeshLibrary& library, int number) {
  while (static_cast<int>(posed_.size()) <= number) {
    const int next = static_cast<int>(posed_.size());
    PosedMeshes& made = posed_.emplace_back();
    const PosedMeshLevels& levels = library.levels(next);
    made.levels.resize(static_cast<size_t>(levels.levelCount()));
    for (int i = 0; i < levels.levelCount(); ++i)
      Upload(levels.level(i), made.levels[static_cast<size_t>(i)]);
    const engine::PosedMesh& mesh = library.mesh(next);
    // The shader has a fixed number of joint slots, so the loop stops at whichever is shorter, the
    // mesh's joints or the array. Axes are brought to length 1 because the rotation formula in
    // kPosedVertex would otherwise stretch the vertices as it turns them.
    for (size_t j = 0; j < mesh.joints.size() && j < made.pivots.size(); ++j) {
      made.pivots[j] = glm::vec4(mesh.joints[j].pivot, 0.0f);
      made.axes[j] = glm::vec4(glm::normalize(mesh.joints[j].axis), 0.0f);
    }
    // A tinted entry is stored with alpha -1. The shaders take a negative alpha to mean the
    // instance's own colour, and use the palette's colour otherwise.
    const std::vector<PaletteColor>& palette = levels.palette();
    for (size_t c = 0; c < palette.size() && c < made.palette.size(); ++c)
      made.palette[c] = palette[c].tinted ? glm::vec4(0.0f, 0.0f, 0.0f, -1.0f) : palette[c].color;
  }
  return posed_[static_cast<size_t>(number)];
}

// Runs both halves back to back. A caller that wants to do other work meanwhile calls Start, polls
// ProgramsDone and then calls Finish.
bool SceneRenderer::Init(GlslDialect dialect, std::string* error) {
  Start(dialect);
  return Finish(error);
}

// True once each program that Start began reports that it is done. A new program has to be added
// here, in Start and in the table in Finish, or it would be drawn with before it is ready.
bool SceneRenderer::ProgramsDone() const {
  return meshProgram_.Done() && posedProgram_.Done() && bakeProgram_.Done() && impostorProgram_.Done() &&
         billboardProgram_.Done() && colorProgram_.Done() && flatProgram_.Done();
}

// Completes what Start began and must return true before Draw or WarmUp is called. On failure it
// returns false and `error`, if given, holds the message of the first program that failed, with
// its label in front.
bool SceneRenderer::Finish(std::string* error) {
  // Each is finished, so that none is left half made; the first that fails is the one told.
  const std::pair<GlProgram*, const char*> programs[] = {
      {&meshProgram_, "mesh"},         {&posedProgram_, "posed mesh"},    {&bakeProgram_, "impostor bake"},
      {&impostorProgram_, "impostor"}, {&billboardProgram_, "billboard"}, {&colorProgram_, "ribbon"},
      {&flatProgram_, "flat mesh"}};
  bool built = true;
  // FinishProgram stands to the left of &&, so it still runs after an earlier failure; the other
  // way round, the short circuit would skip the rest. Once `built` is false the later calls get a
  // null error, which keeps the first message from being overwritten.
  for (const auto& [program, what] : programs)
    built = FinishProgram(*program, what, built ? error : nullptr) && built;
  if (!built) return false;
  // A uniform can be set only on a linked program that is in use, so this has to wait until the
  // programs are built. The value stays with the program: unit 0 is the one DrawImpostors makes
  // active before it binds an atlas.
  impostorProgram_.Use();
  gl.Uniform1i(impostorProgram_.Uniform("uAtlas"), 0);
  return true;
}

// Begins the programs and creates the static geometry without asking for any program's result. It
// is meant to run once per renderer, as it writes new GL names over the members without deleting
// old ones.
void SceneRenderer::Start(GlslDialect dialect) {
  StartProgram(meshProgram_, dialect, kMeshVertex, kMeshFragment);
  StartProgram(posedProgram_, dialect, kPosedVertex, kPosedFragment);
  // Baking shares its vertex shader with the live mesh, so a pose in the atlas bends exactly as
  // the mesh it stands in for. Only the fragment stage differs.
  StartProgram(bakeProgram_, dialect, kPosedVertex, kBakeFragment);
  StartProgram(impostorProgram_, dialect, kImpostorVertex, kImpostorFragment);
  StartProgram(billboardProgram_, dialect, kBillboardVertex, kBillboardFragment);
  StartProgram(colorProgram_, dialect, kColorVertex, kColorFragment);
  StartProgram(flatProgram_, dialect, kFlatVertex, kFlatFragment);

  // The stream buffers are created before the vertex arrays below, because the trail's array
  // records trailBuffer_.id() when its attributes are set.
  instanceBuffer_.Create();
  posedBuffer_.Create();
  impostorBuffer_.Create();
  billboardBuffer_.Create();
  trailBuffer_.Create();

  for (int p = 0; p < kPrimitiveCount; ++p) {
    const auto primitive = static_cast<engine::Primitive>(p);
    // A primitive without detail levels gets just its level 0, which agrees with
    // SceneDrawList::DetailFor returning 0 for it. A batch with another detail number would look
    // up a mesh that was not uploaded.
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
  // Impostors use the same four corners but have instance attributes 1 to 7 where billboards have
  // 1 and 2. A vertex array of their own keeps one from leaving attributes enabled in the other.
  gl.GenVertexArrays(1, &impostorVao_);
  gl.BindVertexArray(impostorVao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, billboardCorners_);
  FloatAttribute(0, 2, sizeof(float) * 2, 0, false);

  gl.GenVertexArrays(1, &trailVao_);
  gl.BindVertexArray(trailVao_);
  // The ribbon is drawn from the start of its buffer and has no instances, so its attributes can
  // be set once here instead of at each draw.
  gl.BindBuffer(GL_ARRAY_BUFFER, trailBuffer_.id());
  FloatAttribute(0, 3, sizeof(ColorVertex), offsetof(ColorVertex, position), false);
  FloatAttribute(1, 4, sizeof(ColorVertex), offsetof(ColorVertex, color), false);
  gl.BindVertexArray(0);
}

// Makes the program current and sets what the fog and the projection need. The SetVec3 calls that
// follow it in the draw methods depend on that program still being the current one.
void SceneRenderer::SetFog(const GlProgram& program, const Lighting& lighting, glm::vec3 fogColor,
                           const ViewInfo& view) {
  program.Use();
  SetMatrix(program, "uViewProjection", view.projection * view.view);
  SetVec3(program, "uEye", view.eye);
  SetVec3(program, "uFogColor", fogColor);
  // The shader multiplies by one over the fog's depth instead of dividing per pixel. With fog from
  // 20 to 60 this is 0.025, so a point 40 away gets (40 - 20) * 0.025 = 0.5. The floor of 0.001
  // avoids a division by zero when both ends are equal and makes the fog a near-sudden wall there.
  gl.Uniform2f(program.Uniform("uFog"), lighting.fogStart,
               1.0f / std::max(lighting.fogEnd - lighting.fogStart, 0.001f));
}

// Draws one gathered view into whatever framebuffer and viewport are current, and returns the
// counts for this call alone. It sets the depth, culling and blend state it needs itself instead
// of relying on what was set before.
DrawCounts SceneRenderer::Draw(const SceneDrawList& list, const Lighting& lighting, glm::vec3 fogColor) {
  counts_ = {};
  const ViewInfo& view = list.view();
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LESS);
  gl.Enable(GL_CULL_FACE);
  gl.CullFace(GL_BACK);
  gl.FrontFace(GL_CCW);
  // Colour is blended by source alpha, but alpha has its own factors so that an opaque target
  // stays opaque. Half-transparent glass over alpha 1 gives 0.5 * 1 + 1 * 0.5 = 1, where the
  // colour factors would have given 0.75 and let whatever is behind the picture show through.
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  // Instances: opaque batches first, then transparent ones blended without writing depth.
  const auto instances = list.instances();
  instanceBuffer_.Upload(instances.data(), instances.size_bytes());
  // The order matters: meshProgram_ comes last and so is the one in use afterwards, which is what
  // `shown` starts from below. Both programs get their uniforms once per frame and keep them
  // through the switches between batches.
  for (const GlProgram* program : {&flatProgram_, &meshProgram_}) {
    SetFog(*program, lighting, fogColor, view);
    SetVec3(*program, "uTowardLight", glm::normalize(lighting.towardLight));
    SetVec3(*program, "uLightColor", lighting.lightColor);
    SetVec3(*program, "uAmbient", lighting.ambient);
  }
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
  bool posedDrawn = false;
  const GlProgram* shown = &meshProgram_;
  for (const MeshBatch& batch : list.batches()) {
    // The batches hold the opaque ones first, so the first transparent one marks the end of the
    // opaque world. Posed meshes and impostors are opaque too and go in here, so that their depth
    // can hide transparent surfaces behind them and show through those in front.
    if (batch.transparent && !posedDrawn) {
      DrawPosedAndImpostors(list, lighting, fogColor);
      posedDrawn = true;
      // The nested passes made other programs current, so the next batch must bind its own even if
      // it is the same as before. Blending and the depth mask are set after that call and not
      // before it, because a bake switches blending off and depth writes on.
      shown = nullptr;
      gl.Enable(GL_BLEND);
      gl.DepthMask(GL_FALSE);
    }
    const GlProgram* program = HasFlatFaces(batch.primitive) ? &flatProgram_ : &meshProgram_;
    if (program != shown) program->Use();
    shown = program;
    const Mesh& mesh = meshes_[static_cast<size_t>(MeshIndex(batch.primitive, batch.detail))];
    gl.BindVertexArray(mesh.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
    // The draw call takes no first instance, so the attributes are shifted by bytes instead: a
    // batch that starts at instance 3 has its pointers moved on by three whole MeshInstance
    // structs. The pointers take effect for the buffer bound just above, so that bind has to come
    // first.
    const size_t base = batch.first * sizeof(MeshInstance);
    // A mat4 attribute takes four locations, one per column, here 2 to 5.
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

  // Without a transparent batch the loop never reached the posed meshes, so they are drawn now,
  // still ahead of the effects.
  if (!posedDrawn) DrawPosedAndImpostors(list, lighting, fogColor);

  // Effects: blended over the opaque world, never writing depth, seen from both sides.
  gl.Enable(GL_BLEND);
  gl.DepthMask(GL_FALSE);
  gl.Disable(GL_CULL_FACE);
  const auto billboards = list.billboards();
  if (!billboards.empty()) {
    billboardBuffer_.Upload(billboards.data(), billboards.size_bytes());
    SetFog(billboardProgram_, lighting, fogColor, view);
    // Blobs lie in the ground's plane, where equal depths would flicker. A negative offset pulls
    // them slightly toward the camera so that they win the depth test. Particles stand free in the
    // air and are drawn without it.
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    gl.PolygonOffset(-1.0f, -2.0f);
    DrawBillboards(0, list.blobs().size(), {1, 0, 0}, {0, 0, 1}, kBlobEdge);
    gl.Disable(GL_POLYGON_OFFSET_FILL);
    DrawBillboards(list.blobs().size(), list.particles().size(), view.right, view.up, kParticleEdge);
  }
  const auto trail = list.trailVertices();
  if (!trail.empty()) {
    trailBuffer_.Upload(trail.data(), trail.size_bytes());
    // The ribbon's program has no light uniforms: its colour is used as it is, with fog acting on
    // its alpha.
    SetFog(colorProgram_, lighting, fogColor, view);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    gl.PolygonOffset(-1.0f, -2.0f);
    gl.BindVertexArray(trailVao_);
    gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(trail.size()));
    Count(trail.size() / 3, trail.size());
    gl.Disable(GL_POLYGON_OFFSET_FILL);
  }

  gl.BindVertexArray(0);
  // Depth writes must be on again before the frame ends, because glClear obeys the mask and the
  // next clear would otherwise leave this frame's depth in place.
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
  return counts_;
}

// Must run after Finish has returned true, since it uses the built programs and the uploaded box.
// It overwrites uViewProjection and the stream buffers, which does no harm because Draw sets and
// fills them again before using them.
void SceneRenderer::WarmUp() {
  // Mesa's llvmpipe makes the code of a program for each way it is drawn (blending, depth writes,
  // polygon offset) at the first such draw, about 4 ms each on the main thread: in play that was a
  // hitch the first time a near zombie, a particle or a skid mark showed, three of them within the
  // first four seconds of the horde level 20, which set the p99 of its first 240 frames. So each is
  // drawn here once, in the state Draw gives it, every vertex on one point outside the view. The
  // impostors are left out: theirs depends on the atlas bound, and they show from the first frame.
  glm::mat4 outside(0.0f);
  // The other columns are zero, so a position with w = 1 always comes out as (2, 2, 0, 1). Its x
  // is greater than its w, which puts it outside the clip volume, and the triangles have no area,
  // so no pixel is touched.
  outside[3] = glm::vec4(2.0f, 2.0f, 0.0f, 1.0f);
  const GlProgram* programs[] = {&meshProgram_, &flatProgram_, &posedProgram_, &billboardProgram_,
                                 &colorProgram_};
  for (const GlProgram* program : programs) {
    program->Use();
    SetMatrix(*program, "uViewProjection", outside);
  }
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LESS);
  gl.Enable(GL_CULL_FACE);
  gl.CullFace(GL_BACK);
  gl.FrontFace(GL_CCW);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  // A box, opaque and then blended without depth writes, as the batches go, with the program of
  // flat faces and with the other.
  const MeshInstance box{glm::mat4(1.0f), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, glm::vec4(1.0f)};
  instanceBuffer_.Upload(&box, sizeof(box));
  const Mesh& mesh = meshes_[static_cast<size_t>(MeshIndex(engine::Primitive::kBox, 0))];
  gl.BindVertexArray(mesh.vao);
  gl.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
  for (GLuint c = 0; c < 4; ++c)
    FloatAttribute(2 + c, 4, sizeof(MeshInstance), offsetof(MeshInstance, model) + c * sizeof(glm::vec4),
                   true);
  FloatAttribute(6, 3, sizeof(MeshInstance), offsetof(MeshInstance, normal0), true);
  FloatAttribute(7, 3, sizeof(MeshInstance), offsetof(MeshInstance, normal1), true);
  FloatAttribute(8, 3, sizeof(MeshInstance), offsetof(MeshInstance, normal2), true);
  FloatAttribute(9, 4, sizeof(MeshInstance), offsetof(MeshInstance, color), true);
  for (bool blended : {false, true}) {
    gl.DepthMask(blended ? GL_FALSE : GL_TRUE);
    if (blended)
      gl.Enable(GL_BLEND);
    else
      gl.Disable(GL_BLEND);
    for (const GlProgram* program : {&flatProgram_, &meshProgram_}) {
      program->Use();
      gl.DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, 1);
    }
    // Posed meshes are drawn opaque, so they need warming in the first round alone.
    if (blended) continue;

    // A posed triangle among the opaque batches, as DrawPosed draws it.
    PosedLevel triangle;
    // Joint -1 tells kPosedVertex to skip the turn, so the joint uniforms need not be set here.
    // Palette slot 0 is enough, as the colour is not seen.
    triangle.vertices = {
        {{0, 0, 0}, {0, 0, -1}, {-1, 0}}, {{1, 0, 0}, {0, 0, -1}, {-1, 0}}, {{0, 1, 0}, {0, 0, -1}, {-1, 0}}};
    triangle.indices = {0, 1, 2};
    Mesh posed;
    Upload(triangle, posed);
    const PosedInstance one{glm::mat4(1.0f), {1, 0, 0},       {0, 1, 0},      {0, 0, 1},
                            glm::vec4(1.0f), glm::vec4(0.0f), glm::vec4(0.0f)};
    posedBuffer_.Upload(&one, sizeof(one));
    posedProgram_.Use();
    gl.BindBuffer(GL_ARRAY_BUFFER, posedBuffer_.id());
    PointPosedInstances(0);
    gl.DrawElementsInstanced(GL_TRIANGLES, posed.indexCount, GL_UNSIGNED_SHORT, nullptr, 1);
    // The second round draws the box again without binding anything, so its vertex array has to be
    // put back before the temporary one is deleted.
    gl.BindVertexArray(mesh.vao);
    gl.DeleteVertexArrays(1, &posed.vao);
    gl.DeleteBuffers(1, &posed.vertices);
    gl.DeleteBuffers(1, &posed.indices);
  }

  // The effects: blobs with polygon offset, particles without, a skid mark's triangle with it.
  gl.Disable(GL_CULL_FACE);
  const Billboard spot{glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), glm::vec4(1.0f)};
  billboardBuffer_.Upload(&spot, sizeof(spot));
  billboardProgram_.Use();
  gl.Enable(GL_POLYGON_OFFSET_FILL);
  gl.PolygonOffset(-1.0f, -2.0f);
  DrawBillboards(0, 1, {1, 0, 0}, {0, 0, 1}, kBlobEdge);
  gl.Disable(GL_POLYGON_OFFSET_FILL);
  DrawBillboards(0, 1, {1, 0, 0}, {0, 1, 0}, kParticleEdge);
  const ColorVertex mark[] = {
      {{0, 0, 0}, glm::vec4(1.0f)}, {{1, 0, 0}, glm::vec4(1.0f)}, {{0, 0, 1}, glm::vec4(1.0f)}};
  trailBuffer_.Upload(mark, sizeof(mark));
  colorProgram_.Use();
  // The offset's amounts set for the blob above still hold, as switching the offset off does not
  // reset them.
  gl.Enable(GL_POLYGON_OFFSET_FILL);
  gl.BindVertexArray(trailVao_);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.Disable(GL_POLYGON_OFFSET_FILL);

  gl.BindVertexArray(0);
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
  gl.Enable(GL_CULL_FACE);
}

// Leaves another program and other buffers bound, and possibly blending changed by a bake. Draw
// accounts for this by setting its state again after the call.
void SceneRenderer::DrawPosedAndImpostors(const SceneDrawList& list, const Lighting& lighting,
                                          glm::vec3 fogColor) {
  // A software rasteriser works on what it has been sent only once it is flushed, and it turns
  // every vertex on this thread: flushed here, its threads shade the opaque world while this one
  // poses the meshes, and shade those while it sets up the impostors. With 300 zombies in view at
  // 1080 x 1920 on two rasteriser threads, the median frame took 12.3 ms instead of 13.6.
  gl.Flush();
  DrawPosed(list, lighting, fogColor);
  gl.Flush();
  DrawImpostors(list, lighting, fogColor);
}

// Points attributes 3 to 12 at the posed instance numbered `first` and those after it. The level's
// vertex array and posedBuffer_ must both be bound beforehand, since the pointers are recorded in
// the one and refer to the other.
void SceneRenderer::PointPosedInstances(uint32_t first) {
  const size_t base = first * sizeof(PosedInstance);
  for (GLuint c = 0; c < 4; ++c)
    FloatAttribute(3 + c, 4, sizeof(PosedInstance),
                   base + offsetof(PosedInstance, model) + c * sizeof(glm::vec4), true);
  FloatAttribute(7, 3, sizeof(PosedInstance), base + offsetof(PosedInstance, normal0), true);
  FloatAttribute(8, 3, sizeof(PosedInstance), base + offsetof(PosedInstance, normal1), true);
  FloatAttribute(9, 3, sizeof(PosedInstance), base + offsetof(PosedInstance, normal2), true);
  FloatAttribute(10, 4, sizeof(PosedInstance), base + offsetof(PosedInstance, color), true);
  FloatAttribute(11, 4, sizeof(PosedInstance), base + offsetof(PosedInstance, angles0), true);
  FloatAttribute(12, 4, sizeof(PosedInstance), base + offsetof(PosedInstance, angles1), true);
}

// Uploads the frame's posed instances in one go, then issues one instanced draw for each run of a
// mesh at a level.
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
    // Joints and palette belong to the mesh and not to its level. Batches come sorted by mesh, so
    // a mesh seen at levels 0, 1 and 2 makes three draws but sends these uniforms once. Starting
    // from -1 makes the first batch send them.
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
    PointPosedInstances(batch.first);
    gl.DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                             static_cast<GLsizei>(batch.count));
    Count(static_cast<size_t>(mesh.indexCount) / 3 * batch.count, mesh.vertexCount * batch.count);
  }
}

// Resetting the whole struct also clears its size and version, so a caller that wants to keep the
// version must set it again afterwards. Calling this twice is harmless, because the names are 0
// the second time.
void SceneRenderer::ReleaseAtlas(Atlas& atlas) {
  if (atlas.framebuffer) gl.DeleteFramebuffers(1, &atlas.framebuffer);
  if (atlas.depth) gl.DeleteRenderbuffers(1, &atlas.depth);
  if (atlas.texture) gl.DeleteTextures(1, &atlas.texture);
  atlas = {};
}

// Renders a posed mesh into a fresh atlas with a column for each viewing direction and a row for
// each far pose. The library must already hold a layout for the mesh, which is true for one that
// appears in an impostor batch. It changes programs, buffers and state in mid-frame and restores
// just the framebuffer, the viewport and culling.
void SceneRenderer::Bake(const PosedMeshLibrary& library, int number, PosedMeshes& posed) {
  const ImpostorLayout& layout = *library.impostors(number);
  Atlas& atlas = posed.atlas;
  ReleaseAtlas(atlas);
  atlas.version = library.impostorVersion(number);
  const glm::ivec2 grid(layout.columns, static_cast<int>(layout.poses.size()));
  // With 8 columns, 6 poses and cells 64 pixels square, the atlas is 512 by 384. A layout without
  // cells gives a size of 0 and stops here with no texture, and DrawImpostors then passes over the
  // mesh.
  atlas.size = grid * layout.cellPixels;
  if (atlas.size.x <= 0 || atlas.size.y <= 0) return;

  // Whatever the frame had bound comes back afterwards.
  GLint framebuffer = 0, viewport[4] = {0, 0, 0, 0};
  gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  gl.GetIntegerv(GL_VIEWPORT, viewport);

  gl.GenTextures(1, &atlas.texture);
  gl.BindTexture(GL_TEXTURE_2D, atlas.texture);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.size.x, atlas.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                nullptr);
  // Blended, for the normals; the impostors read the palette slots texel by texel.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.GenRenderbuffers(1, &atlas.depth);
  gl.BindRenderbuffer(GL_RENDERBUFFER, atlas.depth);
  gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, atlas.size.x, atlas.size.y);
  gl.GenFramebuffers(1, &atlas.framebuffer);
  gl.BindFramebuffer(GL_FRAMEBUFFER, atlas.framebuffer);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, atlas.texture, 0);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, atlas.depth);
  if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    gl.Viewport(0, 0, atlas.size.x, atlas.size.y);
    gl.ClearColor(0.5f, 0.5f, 0.5f, 0.0f);  // no normal, no slot
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.Disable(GL_CULL_FACE);
    // Alpha carries the palette slot here, so blending would corrupt both it and the normal.
    gl.Disable(GL_BLEND);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthMask(GL_TRUE);

    // Every cell one instance of the mesh, carried into atlas pixels: right and up of the anchor as
    // the cell's camera sees it, the nearer the camera the nearer in depth (and w for perspective).
    std::vector<PosedInstance> cells;
    const float ppu = layout.pixelsPerUnit;
    for (int row = 0; row < grid.y; ++row) {
      const engine::PosedMesh::Angles& pose = layout.poses[static_cast<size_t>(row)];
      const glm::vec4 angles0 = glm::radians(glm::vec4(pose[0], pose[1], pose[2], pose[3]));
      const glm::vec4 angles1 = glm::radians(glm::vec4(pose[4], pose[5], pose[6], pose[7]));
      for (int column = 0; column < grid.x; ++column) {
        const glm::mat4 model = layout.CellView(column);
        // The pixel where the cell's anchor lands. For column 2, row 1, cells of 64 pixels, low
        // (-1, -0.5) and 30 pixels per unit it is (128, 64) + (30, 15) = (158, 79). A point at
        // `low` then falls on (128, 64), the corner of the cell, so the mesh's picture stays
        // within its own cell.
        const glm::vec2 corner = glm::vec2(column, row) * glm::vec2(layout.cellPixels) - layout.low * ppu;
        const glm::mat4 place =
            glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(corner, 0.0f)), glm::vec3(ppu, ppu, 1.0f));
        // Normals stay in the mesh's space.
        cells.push_back({place * model, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, glm::vec4(1.0f), angles0, angles1});
      }
    }
    ViewInfo view;
    // One unit of this projection is one atlas pixel. Depth is left unscaled by the placement
    // above, so it stays in the units of CellView and has to fit the range of 100 either way.
    view.projection = glm::ortho(0.0f, static_cast<float>(atlas.size.x), 0.0f,
                                 static_cast<float>(atlas.size.y), -100.0f, 100.0f);
    bakeProgram_.Use();
    SetMatrix(bakeProgram_, "uViewProjection", view.projection);
    SetVec3(bakeProgram_, "uEye", glm::vec3(0.0f));
    gl.Uniform4fv(bakeProgram_.Uniform("uJointPivot"), static_cast<GLsizei>(posed.pivots.size()),
                  glm::value_ptr(posed.pivots[0]));
    gl.Uniform4fv(bakeProgram_.Uniform("uJointAxis"), static_cast<GLsizei>(posed.axes.size()),
                  glm::value_ptr(posed.axes[0]));
    gl.Uniform4fv(bakeProgram_.Uniform("uPalette"), static_cast<GLsizei>(posed.palette.size()),
                  glm::value_ptr(posed.palette[0]));
    const Mesh& mesh = posed.levels[static_cast<size_t>(layout.level)];
    gl.BindVertexArray(mesh.vao);
    // Reuses the posed stream, which is free by now: DrawPosed has issued its draws before the
    // impostors begin.
    posedBuffer_.Upload(cells.data(), cells.size() * sizeof(PosedInstance));
    PointPosedInstances(0);
    gl.DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                             static_cast<GLsizei>(cells.size()));
  } else {
    engine::Log().error("impostor atlas {}x{}: framebuffer incomplete; far meshes drawn as themselves",
                        atlas.size.x, atlas.size.y);
    ReleaseAtlas(atlas);
    // ReleaseAtlas has cleared the version, so it is set again. Otherwise DrawImpostors would see
    // a mismatch and repeat the failing bake, and its log line, in each frame.
    atlas.version = library.impostorVersion(number);
  }
  gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
  gl.Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  gl.Enable(GL_CULL_FACE);
}

// Works in two passes over the batches, first bringing the atlases up to date and then drawing. A
// batch without an atlas texture is skipped.
void SceneRenderer::DrawImpostors(const SceneDrawList& list, const Lighting& lighting, glm::vec3 fogColor) {
  if (list.impostorBatches().empty()) return;
  // Atlases first: a bake draws elsewhere and would leave the stream of this frame's instances.
  for (const ImpostorBatch& batch : list.impostorBatches()) {
    PosedMeshes& posed = PosedFor(list.library(), batch.mesh);
    // The library's version for a mesh tells whether its layout was replaced since the last bake,
    // for instance after the picture's height changed. While the two agree, the atlas is used
    // again without any drawing into it.
    if (posed.atlas.version != list.library().impostorVersion(batch.mesh))
      Bake(list.library(), batch.mesh, posed);
  }
  const auto instances = list.impostorInstances();
  impostorBuffer_.Upload(instances.data(), instances.size_bytes());
  SetFog(impostorProgram_, lighting, fogColor, list.view());
  SetVec3(impostorProgram_, "uTowardLight", glm::normalize(lighting.towardLight));
  SetVec3(impostorProgram_, "uLightColor", lighting.lightColor);
  SetVec3(impostorProgram_, "uAmbient", lighting.ambient);
  gl.Disable(GL_CULL_FACE);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindVertexArray(impostorVao_);
  for (const ImpostorBatch& batch : list.impostorBatches()) {
    // Plain indexing is enough here, because PosedFor in the loop above has already made the
    // entry.
    const PosedMeshes& posed = posed_[static_cast<size_t>(batch.mesh)];
    const ImpostorLayout* layout = list.library().impostors(batch.mesh);
    if (!posed.atlas.texture || !layout) continue;
    gl.BindTexture(GL_TEXTURE_2D, posed.atlas.texture);
    gl.Uniform4f(impostorProgram_.Uniform("uExtent"), layout->low.x, layout->low.y, layout->high.x,
                 layout->high.y);
    // The shader splits the cell's number with this grid: cell 13 in 8 columns is row 1, column 5.
    // The order has to match the one Bake used, directions across and poses down.
    gl.Uniform2f(impostorProgram_.Uniform("uGrid"), static_cast<float>(layout->columns),
                 static_cast<float>(layout->poses.size()));
    gl.Uniform4fv(impostorProgram_.Uniform("uPalette"), static_cast<GLsizei>(posed.palette.size()),
                  glm::value_ptr(posed.palette[0]));
    gl.BindBuffer(GL_ARRAY_BUFFER, impostorBuffer_.id());
    const size_t base = batch.first * sizeof(ImpostorInstance);
    FloatAttribute(1, 4, sizeof(ImpostorInstance), base + offsetof(ImpostorInstance, anchorScale), true);
    FloatAttribute(2, 4, sizeof(ImpostorInstance), base + offsetof(ImpostorInstance, color), true);
    FloatAttribute(3, 1, sizeof(ImpostorInstance), base + offsetof(ImpostorInstance, cell), true);
    FloatAttribute(4, 3, sizeof(ImpostorInstance), base + offsetof(ImpostorInstance, normal0), true);
    FloatAttribute(5, 3, sizeof(ImpostorInstance), base + offsetof(ImpostorInstance, normal1), true);
    FloatAttribute(6, 3, sizeof(ImpostorInstance), base + offsetof(ImpostorInstance, normal2), true);
    FloatAttribute(7, 4, sizeof(ImpostorInstance), base + offsetof(ImpostorInstance, rect), true);
    gl.DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count));
    Count(2 * batch.count, 4 * batch.count);
  }
  gl.BindTexture(GL_TEXTURE_2D, 0);
  gl.Enable(GL_CULL_FACE);
}

// Draws a stretch of the billboard stream. billboardProgram_ must be in use and the stream
// uploaded beforehand. An empty stretch returns early, so it issues no call and is not counted.
void SceneRenderer::DrawBillboards(size_t first, size_t count, glm::vec3 axisU, glm::vec3 axisV, float edge) {
  if (count == 0) return;
  SetVec3(billboardProgram_, "uAxisU", axisU);
  SetVec3(billboardProgram_, "uAxisV", axisV);
  gl.Uniform1f(billboardProgram_.Uniform("uEdge"), edge);
  gl.BindVertexArray(billboardVao_);
  gl.BindBuffer(GL_ARRAY_BUFFER, billboardBuffer_.id());
  // Blobs and particles share one buffer, so the particles begin where the blobs end: after 12
  // blobs, the pointers move on by 12 Billboard structs.
  const size_t base = first * sizeof(Billboard);
  FloatAttribute(1, 4, sizeof(Billboard), base + offsetof(Billboard, centerSize), true);
  FloatAttribute(2, 4, sizeof(Billboard), base + offsetof(Billboard, color), true);
  gl.DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
  Count(2 * count, 4 * count);
}

// Adds one draw call with its totals over all instances: 36 indices drawn for 50 instances count
// as 600 triangles. Draw resets the counts at its start, so what WarmUp adds through
// DrawBillboards does not leak into a frame.
void SceneRenderer::Count(size_t triangles, size_t vertices) {
  ++counts_.drawCalls;
  counts_.triangles += triangles;
  counts_.vertices += vertices;
}

}  // namespace backend
