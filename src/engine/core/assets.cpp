/*
 * Finds the assets folder, reads whole files from it, and turns text tables with cells split by |
 * into rows. ReadTable takes the first line that is neither blank nor a comment as the column
 * names, and the rows share that one list. A TableRow looks its cell up by column name and parses
 * it on each call, so a malformed number or colour throws when it is asked for, not when the table
 * is read.
 */
#include "platform/assets.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/startup_error.h"

namespace tavix {
namespace {

std::filesystem::path FindAssetFolder() {
  auto folder = std::filesystem::read_symlink("/proc/self/exe");
  // Climbs from the program's own path towards the root, where no relative part is left and the
  // search gives up.
  while (folder.has_relative_path()) {
    folder = folder.parent_path();
    if (exists(folder / "assets/settings.toml")) return folder / "assets";
  }
  throw engine::StartupError("There is no assets folder beside or above the program");
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream stream(line);
  // An empty cell between two bars is kept, but nothing is added after a closing bar: "a||b" gives
  // three cells and "a|b|" gives two.
  for (std::string cell; std::getline(stream, cell, '|');) cells.push_back(Trimmed(cell));
  return cells;
}

[[noreturn]] void ThrowBadCell(std::string_view column, std::string_view cell, std::string_view wanted) {
  throw std::runtime_error(fmt::format("\"{}\" in the column {} is not {}", cell, column, wanted));
}

template <class T>
T Parsed(std::string_view column, const std::string& cell) {
  T value{};
  const auto [end, failure] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  // The number must fill the whole cell. from_chars stops quietly at the first character that does
  // not fit, so only the check of the end refuses "12px", or "1.5" read as an int.
  if (failure != std::errc{} || end != cell.data() + cell.size()) ThrowBadCell(column, cell, "a number");
  return value;
}

}  // namespace

std::string AssetPath(std::string_view name) {
  // The search runs once, at the first call that succeeds; after a throw the next call searches
  // again.
  static const std::filesystem::path folder = FindAssetFolder();
  return folder / name;
}

std::string ReadAsset(std::string_view name) {
  std::ifstream file(AssetPath(name), std::ios::binary);
  if (!file) throw engine::StartupError("Cannot read " + AssetPath(name));
  return {std::istreambuf_iterator<char>(file), {}};
}

const std::string& TableRow::Text(std::string_view column) const {
  const auto found = std::ranges::find(*columns_, column);
  if (found == columns_->end()) throw std::runtime_error(fmt::format("The table has no column {}", column));
  return cells_[found - columns_->begin()];
}

float TableRow::Number(std::string_view column) const { return Parsed<float>(column, Text(column)); }
int TableRow::Whole(std::string_view column) const { return Parsed<int>(column, Text(column)); }

Color TableRow::Tint(std::string_view column) const {
  const auto color = Color::Parse(Text(column));
  if (!color) ThrowBadCell(column, Text(column), "a colour");
  return *color;
}

std::vector<std::string> TableRow::Words(std::string_view column) const {
  std::istringstream stream(Text(column));
  return {std::istream_iterator<std::string>(stream), {}};
}

std::vector<TableRow> ReadTable(std::string_view name) {
  std::shared_ptr<const std::vector<std::string>> columns;
  std::vector<TableRow> rows;
  std::istringstream text(ReadAsset(name));
  for (std::string line; std::getline(text, line);) {
    // Only a # in the first column marks a comment; an indented one is read as a cell.
    if (Trimmed(line).empty() || line.starts_with('#')) continue;
    auto cells = Cells(line);
    if (!columns) {
      columns = std::make_shared<std::vector<std::string>>(std::move(cells));
      continue;
    }
    if (cells.size() > columns->size())
      throw std::runtime_error(fmt::format("{} has too many cells in: {}", name, line));
    // Short rows are filled up with empty cells, so Text can index any column's position without a
    // check.
    cells.resize(columns->size());
    rows.emplace_back(columns, std::move(cells));
  }
  return rows;
}

}  // namespace tavix
