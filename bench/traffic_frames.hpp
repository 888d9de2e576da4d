#pragma once
// What the traffic benchmarks share: the cars put back near their lanes' starts, a frame with the
// lights switching now and then, and the timed loop that puts the cars back (untimed) every run.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "engine/core/time/runtime.hpp"
#include "game/junction/roads/TrafficLight.hpp"
#include "game/junction/vehicles/Vehicle.hpp"

namespace bench_traffic {

// Each lane's cars, leaders first, from `front` back by `gap` (`wrap` to a lane, then again from
// the front), standing and driving.
template <class TVehicle>
void PutBack(const std::vector<TVehicle*>& vehicles, const std::vector<int>& laneOf, int lanes, float front, float gap, int wrap,
             float laneLength) {
    std::vector<int> placed(static_cast<std::size_t>(lanes), 0);
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        const int behind = placed[static_cast<std::size_t>(laneOf[i])]++ % wrap;
        auto* drive = vehicles[i]->OnRailsDrive();
        drive->SetFractionAlongRoute((front - gap * static_cast<float>(behind)) / laneLength);
        drive->CurrentSpeed = 0.0f;
        drive->EnableDrive(true);
        vehicles[i]->ActivateVehicle(true);
    }
}

// Every 200 frames a third of the lights switch.
inline void Frame(engine::HeadlessDriver& driver, const std::vector<Fennmoor::TrafficLight*>& lights, int& frame) {
    if (frame % 200 == 0)
        for (std::size_t l = 0; l < lights.size(); ++l)
            if ((frame / 200 + static_cast<int>(l)) % 3 == 0) lights[l]->ToggleState();
    driver.Step();
    ++frame;
}

// The timed frames; every `framesPerRun` the traffic is put back outside the timing.
template <class TTraffic>
void Run(benchmark::State& state, TTraffic& traffic, int framesPerRun) {
    for (auto _ : state) {
        if (traffic.frame == framesPerRun) {
            state.PauseTiming();
            traffic.Restart();
            state.ResumeTiming();
        }
        traffic.Frame();
    }
}

}  // namespace bench_traffic
