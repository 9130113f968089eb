/*
 * Holds the journal that Recorder components write to, registers the two recorder types and
 * filters the journal by call name.
 */
#include "tests/engine/core/Recorder.h"

#include "engine/core/TypeRegistry.h"

namespace engine::test {

std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

void RegisterRecorder() {
  TypeRegistry::Register<Recorder>("Recorder").Field("label", &Recorder::label).Field("other", &Recorder::other);
  TypeRegistry::Register<EarlyRecorder>("EarlyRecorder").Priority(-100).Field("label", &Recorder::label);
}

std::vector<std::string> JournalWithout(std::initializer_list<const char*> calls) {
  std::vector<std::string> out;
  // Drops an entry only when the whole part after the colon matches: "update" removes "a:update"
  // but keeps "a:lateupdate", where the character before the match is not a colon.
  for (auto& e : Journal()) {
    bool skip = false;
    for (const char* c : calls)
      if (e.size() > std::string(c).size() && e.compare(e.size() - std::string(c).size(), std::string::npos, c) == 0 &&
          e[e.size() - std::string(c).size() - 1] == ':')
        skip = true;
    if (!skip) out.push_back(e);
  }
  return out;
}

}  // namespace engine::test
