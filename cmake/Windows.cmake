# How the Windows build is made, for every target of it.

# The Windows code speaks UTF-16 throughout: the plain names of the Windows
# functions and structures are their wide (W) forms.
add_compile_definitions(UNICODE _UNICODE)

# clipquote_wide_entry(TARGET): TARGET starts at wWinMain or wmain, which
# are handed the command line in UTF-16. MSVC's linker finds them itself.
function(clipquote_wide_entry target)
  if(MINGW)
    target_link_options(${target} PRIVATE -municode)
  endif()
endfunction()
