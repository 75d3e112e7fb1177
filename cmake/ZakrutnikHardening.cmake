# The hardening Debian builds its packages with (what `dpkg-buildflags` gives
# with hardening=+all): stack protector, format checks, fortified C library
# calls and a read-only relocation table bound at start; and the stack clash
# and control flow protection that newer dpkg (Debian 13) adds on amd64.
# Position independent executables are Debian's compiler default
# (Qt's targets compile with -fPIC, which -fPIE here would undo). Every
# target takes them, libraries and tests included, so the tests run the code
# as it ships. The sanitizer and fuzz builds leave them out: AddressSanitizer
# replaces the fortified calls with its own checks.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

set(_optimised "$<NOT:$<CONFIG:Debug>>")

foreach(_flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "ZAKRUTNIK_HAS${_flag}" _has)
  check_cxx_compiler_flag(${_flag} ${_has})
  if(${_has})
    add_compile_options(${_flag})
  endif()
endforeach()
add_compile_options(-Wformat -Werror=format-security)

# Some compilers (Ubuntu's gcc) fortify optimised code on their own, at a
# level of their choice; defining it again would only warn.
set(CMAKE_REQUIRED_FLAGS -O2)
check_cxx_source_compiles("
#ifndef _FORTIFY_SOURCE
#error not fortified
#endif
int main() { return 0; }" ZAKRUTNIK_FORTIFIED_BY_DEFAULT)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT ZAKRUTNIK_FORTIFIED_BY_DEFAULT)
  # Fortification needs the optimiser; a Debug build would only warn.
  add_compile_definitions("$<${_optimised}:_FORTIFY_SOURCE=2>")
endif()

check_linker_flag(CXX "LINKER:-z,relro,-z,now" ZAKRUTNIK_HAS_RELRO_NOW)
if(ZAKRUTNIK_HAS_RELRO_NOW)
  add_link_options("LINKER:-z,relro,-z,now")
endif()

# zakrutnik_install_without_comment(TARGET)
#
# After TARGET's install rule: drops the compilers' .comment notes from the
# installed program, as Debian's dh_strip does for a packaged one.
function(zakrutnik_install_without_comment target)
  if(CMAKE_OBJCOPY)
    install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>\")")
  endif()
endfunction()
