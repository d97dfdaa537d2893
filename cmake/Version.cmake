# The program's version in the forms its files need, all from project():
# CLIPQUOTE_VERSION_TEXT "1.00" (the version record's strings and the
# release's name), CLIPQUOTE_VERSION_NUMBERS 1,0,0,0 (the version record's
# numbers), CLIPQUOTE_VERSION_DOTTED 1.0.0.0 (the manifest's).
# build/.../clipquote-version.txt holds the text form for scripts.
set(_minor "0${PROJECT_VERSION_MINOR}")
string(LENGTH "${_minor}" _length)
math(EXPR _start "${_length} - 2")
string(SUBSTRING "${_minor}" ${_start} 2 _minor)
set(CLIPQUOTE_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${_minor}")
set(CLIPQUOTE_VERSION_NUMBERS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
set(CLIPQUOTE_VERSION_DOTTED "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/clipquote-version.txt" CONTENT "${CLIPQUOTE_VERSION_TEXT}\n")
