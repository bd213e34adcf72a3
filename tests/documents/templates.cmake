# templates tests
scrivlet_core_test(test_documents_templates documents/SchemeTemplatesTest.cpp
    documents/RecoveryTest.cpp)
target_compile_definitions(test_documents_templates PRIVATE
    SCRIVLET_SOURCE_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
