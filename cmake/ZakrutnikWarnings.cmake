# The warnings every target of the project is built with. Each target links
# the interface target zakrutnik_warnings; tools/skingen, a project of its
# own, includes this file too.
if(NOT TARGET zakrutnik_warnings)
  add_library(zakrutnik_warnings INTERFACE)
  target_compile_options(zakrutnik_warnings INTERFACE
      -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
  if(ZAKRUTNIK_WERROR)
    target_compile_options(zakrutnik_warnings INTERFACE -Werror)
  endif()
endif()
