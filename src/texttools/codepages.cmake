# Code page conversion and detection.
list(APPEND SCRIVLET_TEXTTOOLS_SOURCES
    texttools/RusCod.cpp
    texttools/CodePageDetect.cpp
)
