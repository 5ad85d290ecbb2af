/*
 * Carries a frame from the scene's drawing to the window, with smoothing, light shafts and motion
 * blur on the way. Begin picks the smoothing and returns the buffer to draw into, null meaning the
 * window itself. Finish must follow with that choice still in place: it resolves the samples into
 * scene_, applies the effects there and puts the result in the window.
 */
#include "engine/render/finisher.h"

#include "platform/image_effects.h"
#include "platform/input.h"

namespace tavix::engine {
namespace {

constexpr float ShaftsScale = 0.25f;  ///< Rays are soft, so they are drawn small.
constexpr int MaxShaftSamples = 32;

/// Whether it had to be made anew.
bool Fit(std::optional<Framebuffer>& buffer, Vec2 pixels, Framebuffer::Kind kind,
         int samples = Framebuffer::DefaultSamples) {
  // At least one pixel each way, so a buffer scaled down from a tiny window still has a valid
  // size.
  const glm::ivec2 size = glm::max(pixels, 1.f);
  const bool same = buffer && glm::ivec2(buffer->width, buffer->height) == size;
  if (same && (kind != Framebuffer::Kind::Multisampled || buffer->samples == samples)) return false;
  buffer.reset();
  buffer.emplace(size.x, size.y, kind, samples);
  return true;
}

template <class Effect>
const Effect* EffectOn(const Camera& camera) {
  const Ref<Effect> effect = camera.Find<Effect>();
  return Budget::Current().imageEffects && effect && effect->IsRunning() ? effect.Get() : nullptr;
}

}  // namespace

void BindWindow() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The viewport is not part of the framebuffer binding, so it has to be set back after drawing
  // into smaller buffers.
  glViewport(0, 0, Screen::Size().x, Screen::Size().y);
}

const Framebuffer* Finisher::Begin(Vec2 pixels) {
  smoothing_ = Budget::Current().smoothing;
  if (smoothing_ == Smoothing::Filter && HasHardware()) smoothing_ = Smoothing::Multisample;
  const int asked = Quality::AntiAliasing();
  // An explicit sample count overrides the quality level, even one without smoothing.
  if (asked > 0) smoothing_ = Smoothing::Multisample;
  // Finish takes the presence of samples_ as the sign that there is something to resolve.
  if (smoothing_ != Smoothing::Multisample) samples_.reset();
  if (smoothing_ == Smoothing::None) return nullptr;
  // Needed with multisampling too, because the effects read the scene as an ordinary texture.
  Fit(scene_, pixels, Framebuffer::Kind::ColorAndDepth);
  if (smoothing_ == Smoothing::Filter) return &*scene_;
  Fit(samples_, pixels, Framebuffer::Kind::Multisampled, asked > 0 ? asked : Framebuffer::DefaultSamples);
  return &*samples_;
}

void Finisher::Finish(const Camera& camera) {
  if (smoothing_ == Smoothing::None) return;
  if (samples_) samples_->CopyTo(scene_->Id());

  const auto* shafts = EffectOn<LightShaftsEffect>(camera);
  // Shafts come before the blur, so they linger along with the rest of the picture.
  if (shafts && shafts->density > 0) AddShafts(*shafts);
  const auto* blur = EffectOn<MotionBlurEffect>(camera);
  if (blur && blur->amount > 0) {
    Linger(blur->amount);
  } else {
    // Dropping the history keeps a stale picture from showing when the blur is switched on again.
    history_.reset();
  }

  if (smoothing_ == Smoothing::Multisample) (history_ ? history_ : scene_)->CopyTo(0);
  BindWindow();
  // This path draws scene_ and not history_; the level that filters has image effects turned off.
  if (smoothing_ == Smoothing::Filter) {
    smooth_.Use();
    DrawScene(smooth_);
  }
}

void Finisher::AddShafts(const LightShaftsEffect& effect) {
  Fit(shafts_, Vec2(scene_->width, scene_->height) * ShaftsScale, Framebuffer::Kind::Color);
  shafts_->Bind();
  shaftsProgram_.Use();
  shaftsProgram_.Set("exposure", effect.exposure);
  shaftsProgram_.Set("decay", effect.decay);
  shaftsProgram_.Set("density", effect.density);
  shaftsProgram_.Set("weight", effect.weight);
  shaftsProgram_.Set("limit", effect.clamp);
  shaftsProgram_.Set("samples", glm::clamp(effect.samples, 1, MaxShaftSamples));
  DrawScene(shaftsProgram_);

  scene_->Bind();
  shafts_->BindTexture(0);
  copy_.Use();
  glEnable(GL_BLEND);
  // Adds light in proportion to what is still missing to white: 0.5 over 0.8 gives 0.5 * 0.2 + 0.8
  // = 0.9.
  glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE);
  triangle_.Draw();
  glDisable(GL_BLEND);
}

void Finisher::Linger(float amount) {
  const bool fresh = Fit(history_, {scene_->width, scene_->height}, Framebuffer::Kind::Color);
  history_->Bind();
  blur_.Use();
  // A new buffer holds no earlier frame to mix with, so the first one is drawn with an amount of
  // 0.
  blur_.Set("amount", fresh ? 0 : amount);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
  DrawScene(blur_);
  glDisable(GL_BLEND);
}

// The caller binds the target and calls Use on the program first. The target must not be scene_,
// which is read here.
void Finisher::DrawScene(const Program& program) const {
  program.Set("pixel", 1.f / Vec2(scene_->width, scene_->height));
  scene_->BindTexture(0);
  triangle_.Draw();
}

}  // namespace tavix::engine
