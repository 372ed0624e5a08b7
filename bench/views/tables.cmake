# Sample table: filling and sorting a large survey.
if(TARGET terev_views)
  terev_add_bench(bench_tables
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_tables.cpp
    LIBS terev_views)
endif()
