# templates and word characters
list(APPEND SCRIVLET_DOCUMENTS_SOURCES documents/SchemeTemplates.cpp documents/WordChars.cpp
    documents/Recovery.cpp)
