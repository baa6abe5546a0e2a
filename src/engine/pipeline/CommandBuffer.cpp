/*
 * Records rendering work as a list of RenderCommand values instead of carrying it out; each
 * recording method fills in the fields its kind needs and appends one command. ToString turns a
 * command into a line of text. The pool lends out cleared buffers by reference and keeps owning
 * them, so a borrower hands one back with Release and does not delete it.
 */
#include "engine/pipeline/CommandBuffer.h"

#include <algorithm>
#include <sstream>

#include "engine/loop/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace Engine {

namespace {
const char* FormatName(RenderTextureFormat f) {
  switch (f) {
    case RenderTextureFormat::ARGB32: return "ARGB32";
    case RenderTextureFormat::Depth: return "Depth";
    case RenderTextureFormat::ARGBHalf: return "ARGBHalf";
    case RenderTextureFormat::RGB565: return "RGB565";
    case RenderTextureFormat::ARGB4444: return "ARGB4444";
    case RenderTextureFormat::Default: return "Default";
    case RenderTextureFormat::DefaultHDR: return "DefaultHDR";
  }
  // Reached only by a value that is none of the enumerators, such as one cast from an integer.
  return "?";
}

const char* FilterName(FilterMode f) {
  switch (f) {
    case FilterMode::Point: return "Point";
    case FilterMode::Bilinear: return "Bilinear";
    case FilterMode::Trilinear: return "Trilinear";
  }
  return "?";
}

std::string MaterialName(const std::shared_ptr<Material>& m) { return m ? m->name() : "none"; }

// Owns every pooled buffer, idle in free or lent in out. Holding them by unique_ptr keeps a lent
// buffer's address fixed while the vectors grow and shrink.
struct Pool {
  std::vector<std::unique_ptr<CommandBuffer>> free;
  std::vector<std::unique_ptr<CommandBuffer>> out;
};
Pool& P() {
  // Allocated once and not destroyed, so the pool still works for code that runs during static
  // destruction.
  static Pool& pool = *new Pool;
  return pool;
}
}  // namespace

// Writes only part of some commands: a DrawMesh leaves out its matrix, so two draws that differ
// only in placement read the same. A missing mesh or material reads "none".
std::string RenderCommand::ToString() const {
  std::ostringstream os;
  switch (kind) {
    case Kind::GetTemporary:
      os << "GetTemporary " << Shader::PropertyName(nameId) << ' ' << descriptor.width << 'x' << descriptor.height
         << " depth " << descriptor.depthBufferBits << ' ' << FilterName(filter) << ' '
         << FormatName(descriptor.colorFormat);
      break;
    case Kind::ReleaseTemporary: os << "ReleaseTemporary " << Shader::PropertyName(nameId); break;
    case Kind::Blit:
      os << "Blit " << source.ToString() << " -> " << dest.ToString() << " material " << MaterialName(material)
         << " pass " << pass;
      break;
    case Kind::DrawMesh:
      os << "DrawMesh " << (mesh ? mesh->name() : "none") << " material " << MaterialName(material) << " pass "
         << pass;
      break;
    case Kind::SetGlobalTexture: os << "SetGlobalTexture " << Shader::PropertyName(nameId) << ' ' << dest.ToString(); break;
  }
  return os.str();
}

void CommandBuffer::GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor, FilterMode filter) {
  RenderCommand c;
  c.kind = RenderCommand::Kind::GetTemporary;
  c.nameId = nameId;
  c.descriptor = descriptor;
  c.filter = filter;
  commands_.push_back(std::move(c));
}

void CommandBuffer::GetTemporaryRT(int nameId, int width, int height, int depthBuffer, FilterMode filter,
                                   RenderTextureFormat format) {
  // The descriptor takes format before depth, unlike this method's own parameter order.
  GetTemporaryRT(nameId, RenderTextureDescriptor(width, height, format, depthBuffer), filter);
}

void CommandBuffer::ReleaseTemporaryRT(int nameId) {
  RenderCommand c;
  c.kind = RenderCommand::Kind::ReleaseTemporary;
  c.nameId = nameId;
  commands_.push_back(std::move(c));
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest) {
  RenderCommand c;
  c.kind = RenderCommand::Kind::Blit;
  c.source = source;
  c.dest = dest;
  c.pass = 0;
  commands_.push_back(std::move(c));
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest,
                         std::shared_ptr<Material> material, int pass) {
  RenderCommand c;
  c.kind = RenderCommand::Kind::Blit;
  c.source = source;
  c.dest = dest;
  // The command shares ownership, so the material outlives the caller's pointer for as long as the
  // command is kept; later changes to the material show through it.
  c.material = std::move(material);
  c.pass = pass;
  commands_.push_back(std::move(c));
}

void CommandBuffer::DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                             int, int shaderPass) {
  RenderCommand c;
  c.kind = RenderCommand::Kind::DrawMesh;
  c.mesh = std::move(mesh);
  c.matrix = matrix;
  c.material = std::move(material);
  c.pass = shaderPass;
  commands_.push_back(std::move(c));
}

void CommandBuffer::SetGlobalTexture(int nameId, const RenderTargetIdentifier& target) {
  RenderCommand c;
  c.kind = RenderCommand::Kind::SetGlobalTexture;
  c.nameId = nameId;
  // The texture to bind travels in dest, where ToString reads it too; source is not set for this
  // kind.
  c.dest = target;
  commands_.push_back(std::move(c));
}

// Hands out the most recently released buffer, or a new one when none is idle. The reference is
// the borrower's until Release or Reset, after which the same buffer may go to someone else.
CommandBuffer& CommandBufferPool::Get(const std::string& name) {
  auto& p = P();
  std::unique_ptr<CommandBuffer> buffer;
  if (p.free.empty()) {
    buffer = std::make_unique<CommandBuffer>();
  } else {
    buffer = std::move(p.free.back());
    p.free.pop_back();
  }
  // A reused buffer still carries its last borrower's name.
  buffer->name = name;
  // Release has cleared it already; this also drops anything recorded through a reference kept
  // after that.
  buffer->Clear();
  p.out.push_back(std::move(buffer));
  return *p.out.back();
}

void CommandBufferPool::Release(CommandBuffer& buffer) {
  auto& p = P();
  auto it = std::find_if(p.out.begin(), p.out.end(), [&](const auto& b) { return b.get() == &buffer; });
  // A buffer that is not lent out, because it was already released or never came from this pool,
  // is ignored.
  if (it == p.out.end()) return;
  (*it)->Clear();
  p.free.push_back(std::move(*it));
  p.out.erase(it);
}

int CommandBufferPool::outstanding() { return static_cast<int>(P().out.size()); }

// Takes back every lent buffer without waiting for its Release. The buffers are kept for reuse, so
// references still held point to live objects that later Get calls may lend again.
void CommandBufferPool::Reset() {
  auto& p = P();
  for (auto& b : p.out) {
    b->Clear();
    p.free.push_back(std::move(b));
  }
  // The loop has moved the pointers away and left null entries, which must go so that
  // outstanding() returns 0.
  p.out.clear();
}

}  // namespace Engine
