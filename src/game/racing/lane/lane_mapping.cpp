/*
 * Carries a car's lane across a fork or merge by laying the branches' lanes side by side in the
 * order of their numeric tags. Where the tags lead to no lane, it returns none.
 */
#include "game/racing/lane/lane_mapping.h"

#include <algorithm>
#include <string>

#include "platform/log.h"

namespace tavix {
namespace {

/// The decimal tag of a branch, or -1.
int BranchNumber(const std::string& tag) {
  if (tag.empty() || !std::ranges::all_of(tag, [](char c) { return c >= '0' && c <= '9'; })) return -1;
  return std::stoi(tag);
}

}  // namespace

std::optional<int> LaneThroughJunction(const Spline& spline, int point, int lane) {
  if (!spline.Has(point)) return std::nullopt;
  const SplinePoint& at = spline.Point(point);
  const int n = at.laneCount;
  const bool fork = at.next.size() >= 2;
  if (!fork && at.next.size() != 1) return std::nullopt;
  const SplinePoint* merge = fork ? nullptr : &spline.Point(at.next.front());
  const std::vector<int>& branches = fork ? at.next : merge->previous;
  const int bound = fork ? n : merge->laneCount;
  // Counts lanes from 0 at the low edge. If six lanes fork into branches of four and two, all
  // without offset, lane 1 is position 4: the first lane of branch 1, which is lane -1 there.
  const int position = fork ? n / 2 + lane + at.laneOffset : lane + n / 2;
  const int ownBranch = BranchNumber(at.tag);
  int k = 0, sum = 0, mismatches = 0;
  for (std::size_t i = 0; sum < bound && !branches.empty(); i = (i + 1) % branches.size()) {
    const SplinePoint& branch = spline.Point(branches[i]);
    if (BranchNumber(branch.tag) != k) {
      if (branch.tag.empty()) {
        Log::Error(
            "Point doesn't have the tag: add a tag for the points connected to the point with many subways or "
            "reverse ways");
        return std::nullopt;
      }
      // Branches may be stored in any order, so the list is circled until number k turns up; the
      // limit ends the search when it never does.
      if (++mismatches >= 100) {
        Log::Error("Endless loop check the spline for any errors");
        return std::nullopt;
      }
      continue;
    }
    for (int j = 0; j < branch.laneCount; ++j) {
      if (fork && sum + j == position) return branch.laneOffset - branch.laneCount / 2 + j;
      if (!fork && position == j && ownBranch == k) return merge->laneOffset - merge->laneCount / 2 + sum + j;
    }
    ++k;
    sum += branch.laneCount;
  }
  return std::nullopt;
}

}  // namespace tavix
