// The registry's self-test over every registered engine and game type: each
// can be created, the saved fields of a default instance load back and save
// the same, and every declared field survives a clone. A type that breaks one
// of these is named with its field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Inspect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace engine {
void RegisterPhysicsTypes();
}

namespace game {
namespace {

using engine::Json;

// A field type whose clone forgets the value: what the check must catch.
struct Forgetful {
  int value = 0;
};

}  // namespace
}  // namespace game

template <>
struct engine::FieldCodec<game::Forgetful> {
  static bool Load(const Json& j, game::Forgetful& v, LoadContext& c) { return FieldCodec<int>::Load(j, v.value, c); }
  static void Save(const game::Forgetful& v, Json& out) { FieldCodec<int>::Save(v.value, out); }
  static void Copy(const game::Forgetful&, game::Forgetful&, const CloneMap&) {}
};

namespace game {
namespace {

class ForgetsOnClone : public engine::Component {
 public:
  Forgetful kept;
  int counted = 0;
  static void Reflect(engine::TypeBuilder<ForgetsOnClone>& t) {
    t.Field("kept", &ForgetsOnClone::kept).Field("counted", &ForgetsOnClone::counted);
  }
};

// Another value of the same shape: numbers move, flags flip, strings grow.
Json Mutated(const Json& j) {
  if (j.is_boolean()) return !j.get<bool>();
  if (j.is_number_integer()) return j.get<long long>() + 1;
  if (j.is_number()) return j.get<double>() + 0.25;
  if (j.is_string()) return j.get<std::string>() + "x";
  Json out = j;
  if (j.is_array())
    for (auto& e : out) e = Mutated(e);
  if (j.is_object())
    for (auto& [k, v] : out.items()) v = Mutated(v);
  return out;
}

Json SaveField(const engine::FieldDecl& f, const engine::Component* c) {
  Json out;
  f.save(c, out);
  return out;
}

engine::Component* OfType(const engine::GameObject* go, const engine::ComponentType& t) {
  for (auto& c : go->components())
    if (c->type() == &t) return c.get();
  return nullptr;
}

engine::Component* Probe(const engine::ComponentType& t) {
  // Inactive: the check reads and writes fields, the lifecycle runs in the creation check.
  engine::GameObject* go = test::MakeInactive(t.name + " probe");
  return go->AddComponentByType(t);
}

// Problems of one type, each naming it (and the field, where one is at fault).
std::vector<std::string> Check(const engine::ComponentType& t) {
  std::vector<std::string> out;
  const std::string& n = t.name;
  if (!t.factory) return out;  // an abstract base: registered for lookups only
  // Created: built, then its created and enabled calls on an active object.
  engine::GameObject* live = engine::GameObject::Create(n + " live");
  if (!live->AddComponentByType(t)) out.push_back(n + ": cannot be created");

  // Save -> load -> save of a default instance.
  engine::Component* a = Probe(t);
  engine::Component* b = Probe(t);
  engine::LoadContext ctx;
  ctx.file = "self-test";
  for (const engine::FieldDecl& f : t.fields) {
    Json saved = SaveField(f, a);
    ctx.field = f.name;
    if (!f.load(b, saved, ctx)) {
      out.push_back(n + "." + f.name + ": its saved value " + saved.dump() + " does not load: " + ctx.error);
      continue;
    }
    Json again = SaveField(f, b);
    if (again != saved) out.push_back(n + "." + f.name + ": saves " + saved.dump() + ", loads back as " + again.dump());
  }

  // Clone: every field that takes another value keeps it in the copy.
  engine::Component* src = Probe(t);
  std::vector<const engine::FieldDecl*> changed;
  for (const engine::FieldDecl& f : t.fields) {
    Json before = SaveField(f, src);
    engine::LoadContext c;
    if (f.load(src, Mutated(before), c) && SaveField(f, src) != before) changed.push_back(&f);
  }
  engine::GameObject* copy = engine::Instantiate(src->gameObject());
  engine::Component* dst = copy ? OfType(copy, t) : nullptr;
  if (!dst) {
    out.push_back(n + ": a clone has no " + n);
    return out;
  }
  for (const engine::FieldDecl* f : changed)
    if (SaveField(*f, dst) != SaveField(*f, src))
      out.push_back(n + "." + f->name + ": does not survive a clone (original " + SaveField(*f, src).dump() +
                    ", clone " + SaveField(*f, dst).dump() + ")");
  return out;
}

class RegistrySelfTest : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    test::RegisterAllTypes();
    engine::RegisterPhysicsTypes();
  }
};

TEST_F(RegistrySelfTest, EveryRegisteredTypeIsCreatedRoundTripsAndClones) {
  std::vector<std::string> problems;
  int checked = 0;
  for (const engine::ComponentType* t : engine::TypeRegistry::All()) {
    if (t->name == "ForgetsOnClone") continue;  // the deliberate fault below
    for (auto& p : Check(*t)) problems.push_back(p);
    ++checked;
  }
  EXPECT_GT(checked, 0);
  std::string all;
  for (auto& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << all;
}

TEST_F(RegistrySelfTest, AFieldThatACloneForgetsIsNamed) {
  engine::TypeList().Add<ForgetsOnClone>("ForgetsOnClone", 0);
  auto problems = Check(*engine::TypeRegistry::Find("ForgetsOnClone"));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].rfind("ForgetsOnClone.kept: does not survive a clone", 0), 0u) << problems[0];
}

}  // namespace
}  // namespace game
