# Reading a large instrument session file into data sets against building the
# same data set from numbers already in memory; run by hand.
if(TARGET terev_import)
  terev_add_bench(bench_sessionimport
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_sessionimport.cpp
    LIBS terev_import)
endif()
