// The JSON tree over the table `nodes`. A row holds a whole subtree, and no row lies below another: a write goes into
// the row above it if there is one, and otherwise replaces the rows below it. Null stands for an absent node.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>

#include "services/backend/service/backend_store.h"
#include "services/backend/service/node_path.h"

namespace tavix::services {

class JsonTree {
 public:
  using Json = nlohmann::ordered_json;

  /// For use inside one transaction.
  explicit JsonTree(SQLite::Database& database) : database_(database) {}

  Json Read(const NodePath& path);
  /// An array of the node's children by the rising number that each holds under `orderBy`; `last` 0 keeps all.
  Json ReadChildren(const NodePath& path, const std::string& orderBy, int last);
  void Write(const NodePath& path, const Json& value);

  /// Rises with every write that may have changed the node.
  std::int64_t Revision(const NodePath& path);

 private:
  struct Row {
    std::size_t depth;
    std::string json;
  };

  std::optional<Row> RowHolding(const NodePath& path);
  Json Assemble(const NodePath& path);
  void Replace(const std::string& path, const Json& value);

  SQLite::Database& database_;
};

}  // namespace tavix::services
