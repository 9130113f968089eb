/*
 * Makes live tasks and variables from a TreeAsset and ticks them. Build creates the variables
 * first, because the field loaders bind to them by name, then the tasks, and links parents to
 * children last. Tick runs the root through the TreeRunner, which sees stop_ through a pointer, so
 * RequestStop during a tick only raises that flag and Tick ends the running tasks after the run
 * has returned.
 */
#include "engine/bt/TreeInstance.h"

#include <nlohmann/json.hpp>

namespace engine::bt {

namespace detail {

// Success has three outcomes, which the loader in TaskBuilder tells apart: own set means the
// field's own value, bound set means a tree variable, and neither means unbind.
bool LoadSharedField(const Json& j, const VariableKind* kind, SharedVariable*& bound,
                     std::unique_ptr<SharedVariable>& own, BuildContext& ctx) {
  if (!kind) return ctx.load.Fail("the field's variable kind is not registered");
  if (j.is_null()) return true;
  if (j.is_object() && j.contains("variable")) {
    if (j.size() != 1 || !j["variable"].is_string()) return ctx.load.Fail("expected {\"variable\": \"name\"}");
    std::string name = j["variable"].get<std::string>();
    auto it = ctx.variables.find(name);
    if (it == ctx.variables.end()) return ctx.load.Fail("unknown variable \"" + name + "\"");
    // Kinds are compared by address. The loader casts bound to the field's variable type without a
    // further check, so it relies on this test.
    if (it->second->kind() != kind)
      return ctx.load.Fail("variable \"" + name + "\" is a " + it->second->kind()->name + ", the field takes a " +
                           kind->name);
    bound = it->second;
    return true;
  }
  own = kind->Make();
  return kind->load(*own, j, ctx.load);
}

}  // namespace detail

namespace {

// Applies a node's authored values to its freshly reset task.
bool ApplyFields(Task& task, const TreeAsset::Node& node, BuildContext& ctx, std::string& error) {
  const TaskType& type = *node.type;
  if (node.fields) {
    for (auto& [k, v] : node.fields->items()) {
      const TaskField* f = type.FindField(k);
      if (!f) {
        error = type.name + " has no field \"" + k + "\"";
        return false;
      }
      if (!f->load(task, v, ctx)) {
        error = k + ": " + ctx.load.error;
        return false;
      }
    }
  }
  // Only the key's presence counts: a required shared field written as null passes and ends up
  // unbound.
  for (const TaskField& f : type.fields)
    if (f.required && (!node.fields || !node.fields->contains(f.name))) {
      error = "the required field \"" + f.name + "\" is missing";
      return false;
    }
  return true;
}

}  // namespace

bool TreeInstance::Build(const TreeAsset& asset, BehaviorTree* owner, std::string& error) {
  tasks_.clear();
  variables_.clear();
  byName_.clear();
  awake_ = false;
  const std::string prefix = asset.file.empty() ? std::string() : asset.file + ": ";
  LoadContext load;
  load.file = asset.file;
  for (const TreeAsset::VariableDecl& d : asset.variables) {
    auto v = d.kind->Make();
    v->name_ = d.name;
    if (d.value && !d.kind->load(*v, *d.value, load)) {
      error = prefix + "variable \"" + d.name + "\": " + load.error;
      return false;
    }
    byName_[d.name] = v.get();
    variables_.push_back(std::move(v));
  }
  BuildContext ctx{load, byName_};
  for (const TreeAsset::Node& node : asset.nodes) {
    std::unique_ptr<Task> t = node.type->factory();
    t->tree_ = owner;
    t->type_ = node.type;
    t->label_ = node.label;
    // The reset step comes before the authored values, so a reset that clears a
    // field cannot undo the binding the file gives it.
    t->OnReset();
    std::string why;
    if (!ApplyFields(*t, node, ctx, why)) {
      error = prefix + node.where + " (" + node.type->name + "): " + why;
      // With no tasks left root() is null, so a Tick after this failure answers Inactive.
      tasks_.clear();
      return false;
    }
    tasks_.push_back(std::move(t));
  }
  // Linking needs a second pass because a parent precedes its children in the list. tasks_[i]
  // belongs to asset.nodes[i], so the stored indices fit both lists.
  for (size_t i = 0; i < asset.nodes.size(); ++i) {
    auto* parent = dynamic_cast<ParentTask*>(tasks_[i].get());
    if (!parent) continue;
    for (int c : asset.nodes[i].children) parent->children_.push_back(tasks_[static_cast<size_t>(c)].get());
  }
  runner_.stop_ = &stop_;
  return true;
}

TaskStatus TreeInstance::Tick() {
  Task* r = root();
  if (!r) return TaskStatus::Inactive;
  if (!awake_) {
    awake_ = true;
    for (auto& t : tasks_) t->OnAwake();
  }
  // Raised before the run: new tasks have finishedTick_ 0 and the first tick is 1, so none of them
  // looks finished already.
  ++runner_.tick_;
  stop_ = false;
  ticking_ = true;
  TaskStatus s = runner_.Run(*r);
  ticking_ = false;
  // A stopped run leaves its tasks marked as running, and that mark is what Abort uses to find the
  // ones that still need OnEnd.
  if (stop_) {
    stop_ = false;
    Abort();
    return TaskStatus::Inactive;
  }
  return s;
}

void TreeInstance::Abort() {
  if (Task* r = root()) runner_.Abort(*r);
}

void TreeInstance::RequestStop() {
  if (ticking_)
    stop_ = true;
  else
    Abort();
}

SharedVariable* TreeInstance::FindVariable(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

}  // namespace engine::bt
