// Thin owners of OpenGL ES objects, shared by the renderer and the interface's painter.
// All of them need the window's context, and must be destroyed before it.
#pragma once

#include <GLES3/gl3.h>

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/texture.h"

namespace tavix::engine {

/// False on a software rasteriser, where multisampling is dear and anisotropic filtering takes seconds a frame.
bool HasHardware();

/// A vertex and a fragment shader from assets/shaders/. The files leave out the version and precision lines, and may
/// `#include "other.glsl"`.
class Program {
 public:
  /// From NAME.vert and NAME.frag, with a `#define` for each of `defines`. Throws when they do not compile.
  explicit Program(std::string_view name, const std::vector<std::string>& defines = {})
      : Program(name, name, defines) {}
  Program(std::string_view vertexName, std::string_view fragmentName, const std::vector<std::string>& defines);
  Program(const Program&) = delete;
  ~Program();

  void Use() const { glUseProgram(id_); }

  // Set a uniform of the program in use; one that it lacks is skipped. `name` must be a literal.
  void Set(const char* name, int value) const { glUniform1i(Location(name), value); }
  void Set(const char* name, float value) const { glUniform1f(Location(name), value); }
  void Set(const char* name, Vec2 value) const { glUniform2f(Location(name), value.x, value.y); }
  void Set(const char* name, Vec3 value) const { glUniform3f(Location(name), value.x, value.y, value.z); }
  void Set(const char* name, Vec4 value) const { glUniform4f(Location(name), value.x, value.y, value.z, value.w); }
  void Set(const char* name, Color value) const { glUniform4f(Location(name), value.r, value.g, value.b, value.a); }
  void Set(const char* name, const Mat4& value) const { glUniformMatrix4fv(Location(name), 1, false, &value[0][0]); }

 private:
  GLint Location(const char* name) const;

  GLuint id_ = 0;
  mutable std::vector<std::pair<const char*, GLint>> locations_;
};

/// A buffer of plain bytes on the graphics card.
class Buffer {
 public:
  Buffer() { glGenBuffers(1, &id_); }
  Buffer(const Buffer&) = delete;
  ~Buffer() { glDeleteBuffers(1, &id_); }

  GLuint Id() const { return id_; }

 private:
  GLuint id_ = 0;
};

/// One field of a vertex. Attributes take the locations 0, 1, ... in the order they are listed.
struct Attribute {
  int components;
  GLenum type;  ///< GL_FLOAT, or GL_UNSIGNED_BYTE, which is read as 0..1.
  std::size_t offset;
};

/// Vertices, with or without indices, in a vertex array of their own.
class VertexBuffer {
 public:
  VertexBuffer(std::size_t stride, std::initializer_list<Attribute> attributes, GLenum usage = GL_STREAM_DRAW);
  VertexBuffer(const VertexBuffer&) = delete;
  ~VertexBuffer();

  /// Replaces the contents and leaves the buffer bound. Draws already made keep the old ones.
  template <class V>
  void Upload(const std::vector<V>& vertices, std::span<const std::uint32_t> indices = {}) {
    UploadBytes(std::as_bytes(std::span(vertices)), indices);
  }
  void Bind() const { glBindVertexArray(array_); }
  /// Binds, and draws triangles: `count` indices if it has any, else `count` vertices.
  void Draw(std::size_t first, std::size_t count, int instances = 1) const;

 private:
  void UploadBytes(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices);

  GLuint array_ = 0, vertices_ = 0, indices_ = 0;
  GLenum usage_;
  bool indexed_ = false;
};

/// One triangle that covers the viewport, for screen.vert.
class ScreenTriangle {
 public:
  ScreenTriangle() { buffer_.Upload(std::vector<Vec2>{{-1, -1}, {-1, 3}, {3, -1}}); }

  void Draw() const { buffer_.Draw(0, 3); }

 private:
  VertexBuffer buffer_{sizeof(Vec2), {{2, GL_FLOAT, 0}}, GL_STATIC_DRAW};
};

/// Somewhere to draw other than the window.
class Framebuffer {
 public:
  enum class Kind {
    Color,
    ColorAndDepth,
    Multisampled,  ///< Colour and depth that can only be copied out.
    Shadow,        ///< Depth alone, sampled by comparison.
  };

  static constexpr int DefaultSamples = 4;

  /// `samples` counts for a multisampled one alone.
  Framebuffer(int width, int height, Kind kind, int samples = DefaultSamples);
  Framebuffer(const Framebuffer&) = delete;
  ~Framebuffer();

  /// Also sets the viewport to the whole of it.
  void Bind() const;
  void BindTexture(int unit) const;
  /// Copies its colours to a framebuffer of the same size; 0 is the window.
  void CopyTo(GLuint framebuffer) const;
  GLuint Id() const { return id_; }

  const int width, height;
  const int samples;  ///< 0 unless multisampled.

 private:
  GLuint id_ = 0, texture_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
};

/// The bound framebuffer's pixels, with its lowest row first.
Picture ReadPixels(int width, int height);

/// The graphics card's copies of textures. Each lasts as long as its Texture does.
class TextureStore {
 public:
  /// The one store, which lives while anyone holds it.
  static std::shared_ptr<TextureStore> Shared();
  ~TextureStore();

  /// Uploads the texture first if it is new or has changed. Null binds plain white. A RenderTexture is the right way
  /// up, like any other.
  void Bind(const TexturePtr& texture, int unit = 0);
  /// Where to draw a RenderTexture.
  Framebuffer& TargetOf(const TexturePtr& renderTexture);
  /// Above 1, also blends between mipmaps.
  void SetAnisotropy(int samples) { anisotropy_ = samples; }

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    std::uint32_t version = 0;
    int anisotropy = 0;
    GLuint id = 0;
    std::unique_ptr<Framebuffer> target;
  };

  Entry& EntryOf(const TexturePtr& texture);
  void Upload(const Texture& texture, Entry& entry) const;

  std::unordered_map<const Texture*, Entry> entries_;
  TexturePtr white_ = std::make_shared<Texture>(Picture(1, 1, Color32{}));
  int anisotropy_ = 1;
};

}  // namespace tavix::engine
