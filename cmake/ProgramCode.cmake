# The code that goes into clipquote.exe throws nothing and asks no type at
# run time, so it is built without exceptions and RTTI: otherwise the C++
# runtime's unwinder, terminate handler and demangler come with it. Nothing
# unwinds through it on Windows either, so it has no unwind tables there;
# native builds keep them for debuggers, profilers and the sanitizers.
# clipquote_program_code(TARGET [THROWING SOURCE...]): the THROWING sources of
# TARGET, which the program never links, keep exceptions and RTTI.
function(clipquote_program_code target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" THROWING)
  if(MSVC)
    return()
  endif()
  target_compile_options(${target} PRIVATE -fno-exceptions -fno-rtti)
  if(WIN32)
    target_compile_options(${target} PRIVATE -fno-asynchronous-unwind-tables)
    # GCC writes its name and version into every object, 20 bytes of the
    # program each: clipquote.exe names its compiler once (app/CMakeLists.txt).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -fno-ident)
    endif()
  endif()
  if(arg_THROWING)
    set_source_files_properties(${arg_THROWING} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "-fexceptions;-frtti")
  endif()
endfunction()

# clipquote_run_once_code(TARGET [SOURCE...]): TARGET's code, or only its
# SOURCEs, runs a few times per run of the program (setting up, the
# clipboard's calls, the watch on reading): on Windows it is made small
# rather than fast, which no run can tell, and the quoting loops keep the
# speed of the build type. -Oz, not -Os: clang's -Os still trades bytes for
# speed (224 of them in clipquote.exe).
function(clipquote_run_once_code target)
  if(NOT WIN32 OR MSVC)
    return()
  endif()
  set(small "$<$<NOT:$<CONFIG:Debug>>:-Oz>")
  if(ARGN)
    set_property(SOURCE ${ARGN} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS "${small}")
  else()
    target_compile_options(${target} PRIVATE "${small}")
  endif()
endfunction()

# clipquote_copy_loops(SOURCE...): SOURCEs of the current directory hold the
# loops of memcpy (app/copy_bytes.h), which GCC would otherwise turn into
# calls of memcpy; clang leaves a function of that name as it is.
function(clipquote_copy_loops)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-fno-tree-loop-distribute-patterns")
  endif()
endfunction()
