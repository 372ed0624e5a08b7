terev_add_bench(bench_writers SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_writers.cpp LIBS terev_export)
