#include "app/ProcessMemory.h"

#include <cstdlib>  // defines __GLIBC__ on glibc, which the test below needs

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace stackfall {

void UseOneMallocArena() {
#if defined(__GLIBC__)
  // Only arenas made after this call are limited, hence "first in main".
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace stackfall
