// The files under assets/, found from the program's own place. Their names come from code, never from a player.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/color.h"

namespace tavix {

std::string AssetPath(std::string_view name);
/// Throws when the file cannot be read.
std::string ReadAsset(std::string_view name);

/// One line of a table. Asking for a column that is missing, or for a type that the cell is not, throws.
class TableRow {
 public:
  TableRow(std::shared_ptr<const std::vector<std::string>> columns, std::vector<std::string> cells)
      : columns_(std::move(columns)), cells_(std::move(cells)) {}

  const std::string& Text(std::string_view column) const;
  float Number(std::string_view column) const;
  int Whole(std::string_view column) const;
  Color Tint(std::string_view column) const;
  /// The cell's words, split at spaces.
  std::vector<std::string> Words(std::string_view column) const;

 private:
  std::shared_ptr<const std::vector<std::string>> columns_;
  std::vector<std::string> cells_;
};

/// Reads a table whose cells are separated by "|" and trimmed. The first line names the columns. Empty lines and lines
/// that begin with "#" are skipped.
std::vector<TableRow> ReadTable(std::string_view name);

}  // namespace tavix
