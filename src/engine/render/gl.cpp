/*
 * Compiles shader programs and owns the vertex buffers, framebuffers and textures that drawing
 * needs. Shader text is read with its includes pasted in, given a common head, compiled and
 * linked. Much of the code leans on OpenGL's current bindings: helpers act on whatever is bound,
 * so callers bind first, and unit 0 is made active again after work on another. TextureStore joins
 * these parts: it gives a texture an uploaded copy or a framebuffer on first use, then renews the
 * copy when it falls behind.
 */
#include "engine/render/gl.h"

#include <GLES2/gl2ext.h>
#include <fmt/core.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "platform/assets.h"
#include "platform/render_texture.h"

namespace tavix::engine {
namespace {

// Pastes included files in place by recursion, so includes must not form a circle, and a file
// named twice is pasted twice.
std::string ReadShader(const std::string& file) {
  constexpr std::string_view Include = "#include \"";
  std::istringstream lines(ReadAsset("shaders/" + file));
  std::string source;
  for (std::string line; std::getline(lines, line);) {
    const bool includes = line.starts_with(Include);
    // For #include "fog.glsl" the name starts at 10 and the last quote is at 18, so 8 characters
    // are taken.
    source += includes ? ReadShader(line.substr(Include.size(), line.rfind('"') - Include.size())) : line + '\n';
  }
  return source;
}

void AttachShader(GLuint program, GLenum stage, const std::string& file, const std::vector<std::string>& defines) {
  // GLSL ES wants the version first, ahead of the defines. Shadow samplers have no default
  // precision there, so one is given.
  std::string source =
      "#version 300 es\nprecision highp float;\nprecision highp int;\n"
      "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
  for (const std::string& define : defines) source += fmt::format("#define {}\n", define);
  source += ReadShader(file);

  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = 0;
  char log[2048] = "";
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  glAttachShader(program, shader);
  // An attached shader is just marked for deletion and goes when the program does.
  glDeleteShader(shader);
  if (!compiled) throw std::runtime_error(fmt::format("{} does not compile: {}", file, log));
}

void SetSampling(GLint minFilter, GLint wrap) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Leaves the new texture bound, which lets the Framebuffer constructor set its comparison mode
// afterwards.
GLuint AttachTexture(GLenum attachment, GLenum format, int width, int height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
  SetSampling(GL_LINEAR, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
  return texture;
}

GLuint AttachBuffer(GLenum attachment, GLenum format, int width, int height, int samples) {
  GLuint buffer = 0;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
  return buffer;
}

bool HasAnisotropy() {
  static const bool has = std::string_view(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)))
                              .find("GL_EXT_texture_filter_anisotropic") != std::string_view::npos;
  return has;
}

}  // namespace

bool HasHardware() {
  const std::string_view name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name.find("llvmpipe") == name.npos && name.find("softpipe") == name.npos;
}

Program::Program(std::string_view vertexName, std::string_view fragmentName, const std::vector<std::string>& defines)
    : id_(glCreateProgram()) {
  AttachShader(id_, GL_VERTEX_SHADER, fmt::format("{}.vert", vertexName), defines);
  AttachShader(id_, GL_FRAGMENT_SHADER, fmt::format("{}.frag", fragmentName), defines);
  glLinkProgram(id_);
  GLint linked = 0;
  char log[2048] = "";
  glGetProgramiv(id_, GL_LINK_STATUS, &linked);
  glGetProgramInfoLog(id_, sizeof log, nullptr, log);
  if (!linked) throw std::runtime_error(fmt::format("The shader {} does not link: {}", fragmentName, log));
}

Program::~Program() { glDeleteProgram(id_); }

// Compares addresses, not text, which makes the search cheap and is why names must be literals. A
// missing uniform's -1 is remembered too, and OpenGL ignores values set there.
GLint Program::Location(const char* name) const {
  for (const auto& [known, location] : locations_) {
    if (known == name) return location;
  }
  return locations_.emplace_back(name, glGetUniformLocation(id_, name)).second;
}

VertexBuffer::VertexBuffer(std::size_t stride, std::initializer_list<Attribute> attributes, GLenum usage)
    : usage_(usage) {
  glGenVertexArrays(1, &array_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  // The vertex array records the index buffer and the attribute pointers, so it is bound before
  // either is set. Each pointer takes the GL_ARRAY_BUFFER bound at that moment.
  Bind();
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  for (GLuint location = 0; const Attribute& attribute : attributes) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location++, attribute.components, attribute.type, attribute.type != GL_FLOAT, stride,
                          reinterpret_cast<const void*>(attribute.offset));
  }
}

VertexBuffer::~VertexBuffer() {
  glDeleteVertexArrays(1, &array_);
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
}

void VertexBuffer::UploadBytes(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices) {
  // The index buffer binding belongs to the vertex array, so without this the indices would go to
  // whichever array was bound last.
  Bind();
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, vertices.size(), vertices.data(), usage_);
  indexed_ = !indices.empty();
  if (indexed_) glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size_bytes(), indices.data(), usage_);
}

