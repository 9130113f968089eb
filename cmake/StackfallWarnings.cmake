# Warnings as errors for our own targets only; third-party headers come in as SYSTEM.
function(stackfall_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
    $<$<CXX_COMPILER_ID:Clang>:-Wshadow-uncaptured-local -Wno-unused-private-field>)
endfunction()
