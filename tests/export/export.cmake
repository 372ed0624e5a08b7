terev_add_test(tst_ertlabwriter SOURCES tst_ertlabwriter.cpp exportfixture.h sessionexportfixture.h LIBS terev_export)
terev_add_test(tst_res2dinvwriter SOURCES tst_res2dinvwriter.cpp exportfixture.h LIBS terev_export)
terev_add_test(tst_csvkmlwriter SOURCES tst_csvkmlwriter.cpp exportfixture.h sessionexportfixture.h LIBS terev_export)
terev_add_test(tst_exportfile SOURCES tst_exportfile.cpp LIBS terev_export)
