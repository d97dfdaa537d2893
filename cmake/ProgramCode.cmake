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
  endif()
  if(arg_THROWING)
    set_source_files_properties(${arg_THROWING} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "-fexceptions;-frtti")
  endif()
endfunction()
