# The QOI format's reference codec (qoi.h from Debian's libqoi-dev), a
# test-only dependency: the tests and the fuzz target compare the program's
# QOI decoder with it.
if(NOT TARGET qoi_reference)
  find_path(QOI_INCLUDE_DIR qoi.h REQUIRED)
  add_library(qoi_reference STATIC ${PROJECT_SOURCE_DIR}/tests/reference/qoi_reference.cpp)
  target_include_directories(qoi_reference SYSTEM PUBLIC ${QOI_INCLUDE_DIR})
  set_target_properties(qoi_reference PROPERTIES AUTOMOC OFF)
endif()
