// A node path and a JSON value, as a write brings them: what is written at a path reads back from it unchanged.
// The input is the path, a line break, and the value.
#include "fuzz/fuzz.h"
#include "fuzz/fuzz_folder.h"
#include "platform/log.h"
#include "platform/records.h"
#include "services/backend/protocol.h"
#include "services/backend/service/json_tree.h"
#include "services/backend/service/refusal.h"

using namespace tavix;
using namespace tavix::services;

namespace {

struct Store {
  Store() { Log::ShowFrom(Log::Level::Error); }

  fuzz::FuzzFolder folder;
  BackendStore store{folder.Path() / "backend.db"};
};

/// Ends the transaction without keeping anything, so that every input meets the same tree.
struct Undo {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Store tree;
  const std::string_view text = fuzz::TextOf(data, size);
  const std::size_t lineEnd = text.find('\n');
  if (lineEnd == std::string_view::npos || !HasModestShape(text.substr(lineEnd + 1))) return 0;
  const Json value = ParseJson(text.substr(lineEnd + 1));
  if (value.is_discarded()) return 0;

  try {
    const NodePath path(text.substr(0, lineEnd));
    tree.store.Write([&](SQLite::Database& database) {
      JsonTree(database).Write(path, value);
      fuzz::Expect(JsonTree(database).Read(path) == value, "a node reads as it was written");
      throw Undo{};
    });
  } catch (const BackendRefusal&) {
  } catch (const Undo&) {
  }
  return 0;
}
