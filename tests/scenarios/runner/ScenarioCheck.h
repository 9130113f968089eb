#pragma once
// Compares one scripted run with a scenario's expected file: trace values by
// frame or time, with tolerances, and values of the final report by JSON pointer.
//   {"tolerance": 1e-4,
//    "trace": [{"frame": 1, "values": {"DataStorage.Balls": null}},
//              {"t": 9.0, "values": {"Reticle.position": [0.25, -0.65, 3.7]}, "tolerance": 0.01}],
//    "report": {"/game/balls": 25}}
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace stackfall::scenario {

/// True when got matches want: numbers within tol, lists and objects member by
/// member (an expected object's keys only), everything else exactly. why says where not.
bool Matches(const nlohmann::json& want, const nlohmann::json& got, double tol, std::string& why);

/// Every mismatch between expected and a run (its trace lines and report); empty when the run passes.
std::vector<std::string> Check(const nlohmann::json& expected, const std::vector<nlohmann::json>& trace,
                               const nlohmann::json& report);

}  // namespace stackfall::scenario
