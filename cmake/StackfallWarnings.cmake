# Our own targets build with every warning on; third-party headers come in as SYSTEM.
# Warnings become errors only where we choose (the presets and CI turn
# STACKFALL_WARNINGS_AS_ERRORS on): a packager's plain build with another
# compiler release must not fail on a warning that release adds.
option(STACKFALL_WARNINGS_AS_ERRORS "Treat warnings in our own code as errors" OFF)

function(stackfall_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    $<$<BOOL:${STACKFALL_WARNINGS_AS_ERRORS}>:-Werror>
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
    # GCC 12 at -O3 warns -Wrestrict inside libstdc++'s string concatenation
    # (a known false positive of that release, fixed in GCC 13): off for it only.
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>
    $<$<CXX_COMPILER_ID:Clang>:-Wshadow-uncaptured-local -Wno-unused-private-field>)
endfunction()
