#pragma once
// A note for the scene editor's inspector, shown above a field: a header and a
// message. It has no effect when the game runs.
#include <string>
#include <utility>

namespace game {

class InspectorNoteAttribute {
 public:
  InspectorNoteAttribute(std::string header, std::string message)
      : header_(std::move(header)), message_(std::move(message)) {}

  const std::string& header() const { return header_; }
  const std::string& message() const { return message_; }

 private:
  std::string header_;
  std::string message_;
};

}  // namespace game
