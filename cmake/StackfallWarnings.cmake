# Warnings as errors for our own targets only; third-party headers come in as SYSTEM.
function(stackfall_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Werror
    $<$<CXX_COMPILER_ID:Clang>:-Wno-unused-private-field>)
endfunction()
