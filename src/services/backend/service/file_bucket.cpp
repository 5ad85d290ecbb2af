/*
 * Keeps each file as one row under its full address. Upload checks the address and the sizes and
 * then goes through the same Write as the operator; its check and its write belong in one
 * transaction, or another upload could slip in between.
 */
#include "services/backend/service/file_bucket.h"

#include "services/backend/service/node_path.h"
#include "services/backend/service/refusal.h"

namespace tavix::services {
namespace {

const std::string UploadFolder = std::string(FileBucket::Root) + "Trading/Screenshots/";
constexpr std::size_t MaxUploadBytes = 2 << 20;
constexpr std::int64_t MaxFolderBytes = 512 << 20;
// With 16 KiB added for each row, 32768 empty files fill the 512 MiB.
constexpr std::int64_t RowOverheadBytes = 16 << 10;  ///< Makes empty files count too.

}  // namespace

std::optional<std::string> FileBucket::Read(const std::string& address) {
  Sql file(database_, "SELECT bytes FROM files WHERE address = ?", address);
  return file.executeStep() ? std::optional(file.Text(0)) : std::nullopt;
}

void FileBucket::Write(const std::string& address, std::string_view bytes) {
  Sql insert(database_, "REPLACE INTO files VALUES (?, ?)", address);
  // Bound without a copy, so `bytes` must stay alive until exec is done.
  insert.bindNoCopy(2, bytes.data(), static_cast<int>(bytes.size()));
  insert.exec();
}

void FileBucket::Upload(const std::string& address, std::string_view bytes, const std::string& caller) {
  const std::string ownFolder = UploadFolder + caller + "/";
  Require(!caller.empty() && address.starts_with(ownFolder), BackendStatus::Denied);
  // Just a bare file name may follow the folder: "a.png" has depth 1, while "x/a.png" has 2 and is
  // denied.
  Require(NodePath(address.substr(ownFolder.size())).Depth() == 1, BackendStatus::Denied);
  Sql used(database_, "SELECT sum(length(bytes) + ?) FROM files WHERE address GLOB ?", RowOverheadBytes,
           UploadFolder + "*");
  Require(bytes.size() <= MaxUploadBytes && used.Number() < MaxFolderBytes, BackendStatus::TooLarge);
  Write(address, bytes);
}

}  // namespace tavix::services
