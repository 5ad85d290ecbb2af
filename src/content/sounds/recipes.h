// How each sound is made, for the catalogue.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/makers/sound/wave.h"
#include "content/sounds/sounds.h"

namespace tavix::content {

struct Recipe {
  Sound sound;
  const char* name;
  Span span;
  float peak;
  Wave (*make)(Span span, int take);
  int takes = 1;
};

std::vector<Recipe> CarRecipes();
std::vector<Recipe> WorldRecipes();
std::vector<Recipe> ScreenRecipes();

/// Registers a mono clip that `make` fills and that is then brought to `peak`.
void RegisterClip(std::string path, Span span, float peak, std::function<Wave(Span)> make);

void RegisterEngineSounds();
void RegisterSongs();

}  // namespace tavix::content
