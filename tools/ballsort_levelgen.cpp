// Generates the ball sort catalogue: the built-in table (levels 1-500), the level files Data/5 to
// Data/69 (levels 501-7000) and a certificate (a move list that sorts it) for every level.
//
//   ballsort_levelgen [--seed N] [--threads N] [--root DIR] [--levels A-B] [--dry-run]
//                     [--curve FILE]
//
// Every level's candidates depend only on the seed and the level, and the choice among them is
// made in level order afterwards, so the output is the same for any number of threads.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "games/ballsort/rules/ball_catalogue.h"
#include "games/ballsort/rules/ball_level_plan.h"
#include "games/ballsort/rules/ball_measures.h"
#include "games/ballsort/rules/ball_solver.h"
#include "games/ballsort/rules/sort_level.h"
#include "games/ballsort/rules/sort_level_config.h"
#include "tools/ballsort/source_root.h"

namespace {

// Work runs in three phases: worker threads draw and grade candidates into one slot per level, a
// single-threaded pass picks one candidate for each level, and the picks are reported and written
// out. The pick needs all workers finished, because a level's aim comes from its neighbours'
// candidates as well as its own. It also runs in ascending order, because a candidate is rejected
// when it repeats a level already picked. Solutions and measures travel with each candidate, so
// the output phase searches nothing again.
constexpr uint64_t kDefaultSeed = 7000;
// Fills whose shortest solution takes the solver more positions than this are redrawn, which
// keeps every level quick to solve exactly (the largest shapes average well under 100 ms).
constexpr int64_t kSolveLimit = 400'000;
// Passed to the measuring step. A fill that cannot be measured within it is dropped, so this
// limit, like the one above, helps decide which fills enter the catalogue: changing either can
// change the output for the same seed.
constexpr int64_t kMeasureLimit = 5'000'000;

// A fill that passed Evaluate, with all that the choice, the report and the certificates need
// later.
struct Candidate {
  // The draw number given to RandomFill, or -1 for a fixed level. The redraw loop in main
  // continues from the last one plus one, so it never repeats a draw.
  int attempt = 0;
  BallPosition position;
  std::vector<BallMove> moves;  // an optimal solution
  LevelMeasures measures;
  int64_t solvePositions = 0;
  // The difficulty the catalogue is graded by: the optimal move count, raised as the share of
  // reachable positions that can still be sorted falls, plus two for every trap move on the way.
  double Difficulty() const {
    // With 20 moves, a share of 0.75 and 3 traps this is 20 * 1.25 + 6 = 31. A share of 1 leaves
    // the move count as it is.
    return static_cast<double>(moves.size()) * (2.0 - measures.reach.SolvableShare()) +
           2.0 * measures.trap.traps;
  }
};

// One slot per level, filled by a single worker. Candidates stay in ascending attempt order, which
// the redraw loop in main relies on.
struct LevelWork {
  std::vector<Candidate> candidates;
  double seconds = 0;  // thread time spent on the level
};

// Larger shapes get fewer candidates, since each one costs a search. A capacity of 4 with 11
// colors is 44 balls and gets 8; 5 with 12 is 60 and gets 4; anything above gets 3.
int CandidatesFor(const LevelShape& shape) {
  const int balls = shape.capacity * shape.colors;
  if (balls <= 44) return 8;
  if (balls <= 60) return 4;
  return 3;
}

// Returns nothing when the fill is unsolvable, exceeds the solver's limit or cannot be measured;
// callers treat these alike, as a failed draw. Solving comes first because the measures are taken
// along the solution.
std::optional<Candidate> Evaluate(const BallPosition& position, int attempt) {
  Candidate c;
  c.attempt = attempt;
  c.position = position;
  SolveResult solved = BallSolver::Optimal(position, {kSolveLimit});
  if (solved.status != SolveStatus::Solved) return std::nullopt;
  // From here on the moves must be read from the candidate, as the solver's result has given them
  // up.
  c.moves = std::move(solved.moves);
  c.solvePositions = solved.positions;
  auto measures = BallMeasures::Measure(position, c.moves, kMeasureLimit);
  if (!measures) return std::nullopt;
  c.measures = *measures;
  return c;
}

BallPosition FromString(int level, std::string_view text) {
  return BallPosition::FromLevel(SortLevelInfo(level, text));
}

// Draws fills for a level until it has its number of candidates.
LevelWork Generate(uint64_t seed, int level) {
  const auto start = std::chrono::steady_clock::now();
  LevelWork work;
  // A fixed level is graded once and gets no random draws here, so it has at most one candidate.
  if (auto fixed = BallLevelPlan::FixedLevel(level)) {
    if (auto c = Evaluate(FromString(level, *fixed), -1)) work.candidates.push_back(*c);
  } else {
    const int wanted = CandidatesFor(BallLevelPlan::ShapeOf(level));
    // Counts accepted fills, not draws: if 3 are wanted and attempts 0, 2 and 5 pass, six are
    // drawn. Nothing else ends the loop, so every planned shape must yield fills that pass within
    // the limits.
    for (int attempt = 0; static_cast<int>(work.candidates.size()) < wanted; ++attempt) {
      if (auto c = Evaluate(BallLevelPlan::RandomFill(seed, level, attempt), attempt)) {
        work.candidates.push_back(std::move(*c));
      }
    }
  }
  work.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return work;
}

// Pool-adjacent-violators: the closest non-decreasing sequence (least squares).
std::vector<double> Increasing(const std::vector<double>& values) {
  // Two parallel stacks of blocks: the mean of each block and how many inputs it covers. For 3, 5,
  // 2, 4 the 5 and 2 merge into 3.5 with weight 2, giving 3, 3.5, 3.5, 4.
  std::vector<double> level;
  std::vector<int> weight;
  for (double v : values) {
    level.push_back(v);
    weight.push_back(1);
    // Repeats because a merged mean can drop below the block before it: 4, 5, 0 first becomes 4,
    // 2.5 and then a single block of 3.
    while (level.size() > 1 && level[level.size() - 2] > level.back()) {
      const double merged =
          (level[level.size() - 2] * weight[weight.size() - 2] + level.back() * weight.back()) /
          (weight[weight.size() - 2] + weight.back());
      // Both the mean and the weight are computed before the pops, which discard half of their
      // inputs.
      const int w = weight[weight.size() - 2] + weight.back();
      level.pop_back();
      weight.pop_back();
      level.back() = merged;
      weight.back() = w;
    }
  }
  std::vector<double> out;
  // Expands the blocks to one value per input, so that a result can be matched to its input by
  // index, as main does.
  for (size_t i = 0; i < level.size(); ++i) out.insert(out.end(), weight[i], level[i]);
  return out;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper middle
// value: 1, 2, 3, 4 yields 3.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::string Format(double value, int decimals) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// Capacity x bottles (colors), such as "4x14 (12)". The report also uses this text as the key for
// counting levels of one shape.
std::string ShapeText(const LevelShape& s) {
  return std::to_string(s.capacity) + "x" + std::to_string(s.bottles) + " (" +
         std::to_string(s.colors) + ")";
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps line ends as written on every platform. If the file cannot be opened, the
  // write does nothing and the result is false.
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// Adds quotes but escapes nothing, so the text must hold no quote, backslash or line break.
std::string CppString(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = kDefaultSeed;
  // The hardware count may be reported as 0, which becomes 1, and large machines stop at 12. An
  // explicit --threads is not capped.
  unsigned threads = std::min(12u, std::max(1u, std::thread::hardware_concurrency()));
  std::optional<std::filesystem::path> root = FindSourceRoot();
  int first = 1;
  int last = SortLevelConfig::TOTAL_LEVEL;
  bool dryRun = false;
  std::string curveFile;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that lacks its value matches no branch below and ends in the usage message.
    const bool hasValue = i + 1 < argc;
    if (arg == "--seed" && hasValue) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--threads" && hasValue) {
      // Text that is not a number reads as 0 and is raised to one thread.
      threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    } else if (arg == "--root" && hasValue) {
      root = std::filesystem::path(argv[++i]);
    } else if (arg == "--levels" && hasValue) {
      if (std::sscanf(argv[++i], "%d-%d", &first, &last) != 2 || first < 1 ||
          last > SortLevelConfig::TOTAL_LEVEL || first > last) {
        std::fprintf(stderr, "error: --levels wants A-B within 1-7000\n");
        return 2;
      }
    } else if (arg == "--dry-run") {
      dryRun = true;
    } else if (arg == "--curve" && hasValue) {
      curveFile = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: ballsort_levelgen [--seed N] [--threads N] [--root DIR] "
                   "[--levels A-B] [--dry-run] [--curve FILE]\n");
      return 2;
    }
  }
  // Writing walks all levels from 1 to the last, so each needs a pick. A partial run can also pick
  // differently from a full one, since its windows, curve and duplicate checks see only the levels
  // in its range.
  const bool whole = first == 1 && last == SortLevelConfig::TOTAL_LEVEL;
  if (!whole && !dryRun) {
    std::fprintf(stderr, "error: only the whole catalogue is written; add --dry-run\n");
    return 2;
  }

