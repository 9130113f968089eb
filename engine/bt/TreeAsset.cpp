/*
 * Turns the JSON of a behaviour tree into a checked TreeAsset, or stops at the first fault with an
 * error. LoadAsset and FromText differ in where the JSON comes from; both pass it to FromJson, put
 * the path in front of its error and name an unnamed tree after the file. FromJson reads the
 * variables, lets ReadNode flatten the nested nodes into one list, and finally builds a throwaway
 * TreeInstance, because field values and bindings are judged only by the loaders that Build runs.
 */
#include "engine/bt/TreeAsset.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/bt/TreeInstance.h"
#include "engine/core/JsonFile.h"

namespace engine::bt {

namespace {

// Appends the declarations in file order. After a fault out may hold some of them, which FromJson
// allows for by passing a local tree that it drops on failure.
bool ReadVariables(const Json& j, TreeAsset& out, LoadContext& c) {
  if (!j.is_array()) return c.Fail("variables: expected a list");
  if (j.size() > TreeAsset::kMaxVariables)
    return c.Fail("variables: " + std::to_string(j.size()) + " variables, at most " +
                  std::to_string(TreeAsset::kMaxVariables));
  std::set<std::string> seen;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& v = j[i];
    std::string where = "variables[" + std::to_string(i) + "]: ";
    if (!v.is_object() || !v.contains("name") || !v["name"].is_string() || v["name"].get<std::string>().empty() ||
        !v.contains("type") || !v["type"].is_string())
      return c.Fail(where + "expected {\"name\": \"...\", \"type\": \"SharedFloat\", \"value\": ...}");
    TreeAsset::VariableDecl d;
    d.name = v["name"].get<std::string>();
    // Build looks variables up by name, so a second declaration would take over the first one's
    // entry and no field could bind to the first.
    if (!seen.insert(d.name).second) return c.Fail(where + "\"" + d.name + "\" is declared twice");
    d.kind = VariableKinds::Find(v["type"].get<std::string>());
    if (!d.kind) return c.Fail(where + "unknown variable type \"" + v["type"].get<std::string>() + "\"");
    for (auto& [k, x] : v.items()) {
      if (k == "name" || k == "type") continue;
      if (k != "value") return c.Fail(where + "unknown key \"" + k + "\"");
      // The value is read once here to check it; each tree reads it again into its own variable.
      auto probe = d.kind->Make();
      if (!d.kind->load(*probe, x, c)) return c.Fail(where + "value: " + c.error);
      // A copy, so it outlives the parsed document. Without a "value" key d.value stays null and
      // Build keeps what Make gave.
      d.value = std::make_shared<const Json>(x);
    }
    out.variables.push_back(std::move(d));
  }
  return true;
}

// Adds j and everything below it to out.nodes, a parent before its children and a child's whole
// subtree before the next sibling. A root with children A and B, where A has one child, gives root
// 0, A 1, A's child 2 and B 3.
bool ReadNode(const Json& j, const std::string& where, int depth, TreeAsset& out, LoadContext& c) {
  // The root has depth 1, so 64 levels load and a 65th fails. This also bounds the recursion.
  if (depth > TreeAsset::kMaxDepth)
    return c.Fail(where + ": nested deeper than " + std::to_string(TreeAsset::kMaxDepth) + " nodes");
  if (out.nodes.size() >= TreeAsset::kMaxNodes)
    return c.Fail(where + ": more than " + std::to_string(TreeAsset::kMaxNodes) + " nodes");
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
    return c.Fail(where + ": a node needs a \"type\"");
  std::string typeName = j["type"].get<std::string>();
  const TaskType* type = TaskRegistry::Find(typeName);
  if (!type) return c.Fail(where + ": unknown task type \"" + typeName + "\"");
  std::string head = where + " (" + typeName + "): ";
  // Kept as an index because the recursion below grows out.nodes, which can move its elements and
  // leave a reference to this node dangling.
  const size_t index = out.nodes.size();
  out.nodes.emplace_back();
  {
    TreeAsset::Node& n = out.nodes.back();
    n.type = type;
    n.where = where;
    n.label = typeName;
  }
  const Json* children = nullptr;
  for (auto& [k, v] : j.items()) {
    if (k == "type") continue;
    if (k == "name") {
      if (!v.is_string()) return c.Fail(head + "name: expected a text");
      out.nodes[index].label = v.get<std::string>();
    } else if (k == "fields") {
      if (!v.is_object()) return c.Fail(head + "fields: expected an object of field values");
      // Only the shape is checked here; field names and values wait for the build in FromJson.
      out.nodes[index].fields = std::make_shared<const Json>(v);
    } else if (k == "children") {
      if (!v.is_array()) return c.Fail(head + "children: expected a list");
      children = &v;
    } else {
      return c.Fail(head + "unknown key \"" + k + "\"");
    }
  }
  // A missing "children" key and an empty list both count as zero.
  const size_t count = children ? children->size() : 0;
  switch (type->kind) {
    case TaskKind::Composite:
      if (count == 0) return c.Fail(head + "a composite needs at least one child");
      break;
    case TaskKind::Decorator:
      if (count != 1) return c.Fail(head + "a decorator needs exactly one child, has " + std::to_string(count));
      break;
    default:
      if (count != 0) return c.Fail(head + "only composites and decorators have children");
  }
  for (size_t i = 0; i < count; ++i) {
    // The child is appended at the current end of the list, so its index is known before it is
    // read. This must come before the ReadNode call, which makes the list longer.
    out.nodes[index].children.push_back(static_cast<int>(out.nodes.size()));
    if (!ReadNode((*children)[i], where + ".children[" + std::to_string(i) + "]", depth + 1, out, c)) return false;
  }
  return true;
}

}  // namespace

