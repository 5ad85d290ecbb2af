/*
 * Plays frames until the application quits; the pacer is made after the game, so loading time
 * stays out of the first frame's seconds.
 */
#include <CLI/CLI.hpp>

#include "app/frame_pacer.h"
#include "app/game.h"
#include "platform/application.h"

int main(int argc, char** argv) {
  using namespace tavix;
  CLI::App parser("Tavix: drift, race and show off your car.", "tavix");
  return app::RunProgram(parser, argc, argv, [](const app::Options& options) {
    app::Game game(options, app::Game::Mode::Played);
    for (app::FramePacer pacer; !Application::IsQuitting();) game.RunFrame(pacer.Wait(), true);
    return 0;
  });
}