  // Candidates for every level, in parallel.
  const auto wallStart = std::chrono::steady_clock::now();
  // Indexed directly by level, so slots below the first stay empty. The vector is not resized
  // while workers run, which lets each write its own slot without a lock.
  std::vector<LevelWork> work(static_cast<size_t>(last + 1));
  std::atomic<int> nextLevel{first};
  std::atomic<int> done{0};
  std::mutex printing;
  auto worker = [&] {
    // The atomic increment hands each level to exactly one worker; a worker stops when it draws a
    // number past the last level.
    for (int level = nextLevel++; level <= last; level = nextLevel++) {
      work[static_cast<size_t>(level)] = Generate(seed, level);
      // Each worker gets its own count, so every multiple of 250 is reported once, though lines
      // may appear out of order.
      const int finished = ++done;
      if (finished % 250 == 0) {
        std::lock_guard<std::mutex> lock(printing);
        std::fprintf(stderr, "%d of %d levels\n", finished, last - first + 1);
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
  // Everything below reads the slots without locks, which is valid only after this join.
  for (auto& t : pool) t.join();
  const double generateSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  // The difficulty curve. Around each ordinary level, the difficulties of all candidates of the
  // levels within kWindow on either side; the level aims at a quantile of them that rises from
  // 0.3 to 0.7 across its stage, so difficulty grows inside a stage of one size too. The aims are
  // then made non-decreasing, and each level takes the candidate nearest its aim.
  std::vector<int> ordinary;
  for (int level = first; level <= last; ++level) {
    // Fixed and challenge levels neither shape the curve nor receive a target from it.
    if (!BallLevelPlan::FixedLevel(level) && !BallLevelPlan::IsChallenge(level)) {
      ordinary.push_back(level);
    }
  }
  constexpr int kWindow = 30;
  std::vector<double> aims;
  for (size_t i = 0; i < ordinary.size(); ++i) {
    std::vector<double> around;
    // The guard avoids wrapping below zero in unsigned arithmetic. Index 10 looks at indexes 0 to
    // 40; these count ordinary levels, so skipped levels do not narrow the window.
    const size_t lo = i >= kWindow ? i - kWindow : 0;
    const size_t hi = std::min(ordinary.size() - 1, i + kWindow);
    for (size_t j = lo; j <= hi; ++j) {
      for (const auto& c : work[static_cast<size_t>(ordinary[j])].candidates) {
        around.push_back(c.Difficulty());
      }
    }
    std::sort(around.begin(), around.end());
    const BallLevelPlan::Stage stage = BallLevelPlan::StageOf(ordinary[i]);
    // Runs from 0 at the stage's first level to 1 at its last; a stage of one level takes the
    // middle instead of dividing by zero.
    const double along = stage.last > stage.first ? static_cast<double>(ordinary[i] - stage.first) /
                                                        (stage.last - stage.first)
                                                  : 0.5;
    const double q = 0.3 + 0.4 * along;
    // With 240 difficulties and q at 0.5 this takes index 120. The list cannot be empty, as an
    // ordinary level leaves Generate with at least 3 candidates.
    aims.push_back(around[std::min(around.size() - 1,
                                   static_cast<size_t>(q * static_cast<double>(around.size())))]);
  }
  // Aims can dip where a new stage starts again at its low quantile; pooling levels such dips, so
  // 20, 26, 22 becomes 20, 24, 24.
  const std::vector<double> curve = Increasing(aims);
  std::unordered_map<int, double> target;
  for (size_t i = 0; i < ordinary.size(); ++i) target[ordinary[i]] = curve[i];

  std::vector<Candidate> chosen(static_cast<size_t>(last + 1));
  // Levels already picked, grouped by signature, so that SameLevel runs only within a group.
  // Positions that SameLevel treats as equal must therefore share a signature, or a repeat would
  // go unnoticed.
  std::unordered_map<std::string, std::vector<int>> bySignature;
  for (int level = first; level <= last; ++level) {
    LevelWork& w = work[static_cast<size_t>(level)];
    // Sorting pointers leaves the candidates themselves in attempt order.
    std::vector<Candidate*> order;
    for (auto& c : w.candidates) order.push_back(&c);
    double aim = 0;
    if (auto it = target.find(level); it != target.end()) {
      aim = it->second;
    } else {
      std::vector<double> d;
      for (const auto& c : w.candidates) d.push_back(c.Difficulty());
      // Levels outside the curve aim at the median of their own candidates.
      aim = Median(d);
    }
    // For an aim of 31, difficulties 28, 33, 36 are tried as 33, 28, 36. The stable sort keeps
    // equal distances in attempt order, so ties always resolve the same way.
    std::stable_sort(order.begin(), order.end(), [&](const Candidate* a, const Candidate* b) {
      return std::abs(a->Difficulty() - aim) < std::abs(b->Difficulty() - aim);
    });
    auto unique = [&](const BallPosition& p) {
      for (int other : bySignature[BallLevelPlan::Signature(p)]) {
        if (BallLevelPlan::SameLevel(p, chosen[static_cast<size_t>(other)].position)) return false;
      }
      return true;
    };
    const Candidate* pick = nullptr;
    for (const Candidate* c : order) {
      if (unique(c->position)) {
        pick = c;
        break;
      }
    }
    // Every candidate repeats an earlier level: draw more fills, in order.
    for (int attempt = order.empty() ? 0 : w.candidates.back().attempt + 1; !pick; ++attempt) {
      if (auto c = Evaluate(BallLevelPlan::RandomFill(seed, level, attempt), attempt)) {
        // The aim plays no part here: the first fill that repeats no earlier level is taken.
        if (unique(c->position)) {
          w.candidates.push_back(std::move(*c));
          // Taken after the push, which may move the candidates in memory and leave the pointers
          // in the sorted list dangling.
          pick = &w.candidates.back();
        }
      }
    }
    chosen[static_cast<size_t>(level)] = *pick;
    bySignature[BallLevelPlan::Signature(pick->position)].push_back(level);
  }

  // Report by range.
  std::printf("%-11s %-44s %-13s %-17s %-14s %-9s %s\n", "levels", "shapes (levels)", "optimal",
              "solvable share", "trap moves", "cpu s", "difficulty");
  for (const BallLevelPlan::Stage& stage : BallLevelPlan::Stages()) {
    // Clips the stage to the requested levels; a stage wholly outside them gets no row.
    const int a = std::max(stage.first, first);
    const int b = std::min(stage.last, last);
    if (a > b) continue;
    std::map<std::string, int> shapes;
    std::vector<double> opt, share, traps, difficulty;
    double seconds = 0;
    for (int level = a; level <= b; ++level) {
      const Candidate& c = chosen[static_cast<size_t>(level)];
      ++shapes[ShapeText(BallLevelPlan::ShapeOf(level))];
      opt.push_back(static_cast<double>(c.moves.size()));
      share.push_back(c.measures.reach.SolvableShare());
      traps.push_back(c.measures.trap.traps);
      difficulty.push_back(c.Difficulty());
      // Covers only the parallel phase; redraws made while choosing are not counted.
      seconds += work[static_cast<size_t>(level)].seconds;
    }
    std::string shapeText;
    for (const auto& [s, n] : shapes) {
      if (!shapeText.empty()) shapeText += ", ";
      shapeText += s + " " + std::to_string(n);
    }
    // Sorting makes the first and last values the minimum and maximum for the row below.
    std::sort(share.begin(), share.end());
    std::sort(traps.begin(), traps.end());
    std::sort(difficulty.begin(), difficulty.end());
    std::printf(
        "%-11s %-44s %-13s %-17s %-14s %-9s %s\n",
        (std::to_string(a) + "-" + std::to_string(b)).c_str(), shapeText.c_str(),
        (Format(*std::min_element(opt.begin(), opt.end()), 0) + "/" + Format(Median(opt), 0) + "/" +
         Format(*std::max_element(opt.begin(), opt.end()), 0))
            .c_str(),
        (Format(share.front(), 2) + "/" + Format(Median(share), 2) + "/" + Format(share.back(), 2))
            .c_str(),
        (Format(traps.front(), 0) + "/" + Format(Median(traps), 0) + "/" + Format(traps.back(), 0))
            .c_str(),
        Format(seconds, 0).c_str(),
        (Format(difficulty.front(), 0) + "/" + Format(Median(difficulty), 0) + "/" +
         Format(difficulty.back(), 0))
            .c_str());
  }
  std::printf("(min/median/max; cpu s: thread time spent drawing and grading the levels)\n");
  // Written before the dry-run exit, so a trial run can still save its curve.
  if (!curveFile.empty()) {
    // Level, its aim (0 for levels outside the curve) and the chosen level's measures.
    std::string text = "level\taim\tdifficulty\toptimal\tshare\ttraps\n";
    for (int level = first; level <= last; ++level) {
      const Candidate& c = chosen[static_cast<size_t>(level)];
      auto it = target.find(level);
      text += std::to_string(level) + "\t" + Format(it == target.end() ? 0 : it->second, 1) + "\t" +
              Format(c.Difficulty(), 1) + "\t" + std::to_string(c.moves.size()) + "\t" +
              Format(c.measures.reach.SolvableShare(), 3) + "\t" +
              std::to_string(c.measures.trap.traps) + "\n";
    }
    WriteFile(curveFile, text);
  }
  std::printf("generated %d levels in %.1f s with %u threads\n", last - first + 1, generateSeconds,
              threads);
  // Leaves before the root is checked, so a dry run also works outside a source tree.
  if (dryRun) return 0;
  if (!root) {
    std::fprintf(stderr, "error: no source tree here or above; give --root\n");
    return 2;
  }

  // The built-in table, the level files and the certificates.
  std::string table =
      "// Levels 1 to 500 of the ball sort, written by tools/ballsort_levelgen (seed " +
      std::to_string(seed) +
      ").\n#include \"games/ballsort/rules/sort_level_config.h\"\n\n"
      "// clang-format off\n"
      "const std::array<std::string_view, SortLevelConfig::BUILT_IN_LEVELS> "
      "SortLevelConfig::LEVEL_CONFIG = {\n";
  // Fixed levels keep their given text; the others are formatted from the chosen position under
  // their own number.
  auto levelString = [&](int level) {
    if (auto fixed = BallLevelPlan::FixedLevel(level)) return std::string(*fixed);
    const Candidate& c = chosen[static_cast<size_t>(level)];
    return FormatLevelString(level, c.position.capacity, c.position.bottles);
  };
  for (int level = 1; level < SortLevelConfig::LEVEL_IN_FILE; ++level) {
    table += "    " + CppString(levelString(level)) + ",\n";
  }
  table += "};\n// clang-format on\n";
  bool ok = WriteFile(*root / "games/ballsort/rules/sort_level_table.cpp", table);
  const int files = SortLevelConfig::TOTAL_LEVEL / SortLevelConfig::LEVELS_PER_FILE;
  std::string measures =
      "level\tcapacity\tbottles\tcolors\toptimal\treachable\tsolvable\ttraps\tchoices\n";
  for (int file = 0; file < files; ++file) {
    std::string levels;
    std::string certs;
    for (int line = 0; line < SortLevelConfig::LEVELS_PER_FILE; ++line) {
      const int level = file * SortLevelConfig::LEVELS_PER_FILE + line + 1;
      const Candidate& c = chosen[static_cast<size_t>(level)];
      levels += levelString(level) + "\n";
      certs += BallCertificate::Encode(c.moves) + "\n";
      const LevelShape shape = BallLevelPlan::ShapeOf(level);
      measures += std::to_string(level) + "\t" + std::to_string(shape.capacity) + "\t" +
                  std::to_string(shape.bottles) + "\t" + std::to_string(shape.colors) + "\t" +
                  std::to_string(c.moves.size()) + "\t" +
                  std::to_string(c.measures.reach.reachable) + "\t" +
                  std::to_string(c.measures.reach.solvable) + "\t" +
                  std::to_string(c.measures.trap.traps) + "\t" +
                  std::to_string(c.measures.trap.choices) + "\n";
    }
    // Files 0 to 4 hold the built-in levels, so they get certificates and measures but no level
    // file.
    if (file * SortLevelConfig::LEVELS_PER_FILE + 1 >= SortLevelConfig::LEVEL_IN_FILE) {
      // A failed write does not stop the later ones; it only makes the final status 1.
      ok &= WriteFile(*root / "assets/Data" / (std::to_string(file) + ".txt"), levels);
    }
    ok &= WriteFile(*root / "tests/ballsort/certs" / (BallCertificate::FileName(file) + ".txt"),
                    certs);
  }
  ok &= WriteFile(*root / "tests/ballsort/certs/measures.tsv", measures);
  if (!ok) {
    std::fprintf(stderr, "error: could not write the catalogue under %s\n", root->c_str());
    return 1;
  }
  std::printf("wrote the catalogue under %s\n", root->c_str());
  return 0;
}
