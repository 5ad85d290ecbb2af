#include <CLI/CLI.hpp>

#include "app/game.h"

int main(int argc, char** argv) {
  using namespace tavix;
  CLI::App parser("Plays Tavix from a script, with no display and no sound card.", "tavix-script");
  return app::RunProgram(parser, argc, argv, [](const app::Options& options) {
    app::Game game(options, app::Game::Mode::Scripted);
    return 0;
  });
}
