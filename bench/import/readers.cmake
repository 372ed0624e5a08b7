# Reading large instrument files against building the same data set from
# numbers already in memory.
if(TARGET terev_readers)
  terev_add_bench(bench_readers
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_readers.cpp
            ${CMAKE_SOURCE_DIR}/tests/import/fixturewriter.cpp
    LIBS terev_readers)
  target_include_directories(bench_readers PRIVATE ${CMAKE_SOURCE_DIR}/tests/import)
endif()
