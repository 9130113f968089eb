#pragma once

namespace stackfall {
/// Call first in main, before any thread of the engine starts (the physics pool,
/// the audio mixer): every thread then allocates from glibc's one main arena.
/// Left to itself glibc gives each thread that allocates an arena of its own,
/// and each of the physics pool's threads then pages in memory for the largest
/// islands it happened to solve, growing the resident set by 1-2 MB over the
/// first minutes of play (the hour-long soak's limit is 1 MB). The pool's
/// threads allocate only while their solvers' arrays grow, so sharing the arena
/// costs them no measurable time. Does nothing on other C libraries.
void UseOneMallocArena();
}  // namespace stackfall
