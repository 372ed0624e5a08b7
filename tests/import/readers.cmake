# Generators of instrument files, shared by the import tests and benchmarks.
add_library(terev_import_fixtures STATIC
  ${CMAKE_CURRENT_LIST_DIR}/fixturewriter.h
  ${CMAKE_CURRENT_LIST_DIR}/fixturewriter.cpp)
target_include_directories(terev_import_fixtures PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(terev_import_fixtures PUBLIC Qt5::Core)

if(TARGET terev_import)
  terev_add_test(tst_readers
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_readers.cpp
    LIBS terev_import terev_import_fixtures)
endif()
