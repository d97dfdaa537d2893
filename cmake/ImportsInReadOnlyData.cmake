# clipquote_imports_in_read_only_data(TARGET): GNU ld links TARGET with its
# own default script but for one change: the import tables go at the end of
# the read-only data (.rdata), as MSVC's linker and lld put them, rather than
# in a section of their own (.idata), whose end is padded to 512 bytes in the
# file. The loader writes the import address table through the import
# directory, read-only or not.
#
# ld takes the import directory from the section named .idata unless the
# symbols .idata$2, $4, $5 and $6 say where its parts begin; in a script
# they are image-relative addresses, as the directory holds them.
function(clipquote_imports_in_read_only_data target)
  execute_process(COMMAND "${CMAKE_LINKER}" --verbose OUTPUT_VARIABLE help COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "\n=+\n(.*)\n=+\n" script "${help}")
  set(script "${CMAKE_MATCH_1}")
  string(REGEX MATCH "\n  \\.idata BLOCK\\(__section_alignment__\\) :\n  {\n([^}]*)\n  }\n" imports "${script}")
  set(parts "${CMAKE_MATCH_1}")
  set(end_of_read_only_data "    __rt_psrelocs_end = .;\n")
  string(FIND "${script}" "${end_of_read_only_data}" at)
  if(NOT imports OR at EQUAL -1)
    message(FATAL_ERROR "${CMAKE_LINKER}'s default script has no .idata or .rdata of the form "
                        "cmake/ImportsInReadOnlyData.cmake moves the one into the other")
  endif()
  foreach(part IN ITEMS 2 4 5 6)
    string(REPLACE "KEEP (SORT(*)(.idata$${part}))"
                   "\".idata$${part}\" = ABSOLUTE(.) - __image_base__;\n    KEEP (SORT(*)(.idata$${part}))" parts
                   "${parts}")
  endforeach()
  string(REPLACE "${imports}" "\n" script "${script}")
  string(REPLACE "${end_of_read_only_data}" "${end_of_read_only_data}    . = ALIGN(4);\n${parts}\n" script
                 "${script}")
  set(path "${CMAKE_CURRENT_BINARY_DIR}/${target}.ld")
  file(WRITE "${path}.new" "${script}\n")
  file(COPY_FILE "${path}.new" "${path}" ONLY_IF_DIFFERENT)
  target_link_options(${target} PRIVATE "-Wl,-T,${path}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${path}")
endfunction()
