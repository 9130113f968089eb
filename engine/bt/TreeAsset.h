#pragma once
// A behaviour-tree file (assets/ai/*.json): its variables and its nodes. A
// shared, read-only asset; every BehaviorTree builds its own tasks from it.
//
//   {"variables": [{"name": "target", "type": "SharedGameObject"},
//                  {"name": "timer", "type": "SharedFloat", "value": 0.5}],
//    "root": {"type": "Sequence", "name": "Attack", "children": [
//              {"type": "CheckDistance", "fields": {"target": {"variable": "target"}, "maxDistance": 3}},
//              {"type": "Wait", "fields": {"waitTime": 0.25}}]}}
//
// A node has "type" (a registered task), optional "name" (for errors and
// reports), "fields" and "children" (composites one or more, decorators
// exactly one, other tasks none). Every fault is a load error naming the file
// and the node ("root.children[1] (CheckDistance): maxDistance: unknown
// variable \"range\""): unknown keys, task types, fields and variables,
// values of the wrong shape, a variable bound to a field of another kind,
// a missing required field, and files past the caps below.
#include <memory>
#include <string>
#include <vector>

#include "engine/bt/SharedVariable.h"
#include "engine/bt/TaskRegistry.h"

namespace engine::bt {

class TreeAsset {
 public:
  /// Scene files name a tree as {"tree": "ai/giant.json"}.
  static constexpr const char* kAssetKind = "tree";
  /// Bounds a file cannot pass (a tree is a few dozen nodes; these stop a broken or hostile file).
  static constexpr size_t kMaxFileBytes = 1u << 20;
  static constexpr size_t kMaxNodes = 4096;
  static constexpr int kMaxDepth = 64;
  static constexpr size_t kMaxVariables = 256;

  struct VariableDecl {
    std::string name;
    const VariableKind* kind = nullptr;
    std::shared_ptr<const Json> value;  // null: the kind's default
  };
  struct Node {
    const TaskType* type = nullptr;
    std::string label;                   // "name", else the type's name
    std::string where;                   // "root.children[1]"
    std::shared_ptr<const Json> fields;  // null: none authored
    std::vector<int> children;           // indices into nodes
  };

  std::string name;
  std::string file;  // the path errors name
  std::vector<VariableDecl> variables;
  std::vector<Node> nodes;  // nodes[0] is the root

  /// Reads a tree description and builds it once to check every field; false with c.error naming the node.
  static bool FromJson(const Json& j, TreeAsset& out, LoadContext& c);
  /// Called by the asset cache; null with an error naming the file and the node.
  static std::shared_ptr<TreeAsset> LoadAsset(const std::string& fullPath, std::string& error);
  /// A tree from text (tests, tools); path is only for the errors.
  static std::shared_ptr<TreeAsset> FromText(const std::string& text, const std::string& path, std::string& error);
};

}  // namespace engine::bt
