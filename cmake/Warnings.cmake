# Warnings are errors for the project's own targets on every compiler.
function(clipquote_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /WX /permissive-)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror)
  endif()
  # GCC 12 warns, optimising, of an overlapping copy inside std::string's own
  # operator+ and assign (GCC bug 105329, mended in GCC 13): every optimised
  # build of a string that is added to a literal fails on it, with no fault
  # in the code. -Wrestrict stays on for every other compiler.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()
