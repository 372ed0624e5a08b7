# Generators of instrument files, shared by the reader, import and window
# tests, the fuzz seeds and the benchmarks.
add_library(terev_import_fixtures STATIC
  ${CMAKE_CURRENT_LIST_DIR}/fixturewriter.h
  ${CMAKE_CURRENT_LIST_DIR}/fixturewriter.cpp)
target_include_directories(terev_import_fixtures PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(terev_import_fixtures PUBLIC Qt5::Core)
