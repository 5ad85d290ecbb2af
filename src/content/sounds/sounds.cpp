/*
 * Gathers the recipes into one catalogue, registers a clip for each take and finds clips again by
 * their Sound. Registering and loading both build the path with PathOf, so they agree on the name.
 * RegisterSounds must run before anything is loaded, and it brings in the engines and songs too.
 */
#include "content/sounds/sounds.h"

#include <algorithm>

#include "content/sounds/recipes.h"
#include "platform/resources.h"

namespace tavix::content {
namespace {

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = [] {
    std::vector<Recipe> all{{Sound::Silence, "Silence", Loop(0.1f), 0, [](Span span, int) { return Wave(span); }}};
    for (const auto& group : {CarRecipes(), WorldRecipes(), ScreenRecipes()})
      all.insert(all.end(), group.begin(), group.end());
    return all;
  }();
  return recipes;
}

// A single take has no number, as in "Sounds/Siren", while several are numbered from 0, as in
// "Sounds/Horn-2".
std::string PathOf(const Recipe& recipe, int take) {
  return recipe.takes == 1 ? fmt::format("Sounds/{}", recipe.name) : fmt::format("Sounds/{}-{}", recipe.name, take);
}

}  // namespace

void RegisterClip(std::string path, Span span, float peak, std::function<Wave(Span)> make) {
  // Both callbacks run later and so hold copies; the inner one makes the samples.
  Resources::Register<AudioClip>(std::move(path), [=] {
    return std::make_shared<AudioClip>(span.seconds, AudioClip::Mono, [=] { return make(span).Finish(peak).samples; });
  });
}

void RegisterSounds() {
  for (const Recipe& recipe : Recipes()) {
    // Silence needs no samples made, so its clip gets a length and no callback.
    if (recipe.sound == Sound::Silence) {
      Resources::Register<AudioClip>(PathOf(recipe, 0), [seconds = recipe.span.seconds] {
        return std::make_shared<AudioClip>(seconds, AudioClip::Mono);
      });
      continue;
    }
    for (int take = 0; take < recipe.takes; ++take) {
      RegisterClip(PathOf(recipe, take), recipe.span, recipe.peak,
                   [make = recipe.make, take](Span span) { return make(span, take); });
    }
  }
  RegisterEngineSounds();
  RegisterSongs();
}

// Throws for a sound that has no recipe, where LoadTakes returns an empty list.
Clip LoadSound(Sound sound) { return LoadTakes(sound).at(0); }

std::vector<Clip> LoadTakes(Sound sound) {
  std::vector<Clip> takes;
  const auto recipe = std::ranges::find(Recipes(), sound, &Recipe::sound);
  for (int take = 0; recipe != Recipes().end() && take < recipe->takes; ++take) {
    takes.push_back(Resources::Load<AudioClip>(PathOf(*recipe, take)));
  }
  return takes;
}

AudioSource& AddLoopingSound(Node& node, Sound sound, float volume, float minDistance, float maxDistance) {
  auto& source = node.Add<AudioSource>();
  source.SetClip(LoadSound(sound));
  source.loop = source.playOnEnable = true;
  source.volume = volume;
  source.spatial = minDistance > 0;
  source.minDistance = minDistance;
  // Keeps the range from turning inside out: a minimum of 5 with the default maximum of 0 gives 5
  // for both.
  source.maxDistance = std::max(minDistance, maxDistance);
  source.Play();
  return source;
}

}  // namespace tavix::content
