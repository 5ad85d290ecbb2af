/*
 * Reads and writes nodes of any depth, though each row holds a whole subtree. Both first look for
 * a row at or above the path. If there is one, they work inside its parsed JSON; otherwise a read
 * assembles the rows below the path and a write replaces them. A write also raises a counter, and
 * Revision sums the counters that concern a path.
 */
#include "services/backend/service/json_tree.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "platform/records.h"
#include "services/backend/service/refusal.h"

// The paths below P are those between P || '/' and P || '0', for '0' is the character after '/'.

namespace tavix::services {
namespace {

/// Writes are counted for the first two keys of their path: finely enough for a country's plates or one profile.
constexpr std::size_t ScopeDepth = 2;

// For an array the whole key must be an index in range: "1" finds the second element, while "1x"
// and "-1" find nothing. A plain value has no children.
Json* ChildOf(Json& node, const std::string& key) {
  if (node.is_object()) return node.contains(key) ? &node[key] : nullptr;
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
  const bool isIndex = error == std::errc{} && end == key.data() + key.size();
  return node.is_array() && isIndex && index < node.size() ? &node[index] : nullptr;
}

// Null removes a member from an object, but an array's element is set to null, so that those after
// it keep their index. Removing what does not exist changes nothing.
void WriteInside(Json& node, std::span<const std::string> keys, const Json& value) {
  if (keys.empty()) {
    node = value;
  } else if (keys.size() == 1 && value.is_null() && node.is_object()) {
    node.erase(keys[0]);
  } else if (Json* child = ChildOf(node, keys[0])) {
    WriteInside(*child, keys.subspan(1), value);
  } else if (!value.is_null()) {
    // An array cannot grow by key: with three elements, a value for key "3" is refused.
    Require(!node.is_array(), BackendStatus::Invalid);
    // A plain value in the way gives place to an object: writing 1 to a/b in {"a":5} leaves
    // {"a":{"b":1}}.
    if (!node.is_object()) node = Json::object();
    WriteInside(node[keys[0]], keys.subspan(1), value);
  }
}

/// Rows come sorted, so a key is either the last one or new. Searching for it would make a long list quadratic.
Json& LastOrNewChild(Json& node, const std::string& key) {
  if (node.is_null()) node = Json::object();
  // The members of an ordered_json object are a vector of pairs in order of insertion, hence
  // back() is the latest key.
  auto& members = node.get_ref<Json::object_t&>();
  if (members.empty() || members.back().first != key) members.emplace_back(key, nullptr);
  return members.back().second;
}

}  // namespace

Json JsonTree::Read(const NodePath& path) {
  const std::optional<Row> row = RowHolding(path);
  if (!row) return Assemble(path);

  Json whole = Json::parse(row->json);
  Json* node = &whole;
  for (const std::string& key : path.KeysBelow(row->depth)) {
    node = ChildOf(*node, key);
    if (!node) return nullptr;
  }
  return std::move(*node);
}

Json JsonTree::ReadChildren(const NodePath& path, const std::string& orderBy, int last) {
  using Rank = std::pair<double, std::string>;
  Json node = Read(path);
  // The name in the rank keeps children with equal numbers apart; with the number alone, one would
  // overwrite the other.
  std::map<Rank, Json> ranked;
  if (node.is_structured()) {
    for (auto child = node.begin(); child != node.end(); ++child) {
      const Json* number = ChildOf(*child, orderBy);
      // A child without a number ranks below those that have one, so it comes first and is the
      // first to go when `last` trims the list.
      const double rank = number && number->is_number() ? number->get<double>() : -HUGE_VAL;
      // An array's elements tie by their place: padded, so that 10 comes after 9.
      ranked[{rank, node.is_object() ? child.key() : fmt::format("{:010}", ranked.size())}] = std::move(*child);
    }
  }
  while (last > 0 && std::ssize(ranked) > last) ranked.erase(ranked.begin());

  Json children = Json::array();
  for (auto& [rank, child] : ranked) children.push_back(std::move(child));
  return children;
}

void JsonTree::Write(const NodePath& path, const Json& value) {
  if (const std::optional<Row> row = RowHolding(path)) {
    // For a row at a/b, a write to a/b/c/d parses that row, sets c/d inside it and stores the
    // result at a/b again.
    Json whole = Json::parse(row->json);
    WriteInside(whole, path.KeysBelow(row->depth), value);
    Replace(path.Prefix(row->depth), whole);
  } else {
    Replace(path.Text(), value);
  }
  // A write to a/b/c/d counts for a/b, and a write to a counts for a alone.
  Sql(database_, "INSERT INTO revisions VALUES (?, 1) ON CONFLICT DO UPDATE SET count = count + 1",
      path.Prefix(ScopeDepth))
      .exec();
}

std::int64_t JsonTree::Revision(const NodePath& path) {
  // For a/b/c this adds the counters of a and a/b, so a write to a/b/x raises it too. For a it
  // adds a and all scopes below it, such as a/b. With no counter the sum is null, which reads as
  // 0.
  return Sql(database_,
             "SELECT sum(count) FROM revisions WHERE scope IN (?1, ?2) OR (scope > ?2 || '/' AND scope < ?2 || '0')",
             path.Prefix(1), path.Prefix(ScopeDepth))
      .Number();
}

std::optional<JsonTree::Row> JsonTree::RowHolding(const NodePath& path) {
  // No row lies below another, so the first one found is the only one on the way to the path.
  for (std::size_t depth = 1; depth <= path.Depth(); ++depth) {
    Sql row(database_, "SELECT json FROM nodes WHERE path = ?", path.Prefix(depth));
    if (row.executeStep()) return Row{depth, row.Text(0)};
  }
  return std::nullopt;
}

Json JsonTree::Assemble(const NodePath& path) {
  Json whole;
  // LastOrNewChild depends on this order, which keeps rows with a common beginning together. With
  // no rows the result stays null, an absent node.
  Sql rows(database_, "SELECT path, json FROM nodes WHERE path > ?1 || '/' AND path < ?1 || '0' ORDER BY path",
           path.Text());
  while (rows.executeStep()) {
    const NodePath below(rows.Text(0));
    Json* node = &whole;
    for (const std::string& key : below.KeysBelow(path.Depth())) node = &LastOrNewChild(*node, key);
    *node = Json::parse(rows.Text(1));
  }
  return whole;
}

// No row may lie above `path`, or the new one would break the rule of the table. Write sees to
// that by passing the path of the holding row if there is one.
void JsonTree::Replace(const std::string& path, const Json& value) {
  Sql(database_, "DELETE FROM nodes WHERE path = ?1 OR (path > ?1 || '/' AND path < ?1 || '0')", path).exec();
  if (!value.is_null()) Sql(database_, "INSERT INTO nodes VALUES (?, ?)", path, PrintJson(value)).exec();
}

}  // namespace tavix::services
