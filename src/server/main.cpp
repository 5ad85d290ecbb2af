// tavix-server: the services that players meet through, and the operator's way into the backend's database.
#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>

#include "engine/core/data_folder.h"
#include "engine/core/settings.h"
#include "platform/application.h"
#include "platform/settings.h"
#include "services/backend/https/https_front.h"
#include "services/backend/private_file.h"
#include "services/backend/service/backend_service.h"
#include "services/backend/service/file_bucket.h"
#include "services/rooms/room_server.h"
#include "services/server_address.h"
#include "services/transport/transport.h"
#include "services/voice/voice_transport.h"

namespace tavix::services {
namespace {

/// Free ports to try for both TCP and UDP when the operator leaves the choice to the system.
constexpr int PortAttempts = 20;

struct ServerOptions {
  std::filesystem::path dataFolder;
  std::string listen = "127.0.0.1";
  int port = ServerAddress::DefaultPort;
  std::string publicHost;
  std::string settingsFile;
  CertificateFiles identity;
};

std::string PublicHost(const ServerOptions& options) {
  if (!options.publicHost.empty()) return options.publicHost;
  if (options.listen != "0.0.0.0") return options.listen;
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  return name;
}

/// Call it before any thread starts, so that the signals reach none but sigwait.
sigset_t BlockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

/// Each connection takes a file or two, and the usual limit of 1024 would let a few hundred slow ones shut out the
/// rest.
void AllowManyFiles() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur >= files.rlim_max) return;
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
}

/// How long a seat is kept for a player who left as inactive: the setting rooms.kept_seat_seconds.
double KeptSeatSeconds() {
  const double seconds = Settings::Number("rooms.kept_seat_seconds");
  if (!(seconds >= 0 && seconds <= 24 * 3600)) {
    throw std::runtime_error("The setting rooms.kept_seat_seconds lies outside 0 to 86400");
  }
  return seconds;
}

void Serve(const ServerOptions& options) {
  const sigset_t stopSignals = BlockStopSignals();
  AllowManyFiles();
  const std::string host = PublicHost(options);

  BackendService backend(options.dataFolder);
  const CertificateFiles identity =
      options.identity.key.empty() ? OwnCertificate(options.dataFolder) : options.identity;
  // Rooms and voice share the backend's port number, over UDP. The rooms vouch for a seat before voice lets it in.
  const std::string voiceKey = VoiceTokenKey();
  rooms::RoomServer rooms(rooms::RoomServer::GreetingSeconds, rooms::RoomServer::QuietSeconds, KeptSeatSeconds());
  VoiceEndpoint voice(voiceKey, LinkVoiceToRooms(rooms, voiceKey), VoiceLimits{},
                      [&backend](const std::string& session) { return backend.AccountOfSession(session); });
  std::optional<HttpsFront> front;
  std::optional<transport::Server> realtime;
  // A free TCP port may be taken for UDP: when the port is ours to choose, take another.
  for (int attempt = 1; !realtime; ++attempt) {
    front.reset();
    front.emplace(backend, HttpsFront::Options{options.listen, options.port, host, identity});
    try {
      realtime.emplace(options.listen, front->Port());
    } catch (const std::runtime_error&) {
      if (options.port != 0 || attempt == PortAttempts) throw;
    }
  }
  realtime->Serve(transport::Service::Rooms, rooms);
  realtime->Serve(transport::Service::Voice, voice);
  realtime->Start();

  fmt::print("Players join with: tavix --server {}\n", ServerAddress{host, front->Port()}.Text());
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
}

void Check(BackendStatus status, const std::string& path) {
  if (status != BackendStatus::Ok) throw std::runtime_error(fmt::format("{}: {}", path, Describe(status)));
}

/// The operator's commands work on the database of a server that has run, so that a mistyped folder gets no new one.
BackendService ExistingBackend(const std::filesystem::path& folder) {
  if (!std::filesystem::exists(folder / "backend.db")) {
    throw std::runtime_error(
        fmt::format("There is no database in {}: start tavix-server there first", folder.string()));
  }
  return BackendService(folder);
}

void Get(const ServerOptions& options, const std::string& path) {
  const BackendAnswer<std::string> content = ExistingBackend(options.dataFolder).Get(path);
  Check(content.status, path);
  std::fwrite(content.value.data(), 1, content.value.size(), stdout);
}

void Set(const ServerOptions& options, const std::string& path, const std::string& file) {
  // "null" stands for itself: the node's new value, which removes it.
  constexpr std::string_view Removal = "null";
  if (file == Removal && path.starts_with(FileBucket::Root)) {
    throw std::runtime_error("null removes a node; a file is replaced by its new content");
  }
  const std::optional<std::string> content = file == Removal ? std::string(Removal)
                                             : file == "-"   ? std::string(std::istreambuf_iterator(std::cin), {})
                                                             : ReadWholeFile(file);
  if (!content) throw std::runtime_error("Cannot read " + file);
  Check(ExistingBackend(options.dataFolder).Set(path, *content), path);
}

void AddOptions(CLI::App& parser, ServerOptions& options) {
  parser.set_version_flag("--version", Application::Version());
  parser.add_option("--data-dir", options.dataFolder, "Where the database and the outbox go")->type_name("DIR");
  parser.add_option("--listen", options.listen, "0.0.0.0 lets other machines in (127.0.0.1)")->type_name("ADDR");
  parser.add_option("--port", options.port, "For both TCP and UDP; 0 takes a free one")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  parser.add_option("--public-host", options.publicHost, "What players call this machine")->type_name("HOST");
  parser.add_option("--settings", options.settingsFile, "TOML over assets/settings.toml, as the voice.token_key")
      ->type_name("FILE");
  auto* certificate = parser.add_option("--certificate", options.identity.certificate, "In place of a self-made one");
  auto* key = parser.add_option("--key", options.identity.key, "The certificate's private key");
  certificate->type_name("PEM")->needs(key);
  key->type_name("PEM")->needs(certificate);
}

int Run(int argc, char** argv) {
  CLI::App parser("The server that Tavix players meet through.", "tavix-server");
  parser.fallthrough()->require_subcommand(0, 1);
  ServerOptions options;
  AddOptions(parser, options);

  constexpr const char* PathHelp = "A node, as RemoteConfig/Discount, or a file, as storage://tavix/news/city.jpg";
  std::string path, file;
  CLI::App* get = parser.add_subcommand("get", "Print a node's JSON or a file's bytes");
  get->add_option("PATH", path, PathHelp)->required();
  CLI::App* set = parser.add_subcommand("set", "Replace a node or a file, also while the server runs");
  set->add_option("PATH", path, PathHelp)->required();
  set->add_option("FILE", file, "Its new content; - is standard input, and null removes a node")->required();

  try {
    parser.parse(argc, argv);
  } catch (const CLI::Success& request) {
    return parser.exit(request);
  }
  if (options.dataFolder.empty()) options.dataFolder = engine::DataFolder::Default("tavix-server");
  if (!options.settingsFile.empty()) engine::ApplySettingsFile(options.settingsFile);
  if (get->parsed()) {
    Get(options, path);
  } else if (set->parsed()) {
    Set(options, path, file);
  } else {
    Serve(options);
  }
  return 0;
}

}  // namespace
}  // namespace tavix::services

int main(int argc, char** argv) try {
  std::signal(SIGPIPE, SIG_IGN);
  return tavix::services::Run(argc, argv);
} catch (const std::exception& failure) {
  fmt::print(stderr, "tavix-server: {}\n", failure.what());
  return 2;
}
