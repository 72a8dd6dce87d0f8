// Route searches across platform grids: open platforms, a serpentine maze and a quarter of the
// tiles closed at random, on 64 x 64 and 128 x 128 grids. Reports the time of one route and the
// nodes closed per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/grid/node_generator.h"
#include "game/grid/node_probe.h"
#include "game/grid/path_search.h"

namespace {

using game::NodeGraph;
using game::PathSearch;

// Times route searches over generated square grids. Make builds a grid for one of three layouts
// and picks its start and end nodes, and Route then searches that unchanged grid again and again,
// so each iteration does the same work. Nodes are addressed row by row as r * n + c, and all
// layouts are deterministic, which keeps figures comparable between runs.
enum class Layout { Open, Maze, Random25 };

struct Grid {
  NodeGraph graph;
  int start = 0;
  int end = 0;
};

// The low bits of such a generator cycle quickly; without the shift, the test for a multiple of 4
// would close tiles in a regular pattern.
std::uint32_t Next(std::uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return s >> 8;
}

bool Reachable(const Grid& g) {
  PathSearch search;
  search.Begin(g.graph, g.start, g.end);
  return search.Run() == PathSearch::Status::Found;
}

Grid Make(int n, Layout layout) {
  Grid g;
  game::FlatNodeProbe flat;
  g.graph = game::NodeGenerator::Generate({0, 0, 0}, engine::kIdentity, n, n, 1.0f, 0.0f, false, flat);
  // Column 2 of row 5 on a 64-wide grid is node 5 * 64 + 2 = 322.
  auto close = [&](int c, int r) { g.graph[r * n + c].walkable = false; };
  switch (layout) {
    case Layout::Open:
      // From the first to the last tile of the middle row: nodes 2048 and 2111 for n = 64.
      g.start = (n / 2) * n;
      g.end = (n / 2) * n + n - 1;
      break;
    case Layout::Maze:
      // Walls on every fourth column, open alternately at the top and the bottom row.
      for (int c = 2; c < n - 1; c += 4) {
        // Column 2 gives 0 and opens at row n - 1, column 6 gives 1 and opens at row 0, so a route
        // must cross the full height between walls. For n = 64 the last wall is column 62, which
        // leaves column 63 free for the end node.
        const int gap = (c / 4) % 2 == 0 ? n - 1 : 0;
        for (int r = 0; r < n; ++r)
          if (r != gap) close(c, r);
      }
      g.start = 0;
      g.end = n * n - 1;
      break;
    case Layout::Random25: {
      g.start = (n / 2) * n;
      g.end = (n / 2) * n + n - 1;
      // Tries seeds 1, 2, 3 and so on until the end can be reached, so the timed search is never a
      // failed one. The same n gives the same seed each time.
      for (std::uint32_t seed = 1;; ++seed) {
        // Reopens what the rejected attempt before closed; otherwise closed tiles would add up
        // past a quarter.
        for (auto& node : g.graph) node.walkable = true;
        std::uint32_t s = seed;
        for (int i = 0; i < n * n; ++i)
          if (Next(s) % 4 == 0 && i != g.start && i != g.end) g.graph[i].walkable = false;
        if (Reachable(g)) break;
      }
      break;
    }
  }
  return g;
}

void Route(benchmark::State& state, Layout layout) {
  const Grid g = Make(static_cast<int>(state.range(0)), layout);
  // The search and the route vector live outside the loop, so iterations reuse them instead of
  // building new ones.
  PathSearch search;
  std::vector<engine::Vec3> route;
  long long closed = 0;
  for (auto _ : state) {
    search.Begin(g.graph, g.start, g.end);
    search.Run();
    search.BuildRoute(route);
    benchmark::DoNotOptimize(route.data());
    closed += search.ClosedCount();
  }
  // Taken from the last search, which stands for all of them because the grid doesn't change.
  state.counters["closed/route"] = static_cast<double>(search.ClosedCount());
  state.counters["route points"] = static_cast<double>(route.size());
  // The library divides this total by the elapsed time.
  state.counters["closed/s"] = benchmark::Counter(static_cast<double>(closed), benchmark::Counter::kIsRate);
}

void BM_PathOpen(benchmark::State& state) { Route(state, Layout::Open); }
void BM_PathMaze(benchmark::State& state) { Route(state, Layout::Maze); }
void BM_PathRandom25(benchmark::State& state) { Route(state, Layout::Random25); }

// Doubling the side quadruples the tiles, from 4096 to 16384, which shows how the search scales.
BENCHMARK(BM_PathOpen)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathMaze)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathRandom25)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