void VertexBuffer::Draw(std::size_t first, std::size_t count, int instances) const {
  Bind();
  if (!indexed_) return glDrawArraysInstanced(GL_TRIANGLES, first, count, instances);
  // The offset is in bytes: first = 6 starts at byte 24.
  glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                          reinterpret_cast<const void*>(first * sizeof(std::uint32_t)), instances);
}

Framebuffer::Framebuffer(int width, int height, Kind kind, int samples)
    : width(width), height(height), samples(kind == Kind::Multisampled ? samples : 0) {
  // Remembered and put back at the end, since TextureStore may make a framebuffer while another is
  // being drawn to.
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  glGenFramebuffers(1, &id_);
  glBindFramebuffer(GL_FRAMEBUFFER, id_);
  if (kind == Kind::Shadow) {
    texture_ = AttachTexture(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT16, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // The local count is capped at what the card allows, while the member keeps the number asked
    // for: 8 on a card that allows 4 attaches 4. Zero gives a texture instead, which can be
    // sampled.
    const int samples = std::min<int>(this->samples, most);
    if (samples) colorBuffer_ = AttachBuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, width, height, samples);
    if (!samples) texture_ = AttachTexture(GL_COLOR_ATTACHMENT0, GL_RGBA8, width, height);
    if (kind != Kind::Color) {
      depthBuffer_ = AttachBuffer(GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, width, height, samples);
    }
    constexpr GLfloat Clear[4] = {};
    // New storage holds undefined colours, so it starts as transparent black.
    glClearBufferfv(GL_COLOR, 0, Clear);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, bound);
}

Framebuffer::~Framebuffer() {
  glDeleteFramebuffers(1, &id_);
  glDeleteTextures(1, &texture_);
  glDeleteRenderbuffers(1, &colorBuffer_);
  glDeleteRenderbuffers(1, &depthBuffer_);
}

void Framebuffer::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, id_);
  glViewport(0, 0, width, height);
}

void Framebuffer::BindTexture(int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glActiveTexture(GL_TEXTURE0);
}

// Leaves this framebuffer bound for reading and the other for drawing, so a caller that wants to
// read the copy must bind it first. Multisampled colours are resolved on the way.
void Framebuffer::CopyTo(GLuint framebuffer) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, id_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

Picture ReadPixels(int width, int height) {
  Picture picture(width, height);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
  return picture;
}

std::shared_ptr<TextureStore> TextureStore::Shared() {
  // Held weakly, so the store and its textures go with their last user rather than at program
  // exit, when the context may be gone.
  static std::weak_ptr<TextureStore> shared;
  std::shared_ptr<TextureStore> store = shared.lock();
  if (!store) shared = store = std::make_shared<TextureStore>();
  return store;
}

TextureStore::~TextureStore() {
  for (const auto& [texture, entry] : entries_) glDeleteTextures(1, &entry.id);
}

void TextureStore::Bind(const TexturePtr& texture, int unit) {
  if (!texture) return Bind(white_, unit);
  Entry& entry = EntryOf(texture);
  if (entry.target) return entry.target->BindTexture(unit);
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, entry.id);
  // A new entry has anisotropy 0, so with anisotropy_ at 1 or more it uploads whatever the
  // texture's version. Upload works on the texture just bound, so it must come before the unit
  // changes back.
  if (entry.version != texture->Version() || entry.anisotropy != anisotropy_) Upload(*texture, entry);
  glActiveTexture(GL_TEXTURE0);
}

// Takes a RenderTexture alone: other entries have no target.
Framebuffer& TextureStore::TargetOf(const TexturePtr& renderTexture) { return *EntryOf(renderTexture).target; }

// Entries are keyed by address, which a new texture may reuse after an old one has gone. The
// expired check catches that, and the stale entry is erased before the new one is made.
TextureStore::Entry& TextureStore::EntryOf(const TexturePtr& texture) {
  const auto found = entries_.find(texture.get());
  if (found != entries_.end() && !found->second.source.expired()) return found->second;

  // A new texture is the moment to make room by dropping those that have gone.
  std::erase_if(entries_, [](const auto& pair) {
    // A render texture's id is 0, which OpenGL skips; its framebuffer goes with the entry.
    if (pair.second.source.expired()) glDeleteTextures(1, &pair.second.id);
    return pair.second.source.expired();
  });
  Entry& entry = entries_[texture.get()];
  entry.source = texture;
  if (dynamic_cast<const RenderTexture*>(texture.get())) {
    entry.target = std::make_unique<Framebuffer>(texture->picture.width, texture->picture.height,
                                                 Framebuffer::Kind::ColorAndDepth);
  } else {
    glGenTextures(1, &entry.id);
  }
  return entry;
}

void TextureStore::Upload(const Texture& texture, Entry& entry) const {
  const Picture& picture = texture.picture;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               picture.pixels.data());
  const GLint mipmapFilter = anisotropy_ > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
  const bool repeats = texture.wrap == Texture::Wrap::Repeat;
  SetSampling(texture.mipmaps ? mipmapFilter : GL_LINEAR, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  if (texture.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  // The parameter exists only with the extension; elsewhere setting it is an error.
  if (texture.mipmaps && repeats && HasHardware() && HasAnisotropy()) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
  }
  entry.version = texture.Version();
  entry.anisotropy = anisotropy_;
}

}  // namespace tavix::engine
