// Values that move by themselves:
//
//   Animate(group->alpha).To(0, 0.5f).With(Ease::OutSine).Then([this] { node.SetActive(false); });
//
// A tween reads its start value when it starts, after its delay. It goes on while its node is hidden, and dies with the
// component that started it or with the object it moves. Two on one value coexist, and the newer wins.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/curve.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace tavix {

/// A value behind a getter and a setter, as a tween sees it. A plain field needs none.
template <class T>
struct Property {
  Owner holder;
  std::function<T()> get;
  std::function<void(T)> set;
};

enum class LoopMode { Restart, Yoyo };
inline constexpr int Forever = -1;

/// A running tween or delayed call. Safe to keep and to use after it has ended.
class Tween {
 public:
  /// What the engine steps each frame.
  struct Track {
    virtual ~Track() = default;
    virtual void Begin() {}
    virtual void Apply(float /*progress*/) {}

    Owner starter, holder;
    const void* field = nullptr;
    std::function<void()> then;
    Ease ease = Ease::OutQuad;
    LoopMode loopMode = LoopMode::Restart;
    int loops = 1;
    float delay = 0, duration = 0;
    double elapsed = 0;
    bool realTime = false, begun = false, ended = false;
  };

  Tween() = default;
  explicit Tween(std::shared_ptr<Track> track);

  Tween With(Ease ease) const;
  Tween After(float delay) const;
  /// Plays `times` legs in all, or `Forever`.
  Tween Loop(int times, LoopMode mode = LoopMode::Restart) const;
  /// Ignores the time scale.
  Tween InRealTime() const;
  /// Runs when the tween completes, but not when it is stopped.
  Tween Then(std::function<void()> action) const;

  bool IsRunning() const;
  void Stop() const;
  /// Jumps to the end and runs the completion.
  void Complete() const;

  Wait operator co_await() const {
    return Until([*this] { return !IsRunning(); });
  }

 private:
  std::weak_ptr<Track> track_;
};

/// A value that is about to be tweened: see Component::Animate.
template <class T>
class [[nodiscard("nothing moves until To() is called")]] Animation {
 public:
  Animation(Owner starter, Property<T> property, const void* field = nullptr) : track_(std::make_shared<Track>()) {
    track_->starter = starter;
    track_->holder = property.holder;
    track_->field = field;
    track_->property = std::move(property);
  }

  /// Jumps to `value` now, and starts from there.
  Animation From(T value) const {
    track_->property.set(value);
    track_->property.get = [value] { return value; };
    return *this;
  }

  Tween To(T value, float seconds) const {
    track_->to = value;
    track_->duration = seconds;
    return Tween(track_);
  }

 private:
  struct Track : Tween::Track {
    void Begin() override { from = property.get(); }
    void Apply(float progress) override { property.set(progress == 1 ? to : Blend(progress)); }

    /// Vectors and numbers follow an ease that overshoots; colours and rotations stop at their ends.
    T Blend(float progress) const {
      if constexpr (std::same_as<T, Color> || std::same_as<T, Quat>) {
        return Lerp(from, to, progress);
      } else {
        return static_cast<T>(from + (to - from) * progress);
      }
    }

    Property<T> property;
    T from{}, to{};
  };

  std::shared_ptr<Track> track_;
};

/// The node or component that `field` is a member of, or `fallback`.
Owner HolderOf(const void* field, Owner fallback);
/// Stops every tween that was started on this field.
void StopAnimating(const void* field);

}  // namespace tavix
