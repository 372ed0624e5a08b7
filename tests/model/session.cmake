terev_add_test(tst_session SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_session.cpp LIBS terev_model)
terev_add_test(tst_instrument SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_instrument.cpp LIBS terev_model)
