# Survey data model: samples, data sets, records and their stream layouts.
terev_add_test(tst_constants SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_constants.cpp
  LIBS terev_model RESOURCES)
terev_add_test(tst_interval SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_interval.cpp
  LIBS terev_model)
terev_add_test(tst_ipdata SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ipdata.cpp
  LIBS terev_model)
terev_add_test(tst_samples SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_samples.cpp
  LIBS terev_model)
terev_add_test(tst_geometry SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_geometry.cpp
  LIBS terev_model)
terev_add_test(tst_datasets SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_datasets.cpp
  LIBS terev_model)
terev_add_test(tst_measurementinfo SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_measurementinfo.cpp
  LIBS terev_model)
terev_add_test(tst_damagedstreams SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_damagedstreams.cpp
  LIBS terev_model)
