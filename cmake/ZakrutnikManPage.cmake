# zakrutnik_install_man_page(SOURCE SECTION)
#
# Installs the manual page SOURCE (relative to the calling folder) into
# man/manSECTION, compressed as Debian installs manual pages. gzip -n leaves
# out the file's name and time, so the same page always gives the same bytes.
include_guard(GLOBAL)
include(GNUInstallDirs)
find_program(ZAKRUTNIK_GZIP gzip REQUIRED)

function(zakrutnik_install_man_page source section)
  get_filename_component(name "${source}" NAME)
  set(input "${CMAKE_CURRENT_SOURCE_DIR}/${source}")
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/man")
  add_custom_command(
    OUTPUT "${folder}/${name}.gz"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${input}" "${folder}/${name}"
    COMMAND "${ZAKRUTNIK_GZIP}" -9nf "${folder}/${name}"
    DEPENDS "${input}"
    COMMENT "Compressing the manual page ${name}"
    VERBATIM)
  string(MAKE_C_IDENTIFIER "man_${name}" target)
  add_custom_target(${target} ALL DEPENDS "${folder}/${name}.gz" SOURCES "${input}")
  install(FILES "${folder}/${name}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")
endfunction()
