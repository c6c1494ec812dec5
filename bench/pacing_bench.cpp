// The pace of play on the desktop platform: 2,000 frames of drawing and 7,500 paced polls each,
// as the game makes them, while a stand-in for the window thread presses keys; once on an idle
// machine and once beside one busy thread per core.
//
// It reports the frames a second, the spread of the frame period, the game thread's share of a
// core (its own CPU clock over wall time), and the keys read in another frame than a poll every
// 2/3 us from the first poll on would read them (and those dropped by a full buffer).
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_platform.h"

namespace {

using namespace std::chrono_literals;

constexpr int frames = 2000;

double thread_cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One thread per core that spins until it is told to stop.
class busy_threads {
 public:
  explicit busy_threads(unsigned count) {
    for (unsigned i = 0; i < count; ++i)
      threads_.emplace_back([this] {
        while (!stop_.load(std::memory_order_relaxed)) {
        }
      });
  }
  ~busy_threads() {
    stop_.store(true);
    for (std::thread& t : threads_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

// Presses keys that the game does not act on (no character, a scan code that counts the presses),
// at random moments 0.2 to 3 ms apart, as the window thread does, and notes when each press began
// and ended: the platform stamps it somewhere in between.
struct press {
  poll_time began, ended;
};

class key_presser {
 public:
  explicit key_presser(desktop_platform& p)
      : thread_([this, &p] {
          std::minstd_rand random(11);
          std::uniform_int_distribution<int> gap_us(200, 3000);
          while (!stop_.load()) {
            std::this_thread::sleep_for(std::chrono::microseconds(gap_us(random)));
            const poll_time began = poll_clock_now();
            p.handle_key({key_action::store, key_entry{0, static_cast<std::uint8_t>(presses_.size())}});
            presses_.push_back({began, poll_clock_now()});
          }
        }) {}
  // Every press, in order, once it has stopped; press n has the scan code n modulo 256.
  std::vector<press> stop() {
    stop_.store(true);
    thread_.join();
    return presses_;
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<press> presses_;  // the presser's own until it is joined
  std::thread thread_;
};

struct key_read {
  std::uint8_t scan_code;
  int frame;
};

struct paced_run {
  std::vector<poll_time> frame_starts;
  std::vector<key_read> keys;  // in reading order
  poll_time first_poll = 0;
  double game_cpu_seconds = 0;
  int schedule_restarts = 0;  // after each, keys land where the new schedule puts them
};

paced_run play(desktop_platform& p, game_state& game) {
  paced_run run;
  const double cpu_before = thread_cpu_seconds();
  for (int frame = 0; frame < frames; ++frame) {
    run.frame_starts.push_back(poll_clock_now());
    if (frame > 0) draw_and_present(game, p);
    if (frame == 0) run.first_poll = poll_clock_now();
    for (int poll = 0; poll < poll_pacer::polls_per_frame; ++poll) {
      const std::string key = p.read_key();
      if (!key.empty()) run.keys.push_back({static_cast<std::uint8_t>(key[1]), frame});
      p.check_events();
    }
  }
  run.frame_starts.push_back(poll_clock_now());
  run.game_cpu_seconds = thread_cpu_seconds() - cpu_before;
  run.schedule_restarts = p.pacer().restarts();
  return run;
}

// The frame in which one poll every 2/3 us from the first poll on comes at or after `at`.
std::int64_t frame_on_schedule(poll_time at, poll_time first_poll) {
  if (at <= first_poll) return 0;
  const std::int64_t poll = (at - first_poll + poll_pacer::poll_period - 1) / poll_pacer::poll_period;
  return poll / poll_pacer::polls_per_frame;
}

struct key_count {
  int in_other_frame = 0;
  int dropped = 0;  // pressed while the buffer was full
};

// Each key read is matched to its press by its scan code; presses passed over were dropped.
key_count count_keys(const paced_run& run, const std::vector<press>& presses) {
  key_count count;
  std::size_t next = 0;
  for (const key_read& key : run.keys) {
    while (next < presses.size() && static_cast<std::uint8_t>(next) != key.scan_code) {
      ++next;
      ++count.dropped;
    }
    if (next == presses.size()) break;
    const press& pressed = presses[next++];
    const bool on_schedule = key.frame >= frame_on_schedule(pressed.began, run.first_poll) &&
                             key.frame <= frame_on_schedule(pressed.ended, run.first_poll);
    count.in_other_frame += !on_schedule;
  }
  return count;
}

void report(benchmark::State& state, const paced_run& run, const std::vector<press>& presses) {
  std::vector<double> periods_ms;
  for (std::size_t i = 2; i < run.frame_starts.size(); ++i)  // the first frame has no drawing
    periods_ms.push_back(static_cast<double>(run.frame_starts[i] - run.frame_starts[i - 1]) / 3e6);
  const double mean = std::accumulate(periods_ms.begin(), periods_ms.end(), 0.0) / static_cast<double>(periods_ms.size());
  double square_sum = 0;
  for (double period : periods_ms) square_sum += (period - mean) * (period - mean);
  std::sort(periods_ms.begin(), periods_ms.end());
  const double wall_seconds = static_cast<double>(run.frame_starts.back() - run.frame_starts.front()) / 3e9;
  const key_count keys = count_keys(run, presses);

  state.counters["frames_per_second"] = frames / wall_seconds;
  state.counters["period_mean_ms"] = mean;
  state.counters["period_sd_ms"] = std::sqrt(square_sum / static_cast<double>(periods_ms.size()));
  state.counters["period_min_ms"] = periods_ms.front();
  state.counters["period_p99_ms"] = periods_ms[periods_ms.size() * 99 / 100];
  state.counters["period_max_ms"] = periods_ms.back();
  state.counters["game_cpu_percent"] = 100 * run.game_cpu_seconds / wall_seconds;
  state.counters["keys_read"] = static_cast<double>(run.keys.size());
  state.counters["keys_dropped"] = keys.dropped;
  state.counters["keys_in_other_frame"] = keys.in_other_frame;
  state.counters["schedule_restarts"] = run.schedule_restarts;
}

void paced_frames(benchmark::State& state) {
  auto p = presenting_platform();
  game_state game = busy_field();
  keep_timers_tight();
  for (auto _ : state) {
    busy_threads hogs(state.range(0) ? std::thread::hardware_concurrency() : 0);
    key_presser presser(*p);
    const paced_run run = play(*p, game);
    report(state, run, presser.stop());
  }
}
BENCHMARK(paced_frames)->ArgName("busy_thread_per_core")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
