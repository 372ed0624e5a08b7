# Sample construction speed and data-set memory; run by hand.
terev_add_bench(bench_zanunit SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_zanunit.cpp
  LIBS terev_model)
