/*
 * Copies each mesh into a vertex array with interleaved vertices and 32-bit indices, and decides
 * when such a copy is stale. Get looks up or uploads, BindInstances then aims the bound vertex
 * array at one run of instances before a draw, and Collect drops unused entries. The GL context
 * must be current whenever buffers are made or freed, which includes the destructor.
 */
#include "platform/desktop/gl_mesh_cache.h"

#include <vector>

#include "platform/desktop/draw_queue.h"

namespace regolith {

namespace {

struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};

void VertexAttribute(GLuint index, GLint size, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
}

}  // namespace

GlMeshCache::~GlMeshCache() { Clear(); }

void GlMeshCache::Clear() {
  for (auto& [mesh, m] : meshes_) Release(m);
  meshes_.clear();
}

void GlMeshCache::Release(GlMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vertexBuffer) glDeleteBuffers(1, &m.vertexBuffer);
  if (m.indexBuffer) glDeleteBuffers(1, &m.indexBuffer);
  m.vao = m.vertexBuffer = m.indexBuffer = 0;
}

GlMesh* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh, int64_t frame) {
  if (!mesh || mesh->indices.empty()) return nullptr;
  auto [it, fresh] = meshes_.try_emplace(mesh.get());
  // References into an unordered_map survive rehashing, so the returned pointer holds until
  // Collect or Clear erases the entry.
  GlMesh& m = it->second;
  if (!fresh && m.owner.expired()) {  // the address now belongs to another mesh
    Release(m);
    m = GlMesh{};
    fresh = true;
  }
  // A changed mesh keeps its GL objects; only their contents are replaced.
  if (fresh || m.version != mesh->version()) {
    m.owner = mesh;
    Upload(*mesh, m);
    m.version = mesh->version();
    ++uploads_;
  }
  m.lastUsedFrame = frame;
  return &m;
}

void GlMeshCache::Upload(const Mesh& mesh, GlMesh& m) {
  std::vector<Vertex> vertices(mesh.positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vertex& v = vertices[i];
    const Vec3& p = mesh.positions[i];
    // Attribute arrays shorter than the positions are filled up with an upward normal, a zero uv
    // and white.
    const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3::up();
    const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0, 0);
    const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
    v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
  }
  if (!m.vao) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertexBuffer);
    glGenBuffers(1, &m.indexBuffer);
  }
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  VertexAttribute(0, 3, offsetof(Vertex, position));
  VertexAttribute(1, 3, offsetof(Vertex, normal));
  VertexAttribute(2, 2, offsetof(Vertex, uv));
  VertexAttribute(3, 4, offsetof(Vertex, color));
  // The vertex array records this binding, so it has to be bound first; draws then find the
  // indices without binding them again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  m.indexCount = static_cast<GLsizei>(mesh.indices.size());
  // Ten locations: four for the model matrix's columns, three for the normal matrix's, one each
  // for colour, emission and texture transform. Divisor 1 advances them per instance instead of
  // per vertex. Their pointers are left to BindInstances, which must run before drawing.
  for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + 10; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
}

void GlMeshCache::BindInstances(GLuint instanceBuffer, size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // The starting instance goes into the pointers, as core GL 3.3 has no base-instance draw: first
  // = 10 gives 10 * 148 = 1480 bytes.
  const size_t base = first * sizeof(InstanceData);
  const GLsizei stride = sizeof(InstanceData);
  auto attr = [&](GLuint index, GLint size, size_t offset) {
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offset));
  };
  const GLuint a = kFirstInstanceAttribute;
  for (GLuint col = 0; col < 4; ++col) attr(a + col, 4, offsetof(InstanceData, model) + col * 4 * sizeof(float));
  for (GLuint col = 0; col < 3; ++col) attr(a + 4 + col, 3, offsetof(InstanceData, normal) + col * 3 * sizeof(float));
  attr(a + 7, 4, offsetof(InstanceData, color));
  attr(a + 8, 4, offsetof(InstanceData, emission));
  attr(a + 9, 4, offsetof(InstanceData, uvTransform));
}

void GlMeshCache::Collect(int64_t frame, int64_t keepFrames) {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // With keepFrames 60, a living mesh last drawn in frame 100 survives frame 160 and is freed in
    // frame 161.
    if (it->second.owner.expired() || frame - it->second.lastUsedFrame > keepFrames) {
      Release(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace regolith
