#pragma once
// ENGINE_ASSERT(condition, message): in debug builds, a broken promise stops
// the program at once with the condition, the message and the place, instead
// of a crash somewhere later; release builds compile it away (the condition is
// not evaluated, so it must have no side effects).
namespace engine::detail {
/// Prints "file:line: assertion failed: condition (message)" to stderr and aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace engine::detail

#ifdef NDEBUG
#define ENGINE_ASSERT(condition, message) ((void)sizeof((condition) ? 1 : 0))
#else
#define ENGINE_ASSERT(condition, message) \
  ((condition) ? (void)0 : ::engine::detail::AssertFailed(#condition, message, __FILE__, __LINE__))
#endif
