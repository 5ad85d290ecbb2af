/*
 * Copies the bundled nodes and files into the database through JsonTree and FileBucket. The
 * store's constructor runs it inside its first transaction, so an unreadable or malformed asset
 * throws and leaves nothing half seeded.
 */
#include "services/backend/service/seed.h"

#include <chrono>

#include "platform/assets.h"
#include "platform/records.h"
#include "platform/time.h"
#include "services/backend/private_file.h"
#include "services/backend/service/file_bucket.h"
#include "services/backend/service/json_tree.h"

namespace tavix::services {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds OfferLength = std::chrono::days(14);

/// Keeps the files readable: an article is written as JSON, though it is stored as text, and an offer has no fixed end.
void Expand(Json& node) {
  // The end is fixed at the moment of seeding, 1,209,600,000 ms ahead.
  if (node == "$OFFER_END") node = Clock::NowMs() + OfferLength.count();
  if (!node.is_structured()) return;
  // The children go first: once ActionObject has become text, a marker inside it could no longer
  // be found.
  for (Json& child : node) Expand(child);
  if (node.contains("ActionObject")) node["ActionObject"] = PrintJson(node["ActionObject"]);
}

}  // namespace

void SeedBackend(SQLite::Database& database) {
  for (const fs::path file : fs::directory_iterator(AssetPath("backend/nodes"))) {
    Json node = Json::parse(ReadWholeFile(file).value());
    Expand(node);
    // The file's name without its extension is the node's path, so offers.json would fill the node
    // "offers".
    JsonTree(database).Write(NodePath(file.stem().string()), node);
  }
  const fs::path bucket = AssetPath("backend/files");
  for (const fs::path file : fs::recursive_directory_iterator(bucket)) {
    if (!fs::is_regular_file(file)) continue;
    const std::string address = std::string(FileBucket::Root) + file.lexically_relative(bucket).string();
    FileBucket(database).Write(address, ReadWholeFile(file).value());
  }
}

}  // namespace tavix::services