bool TreeAsset::FromJson(const Json& j, TreeAsset& out, LoadContext& c) {
  if (!j.is_object()) return c.Fail("a tree must be a JSON object");
  // Filled locally and moved into out as the last step, so a failed load leaves out as it was.
  TreeAsset t;
  for (auto& [k, v] : j.items())
    if (k != "name" && k != "variables" && k != "root") return c.Fail("unknown key \"" + k + "\"");
  if (j.contains("name") && !FieldCodec<std::string>::Load(j["name"], t.name, c)) return c.Fail("name: " + c.error);
  if (j.contains("variables") && !ReadVariables(j["variables"], t, c)) return false;
  if (!j.contains("root")) return c.Fail("no \"root\" node");
  if (!ReadNode(j["root"], "root", 1, t, c)) return false;
  // Building once checks every field value and binding; the error already names the node.
  TreeInstance probe;
  std::string error;
  // The owner is null and nothing ticks, so OnReset runs with gameObject() null, while OnAwake and
  // OnStart do not run.
  if (!probe.Build(t, nullptr, error)) return c.Fail(error);
  // Set after the build, because Build puts a non-empty file in front of its errors and the
  // callers add the path themselves; earlier, the path would appear twice.
  t.file = c.file;
  out = std::move(t);
  return true;
}

std::shared_ptr<TreeAsset> TreeAsset::FromText(const std::string& text, const std::string& path, std::string& error) {
  if (text.size() > kMaxFileBytes) {
    error = path + ": " + std::to_string(text.size()) + " bytes, a tree file may have at most " +
            std::to_string(kMaxFileBytes);
    return nullptr;
  }
  auto doc = ParseJsonText(text, path, error);
  if (!doc) return nullptr;
  auto tree = std::make_shared<TreeAsset>();
  LoadContext c;
  c.file = path;
  if (!FromJson(*doc, *tree, c)) {
    error = path + ": " + c.error;
    return nullptr;
  }
  if (tree->name.empty()) tree->name = std::filesystem::path(path).stem().string();
  return tree;
}

std::shared_ptr<TreeAsset> TreeAsset::LoadAsset(const std::string& fullPath, std::string& error) {
  // The size is checked before reading: a huge file is refused without loading it.
  std::error_code ec;
  auto size = std::filesystem::file_size(fullPath, ec);
  // If the size cannot be read, the check is passed over and ReadJsonFile deals with the path.
  if (!ec && size > kMaxFileBytes) {
    error = fullPath + ": " + std::to_string(size) + " bytes, a tree file may have at most " +
            std::to_string(kMaxFileBytes);
    return nullptr;
  }
  auto doc = ReadJsonFile(fullPath, error);
  if (!doc) return nullptr;
  auto tree = std::make_shared<TreeAsset>();
  LoadContext c;
  c.file = fullPath;
  if (!FromJson(*doc, *tree, c)) {
    error = fullPath + ": " + c.error;
    return nullptr;
  }
  if (tree->name.empty()) tree->name = std::filesystem::path(fullPath).stem().string();
  return tree;
}

}  // namespace engine::bt
