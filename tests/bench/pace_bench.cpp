// Real-clock measurements of the game's timing: the pace of the main loop's rests and the CPU
// a waiting game uses. Run by hand: build/benchmarks (takes about 45 s).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "hosts/real_clock_host.h"
#include "platform/keyboard.h"
#include "platform/sound.h"

// 1,000 passes of "p64" and a key poll, as the main loop makes them: 31.25 s when on pace.
static void BM_MainLoopPace(benchmark::State& state) {
  for (auto _ : state) {
    hosts::RealClockHost clock;
    platform::set_host(&clock);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i) {
      platform::play_music("t120p64");
      benchmark::DoNotOptimize(platform::poll_key());
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    platform::set_host(nullptr);
    state.counters["seconds"] = seconds;
    state.counters["pace_error_ms"] = (seconds - 31.25) * 1000;
  }
}
BENCHMARK(BM_MainLoopPace)->Iterations(1)->Unit(benchmark::kSecond);

// The game waiting at its first question in a window (SDL's dummy drivers) for 10 s.
static void BM_WaitingCpu(benchmark::State& state) {
  for (auto _ : state) {
    pid_t child = fork();
    if (child == 0) {
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      execl(GAME_DIR "/vornathel", "vornathel", "--data", GAME_DIR, static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(10));
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    double cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    state.counters["cpu_seconds"] = cpu;
    state.counters["cpu_percent"] = cpu / 10 * 100;
  }
}
BENCHMARK(BM_WaitingCpu)->Iterations(1)->Unit(benchmark::kSecond);
