// This program's way of doing a task and its floor or peer, timed in turn,
// pair after pair, within one benchmark. The ratio reported is the median of
// the pairs' ratios: a stretch of time in which the machine is slow (another
// process, the page cache, a frequency step) slows both halves of a pair
// alike, where two benchmarks run minutes apart would each meet it alone.
// Odd pairs run the floor first, so that neither side always finds the
// caches the other left.
//
// The benchmark's time is this program's; its counters are
//   ratio       the median of program / floor over the pairs
//   program_ms  the median of the program's times
//   floor_ms    the median of the floor's times
// which bench/table.pl reads.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace PairedRatio {

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1)
        return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

// Runs program and floor once each per iteration; register the benchmark
// with ->UseManualTime().
template<class Program, class Floor>
void measure(benchmark::State &state, Program &&program, Floor &&floor)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    std::vector<double> programTimes;
    std::vector<double> floorTimes;
    std::vector<double> ratios;
    bool floorFirst = false;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (floorFirst)
            floor();
        else
            program();
        const auto middle = Clock::now();
        if (floorFirst)
            program();
        else
            floor();
        const auto end = Clock::now();
        const double first = seconds(start, middle);
        const double second = seconds(middle, end);
        const double programTime = floorFirst ? second : first;
        const double floorTime = floorFirst ? first : second;
        floorFirst = !floorFirst;
        state.SetIterationTime(programTime);
        programTimes.push_back(programTime);
        floorTimes.push_back(floorTime);
        if (floorTime > 0)
            ratios.push_back(programTime / floorTime);
    }
    state.counters["ratio"] = median(ratios);
    state.counters["program_ms"] = median(programTimes) * 1e3;
    state.counters["floor_ms"] = median(floorTimes) * 1e3;
}

} // namespace PairedRatio
