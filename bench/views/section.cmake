# Section image: time per cell, restart latency and memory of the worker.
if(TARGET terev_views)
  terev_add_bench(bench_sectionimage
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_sectionimage.cpp
    LIBS terev_views)
endif()
