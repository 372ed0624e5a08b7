terev_add_bench(bench_session SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_session.cpp LIBS terev_model)
